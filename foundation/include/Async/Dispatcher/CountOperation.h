#pragma once

#include <memory>

#include "Async/Dispatcher/SyncContextAwaiter.h"

namespace Async::Dispatcher {

// Completes when Sync() has been called initCount times; a count of 0 or less is complete from the
// start. Only the arrival that reaches the count completes it, so later arrivals change nothing and a
// waiting coroutine is never resumed twice. The count is always atomic, so arrivals from several
// threads stay defined even when the caller did not ask for thread safety.
class CountOperation final : public SyncContextAwaiter {
public:
    CountOperation(int initCount, bool requireThreadSafe, bool syncContext)
        : SyncContextAwaiter(std::make_shared<detail::OperationState<void>>(syncContext, initCount, true)),
          requireThreadSafe_(requireThreadSafe) {}

    void Sync() const {
        if (state_->Arrive()) NotifyCompleted(nullptr);
    }

    int InitCount() const noexcept { return state_->InitCount(); }
    int SyncCount() const noexcept { return state_->SyncCount(); }
    bool RequireThreadSafe() const noexcept { return requireThreadSafe_; }

private:
    bool requireThreadSafe_;
};

}  // namespace Async::Dispatcher
