#pragma once

#include <functional>
#include <memory>

#include "MorrowMediation/Request/ITimeout.h"

namespace MorrowMediation::Request {

// A cancellation after a delay, for limits past what a frame wait serves: a timer thread cancels the
// source, and the action is posted to the main thread. Stop disposes of the source, so a pending
// time-out never fires.
class TokenTimeout final : public ITimeout {
public:
    explicit TokenTimeout(std::function<void()> onTimeout);
    ~TokenTimeout() override;
    void Start(std::int64_t milliseconds) override;
    bool TimedOut() const override;
    void Stop() override;

    struct Source;

private:
    std::shared_ptr<Source> source_;
    std::function<void()> onTimeout_;
};

}  // namespace MorrowMediation::Request
