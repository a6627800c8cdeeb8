#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tasks/SynchronizationContext.h"
#include "Tasks/Unhandled.h"
#include "Tasks/UniqueFunction.h"

namespace Async::Dispatcher {

inline constexpr const char* kOnCompletedAfterCompleted =
    "Method [OnCompleted] Called after completed in class CoroutineAwaiter.";
inline constexpr const char* kGetResultBeforeCompleted = "Can not call [GetResult] method before completed.";

namespace detail {

struct NoResult {};

// Shared state of a callback operation: continuations, failure and result, the creator's context and,
// for a countdown, the counts. Completing and adding a continuation are serialised by one small lock,
// so a continuation added from a worker while another thread completes is neither lost nor run twice.
template <class T>
class OperationState : public std::enable_shared_from_this<OperationState<T>> {
public:
    using Result = std::conditional_t<std::is_void_v<T>, NoResult, T>;

    OperationState(bool syncContext, int initCount, bool counting)
        : captured_(Tasks::SynchronizationContext::Current()),
          syncContext_(syncContext),
          counting_(counting),
          initCount_(initCount) {
        if (counting_ && initCount_ <= 0) notified_ = true;
    }

    bool IsCompleted() const {
        if (counting_) return syncCount_.load(std::memory_order_acquire) >= initCount_;
        std::lock_guard lock(mutex_);
        return notified_;
    }

    void OnCompleted(Tasks::Action continuation) {
        if (IsCompleted()) throw std::logic_error(kOnCompletedAfterCompleted);
        Listen(std::move(continuation));
    }

    // Before completion the continuation waits with the others; after, it runs at once.
    void Listen(Tasks::Action continuation) {
        if (!continuation) return;
        {
            std::lock_guard lock(mutex_);
            if (!notified_) {
                continuations_.push_back(std::move(continuation));
                return;
            }
        }
        continuation();
    }

    // The await path: false when already delivered (the awaiter then resumes inline).
    bool TryAwait(std::coroutine_handle<> handle) {
        std::lock_guard lock(mutex_);
        if (notified_) return false;
        continuations_.push_back([handle] { handle.resume(); });
        return true;
    }

    Result GetResult() const {
        if (!IsCompleted()) throw std::logic_error(kGetResultBeforeCompleted);
        std::lock_guard lock(mutex_);
        if (failure_) std::rethrow_exception(failure_);
        if constexpr (std::is_void_v<T>) {
            return {};
        } else {
            return result_ ? *result_ : T{};
        }
    }

    // Delivers on the creator's context when asked to and the caller is elsewhere.
    void Notify(std::exception_ptr failure, std::optional<Result> result = std::nullopt) {
        if (syncContext_ && captured_ != nullptr && Tasks::SynchronizationContext::Current() != captured_) {
            captured_->Post([self = this->shared_from_this(), failure = std::move(failure),
                             result = std::move(result)]() mutable {
                self->Complete(std::move(failure), std::move(result));
            });
            return;
        }
        Complete(std::move(failure), std::move(result));
    }

    // True for the one arrival that reaches the count.
    bool Arrive() { return syncCount_.fetch_add(1, std::memory_order_acq_rel) + 1 == initCount_; }
    int SyncCount() const noexcept { return syncCount_.load(std::memory_order_acquire); }
    int InitCount() const noexcept { return initCount_; }

private:
    void Complete(std::exception_ptr failure, std::optional<Result> result) {
        std::vector<Tasks::Action> ready;
        {
            std::lock_guard lock(mutex_);
            if (notified_) return;  // only the first completion resumes anyone
            failure_ = std::move(failure);
            result_ = std::move(result);
            notified_ = true;
            ready.swap(continuations_);
        }
        // A listener that throws must not keep the later ones (or the awaiting coroutine) waiting, nor
        // reach whoever completed the operation.
        for (auto& continuation : ready) {
            try {
                continuation();
            } catch (...) {
                Tasks::ReportUnhandled(std::current_exception());
            }
        }
    }

    mutable std::mutex mutex_;
    std::vector<Tasks::Action> continuations_;
    std::exception_ptr failure_;
    std::optional<Result> result_;
    bool notified_ = false;
    Tasks::SynchronizationContext* const captured_;
    const bool syncContext_;
    const bool counting_;
    const int initCount_;
    std::atomic<int> syncCount_{0};
};

}  // namespace detail

// Base of the one-shot and countdown operations. A handle: copies share one operation, so a copy can
// be handed to a worker or a callback while the creator awaits it (`co_await operation;`).
class SyncContextAwaiter {
public:
    bool IsCompleted() const { return state_->IsCompleted(); }
    // Throws once completed; otherwise as Listen.
    void OnCompleted(Tasks::Action continuation) const { state_->OnCompleted(std::move(continuation)); }
    void Listen(Tasks::Action continuation) const { state_->Listen(std::move(continuation)); }
    // Throws before completion; rethrows the recorded failure (the same exception object).
    void GetResult() const { state_->GetResult(); }
    void NotifyCompleted(std::exception_ptr failure) const { state_->Notify(std::move(failure)); }
    const SyncContextAwaiter& GetAwaiter() const noexcept { return *this; }

    bool await_ready() const { return IsCompleted(); }
    bool await_suspend(std::coroutine_handle<> handle) const { return state_->TryAwait(handle); }
    void await_resume() const { GetResult(); }

protected:
    explicit SyncContextAwaiter(std::shared_ptr<detail::OperationState<void>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::OperationState<void>> state_;
};

}  // namespace Async::Dispatcher
