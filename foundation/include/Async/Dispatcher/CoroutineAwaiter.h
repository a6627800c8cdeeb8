#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "Async/Dispatcher/SyncContextAwaiter.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Task.h"
#include "Tasks/Unhandled.h"
#include "Tasks/UniqueFunction.h"

namespace Async::Dispatcher {

namespace detail {

// One continuation (a second replaces the first), completed once and always resumed on the main
// thread. The lock makes an await from a worker racing the main thread's completion safe.
template <class T>
class MainThreadCompletion {
public:
    using Result = std::conditional_t<std::is_void_v<T>, NoResult, T>;

    bool IsCompleted() const {
        std::lock_guard lock(mutex_);
        return completed_;
    }

    void OnCompleted(Tasks::Action continuation) {
        std::lock_guard lock(mutex_);
        if (completed_) throw std::logic_error(kOnCompletedAfterCompleted);
        continuation_ = std::move(continuation);
    }

    bool TryAwait(std::coroutine_handle<> handle) {
        std::lock_guard lock(mutex_);
        if (completed_) return false;
        continuation_ = [handle] { handle.resume(); };
        return true;
    }

    Result GetResult() const {
        std::lock_guard lock(mutex_);
        if (!completed_) throw std::logic_error(kGetResultBeforeCompleted);
        if (failure_) std::rethrow_exception(failure_);
        if constexpr (std::is_void_v<T>) {
            return {};
        } else {
            return result_;
        }
    }

    void NotifyCompleted(std::exception_ptr failure, Result result = {}) {
        Tasks::Action continuation = Complete(std::move(failure), std::move(result));
        if (continuation) Foundation::GameServices::MainThreadSyncContext::Post(std::move(continuation));
    }

    // The wait was stopped before it ended: completes cancelled, and the continuation always queues on
    // the main thread (the engine may be tearing its objects down right now).
    void NotifyCanceled() {
        Tasks::Action continuation = Complete(std::make_exception_ptr(Tasks::TaskCanceledException()), {});
        if (!continuation) return;
        if (auto* context = Foundation::GameServices::MainThreadSyncContext::Context()) {
            context->Post(std::move(continuation));
        } else {
            continuation();
        }
    }

private:
    // Marks completion; the continuation to run (guarded: a throwing one goes to the unhandled sink).
    Tasks::Action Complete(std::exception_ptr failure, Result result) {
        Tasks::Action continuation;
        {
            std::lock_guard lock(mutex_);
            if (completed_) return {};
            completed_ = true;
            failure_ = std::move(failure);
            result_ = std::move(result);
            continuation = std::move(continuation_);
        }
        if (!continuation) return {};
        return [continuation = std::move(continuation)]() mutable {
            try {
                continuation();
            } catch (...) {
                Tasks::ReportUnhandled(std::current_exception());
            }
        };
    }

    mutable std::mutex mutex_;
    Tasks::Action continuation_;
    std::exception_ptr failure_;
    Result result_{};
    bool completed_ = false;
};

}  // namespace detail

// Awaiter of an engine wait run as a frame-stepped routine; the caller continues on the main thread.
// A handle: the routine and the awaiting caller share one state.
template <class T>
class CoroutineAwaiterT {
public:
    using Result = typename detail::MainThreadCompletion<T>::Result;

    CoroutineAwaiterT() : state_(std::make_shared<detail::MainThreadCompletion<T>>()) {}

    bool IsCompleted() const { return state_->IsCompleted(); }
    void OnCompleted(Tasks::Action continuation) const { state_->OnCompleted(std::move(continuation)); }
    Result GetResult() const { return state_->GetResult(); }
    void NotifyCompleted(Result result, std::exception_ptr failure) const {
        state_->NotifyCompleted(std::move(failure), std::move(result));
    }
    // Ends the wait cancelled (its routine was stopped); the caller resumes on the main thread.
    void NotifyCanceled() const { state_->NotifyCanceled(); }
    const CoroutineAwaiterT& GetAwaiter() const noexcept { return *this; }

    bool await_ready() const { return IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) const { return state_->TryAwait(handle); }
    Result await_resume() const { return GetResult(); }

private:
    std::shared_ptr<detail::MainThreadCompletion<T>> state_;
};

class CoroutineAwaiter {
public:
    CoroutineAwaiter() : state_(std::make_shared<detail::MainThreadCompletion<void>>()) {}

    bool IsCompleted() const { return state_->IsCompleted(); }
    void OnCompleted(Tasks::Action continuation) const { state_->OnCompleted(std::move(continuation)); }
    void GetResult() const { state_->GetResult(); }
    void NotifyCompleted(std::exception_ptr failure) const { state_->NotifyCompleted(std::move(failure)); }
    // Ends the wait cancelled (its routine was stopped); the caller resumes on the main thread.
    void NotifyCanceled() const { state_->NotifyCanceled(); }
    const CoroutineAwaiter& GetAwaiter() const noexcept { return *this; }

    bool await_ready() const { return IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) const { return state_->TryAwait(handle); }
    void await_resume() const { GetResult(); }

private:
    std::shared_ptr<detail::MainThreadCompletion<void>> state_;
};

}  // namespace Async::Dispatcher
