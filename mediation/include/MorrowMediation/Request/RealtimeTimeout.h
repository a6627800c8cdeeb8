#pragma once

#include <functional>
#include <memory>

#include "Engine/Coroutine.h"
#include "MorrowMediation/Request/ITimeout.h"

namespace MorrowMediation::Request {

// A wait of real (unscaled) time on the dispatcher object; the action runs on the main thread when it
// ends. Main thread.
class RealtimeTimeout final : public ITimeout {
public:
    explicit RealtimeTimeout(std::function<void()> onTimeout);
    ~RealtimeTimeout() override;
    void Start(std::int64_t milliseconds) override;
    bool TimedOut() const override { return *timedOut_; }
    void Stop() override;

private:
    std::function<void()> onTimeout_;
    std::shared_ptr<bool> timedOut_ = std::make_shared<bool>(false);
    // Set while a wait runs; the wait clears it when it ends.
    std::shared_ptr<bool> running_;
    Engine::Coroutine wait_;
};

}  // namespace MorrowMediation::Request
