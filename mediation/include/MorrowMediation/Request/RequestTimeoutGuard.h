#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "MorrowMediation/Request/CompositeCancelToken.h"
#include "MorrowMediation/Request/ITimeout.h"

namespace MorrowMediation::Request {

// A unit request's token (linked to its group's) and its time-out. Main thread.
class RequestTimeoutGuard {
public:
    // Limits above this use the token form.
    static constexpr std::int64_t RealtimeLimitMs = 1799999;

    explicit RequestTimeoutGuard(const std::shared_ptr<CompositeCancelToken>& parent);
    ~RequestTimeoutGuard();

    const std::shared_ptr<CompositeCancelToken>& Token() const noexcept { return token_; }
    void Register(std::function<void()> action) { token_->Register(std::move(action)); }
    // Replaces the timer; its end cancels the token.
    void StartTimeout(std::int64_t milliseconds);
    void Cancel() { token_->Cancel(); }
    bool TimedOut() const { return timer_ && timer_->TimedOut(); }
    const ITimeout* Timer() const noexcept { return timer_.get(); }
    void Dispose();

private:
    std::shared_ptr<CompositeCancelToken> token_;
    std::unique_ptr<ITimeout> timer_;
};

}  // namespace MorrowMediation::Request
