#pragma once

#include <memory>

#include "Async/Dispatcher/SyncContextAwaiter.h"

namespace Async::Dispatcher {

// A one-shot operation that a callback completes. With syncContext, completion resumes on the context
// that was current when the operation was made (when the completing thread is elsewhere).
class CallbackOperation final : public SyncContextAwaiter {
public:
    explicit CallbackOperation(bool syncContext = true)
        : SyncContextAwaiter(std::make_shared<detail::OperationState<void>>(syncContext, 0, false)) {}

    // Completes without error; callable as a plain action from any thread.
    void Callback() const { NotifyCompleted(nullptr); }
};

// A one-shot operation with a result (C#'s CallbackOperation<T>).
template <class T>
class CallbackOperationT final {
public:
    explicit CallbackOperationT(bool syncContext = true)
        : state_(std::make_shared<detail::OperationState<T>>(syncContext, 0, false)) {}

    bool IsCompleted() const { return state_->IsCompleted(); }
    void OnCompleted(Tasks::Action continuation) const { state_->OnCompleted(std::move(continuation)); }
    T GetResult() const { return state_->GetResult(); }
    // Result and failure travel together when delivered on the creator's context.
    void NotifyCompleted(T result, std::exception_ptr failure) const {
        state_->Notify(std::move(failure), std::move(result));
    }
    const CallbackOperationT& GetAwaiter() const noexcept { return *this; }

    bool await_ready() const { return IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) const { return state_->TryAwait(handle); }
    T await_resume() const { return GetResult(); }

private:
    std::shared_ptr<detail::OperationState<T>> state_;
};

}  // namespace Async::Dispatcher
