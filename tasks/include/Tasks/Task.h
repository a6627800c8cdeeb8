#pragma once

#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "Tasks/SynchronizationContext.h"
#include "Tasks/UniqueFunction.h"

namespace Tasks {

enum class TaskStatus : int { Pending = 0, RanToCompletion = 1, Faulted = 2, Canceled = 3 };

// Thrown into a task (or by Result/await of a cancelled task) to mark it cancelled, not faulted.
class TaskCanceledException : public std::runtime_error {
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
    using std::runtime_error::runtime_error;
};

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {

// Intrusive continuation: an awaiter embeds one, so awaiting costs no allocation.
struct ContinuationNode {
    ContinuationNode* next = nullptr;
    void (*invoke)(ContinuationNode*) noexcept = nullptr;
};

class StateBase {
public:
    StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;
    virtual ~StateBase() = default;

    void AddRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
    // Valid once completed.
    const std::exception_ptr& Error() const noexcept { return error_; }

    // First completion wins: the winner writes the outcome, then publishes it.
    bool TryClaim() noexcept { return !claimed_.exchange(true, std::memory_order_acq_rel); }

    void PublishFault(std::exception_ptr error) noexcept {
        error_ = std::move(error);
        bool canceled = false;
        try {
            std::rethrow_exception(error_);
        } catch (const TaskCanceledException&) {
            canceled = true;
        } catch (...) {
        }
        Publish(canceled ? TaskStatus::Canceled : TaskStatus::Faulted);
    }

    void Publish(TaskStatus status) noexcept {
        status_.store(status, std::memory_order_release);
        ContinuationNode* list = head_.exchange(CompletedMark(), std::memory_order_acq_rel);
        // Pushed as a stack: reverse to run in the order added.
        ContinuationNode* ordered = nullptr;
        while (list != nullptr) {
            ContinuationNode* next = list->next;
            list->next = ordered;
            ordered = list;
            list = next;
        }
        while (ordered != nullptr) {
            ContinuationNode* next = ordered->next;  // read first: invoke may free the node
            ordered->invoke(ordered);
            ordered = next;
        }
    }

    // False when the task has already completed: the caller then continues inline.
    bool AddContinuation(ContinuationNode* node) noexcept {
        ContinuationNode* head = head_.load(std::memory_order_acquire);
        do {
            if (head == CompletedMark()) return false;
            node->next = head;
        } while (!head_.compare_exchange_weak(head, node, std::memory_order_release, std::memory_order_acquire));
        return true;
    }

    void ThrowIfNotSuccessful() const {
        switch (Status()) {
            case TaskStatus::RanToCompletion:
                return;
            case TaskStatus::Faulted:
            case TaskStatus::Canceled:
                std::rethrow_exception(error_);
            case TaskStatus::Pending:
                break;
        }
        throw std::logic_error("The task has not completed.");
    }

    void Wait() noexcept;

private:
    static ContinuationNode* CompletedMark() noexcept {
        static ContinuationNode mark;
        return &mark;
    }

    std::atomic<std::uint32_t> refs_{1};
    std::atomic<TaskStatus> status_{TaskStatus::Pending};
    std::atomic<bool> claimed_{false};
    std::atomic<ContinuationNode*> head_{nullptr};
    std::exception_ptr error_;
};

template <class T>
class State final : public StateBase {
public:
    template <class U>
    void SetValue(U&& value) {
        value_.emplace(std::forward<U>(value));
    }
    const T& Value() const {
        ThrowIfNotSuccessful();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <>
class State<void> final : public StateBase {
public:
    void Value() const { ThrowIfNotSuccessful(); }
};

// Owning pointer to a task state (intrusive reference count).
template <class T>
class StatePtr {
public:
    StatePtr() noexcept = default;
    static StatePtr Adopt(State<T>* raw) noexcept {
        StatePtr p;
        p.ptr_ = raw;
        return p;
    }
    StatePtr(const StatePtr& o) noexcept : ptr_(o.ptr_) {
        if (ptr_) ptr_->AddRef();
    }
    StatePtr(StatePtr&& o) noexcept : ptr_(std::exchange(o.ptr_, nullptr)) {}
    StatePtr& operator=(StatePtr o) noexcept {
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    ~StatePtr() {
        if (ptr_) ptr_->Release();
    }
    State<T>* get() const noexcept { return ptr_; }
    State<T>* operator->() const noexcept { return ptr_; }
    explicit operator bool() const noexcept { return ptr_ != nullptr; }

private:
    State<T>* ptr_ = nullptr;
};

template <class T>
StatePtr<T> MakeState() {
    return StatePtr<T>::Adopt(new State<T>());
}

// Nested inline resumptions on this thread. Past the limit a resumption is queued instead, so a long
// chain of coroutines each awaiting the previous one cannot overflow the stack.
inline constexpr int kMaxInlineResumeDepth = 64;
inline thread_local int t_inlineResumeDepth = 0;

// Queues work on the default executor (Executor.h); declared here so the awaiter can reach it.
void PostToDefaultExecutor(Action work);

// Resumes a coroutine on the context it awaited from, or inline when already there (or none).
// A continuation that captured no context is not run inline on a thread that has one (the main thread
// in a frame): it goes to the default executor, unless `inlineAnywhere` (the library's own combinators).
inline void ResumeOn(SynchronizationContext* context, std::coroutine_handle<> handle,
                     bool inlineAnywhere = false) noexcept {
    SynchronizationContext* current = SynchronizationContext::Current();
    const bool elsewhere = context != nullptr ? context != current : (current != nullptr && !inlineAnywhere);
    if (elsewhere || t_inlineResumeDepth >= kMaxInlineResumeDepth) {
        try {
            Action resume = [handle] { handle.resume(); };
            if (context != nullptr) {
                context->Post(std::move(resume));
            } else {
                PostToDefaultExecutor(std::move(resume));
            }
            return;
        } catch (...) {
            // Out of memory while queueing: resuming here is the only way left to keep the task alive.
        }
    }
    ++t_inlineResumeDepth;
    handle.resume();
    --t_inlineResumeDepth;
}

[[noreturn]] void ThrowInvalidTask();

template <class T>
class TaskAwaiter : private ContinuationNode {
public:
    TaskAwaiter(State<T>* state, bool continueOnCapturedContext, bool inlineAnywhere = false)
        : state_(state), continueOnContext_(continueOnCapturedContext), inlineAnywhere_(inlineAnywhere) {
        if (state_ == nullptr) ThrowInvalidTask();
    }

    bool await_ready() const noexcept { return state_->IsCompleted(); }

    bool await_suspend(std::coroutine_handle<> handle) noexcept {
        handle_ = handle;
        context_ = continueOnContext_ ? SynchronizationContext::Current() : nullptr;
        invoke = &Invoke;
        return state_->AddContinuation(this);
    }

    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state_->Value();
        } else {
            return T(state_->Value());
        }
    }

private:
    static void Invoke(ContinuationNode* node) noexcept {
        auto* self = static_cast<TaskAwaiter*>(node);
        // Copy out: once resumed elsewhere, the awaiter (in the coroutine frame) may be gone.
        SynchronizationContext* context = self->context_;
        std::coroutine_handle<> handle = self->handle_;
        ResumeOn(context, handle, self->inlineAnywhere_);
    }

    State<T>* state_;
    bool continueOnContext_;
    bool inlineAnywhere_;
    SynchronizationContext* context_ = nullptr;
    std::coroutine_handle<> handle_;
};

template <class T>
class PromiseBase {
public:
    PromiseBase() : state_(MakeState<T>()) {}

    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }

    // Publishes only after the frame is gone, so continuations never run while the
    // coroutine's locals (locks, guards) are still alive.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            StatePtr<T> state = std::move(handle.promise().state_);
            std::exception_ptr error = std::move(handle.promise().error_);
            handle.destroy();
            if (error) {
                state->PublishFault(std::move(error));
            } else {
                state->Publish(TaskStatus::RanToCompletion);
            }
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { error_ = std::current_exception(); }

protected:
    StatePtr<T> state_;
    std::exception_ptr error_;
};

template <class T>
class Promise final : public PromiseBase<T> {
public:
    template <class U = T>
    void return_value(U&& value) {
        this->state_->SetValue(std::forward<U>(value));
    }
};

template <>
class Promise<void> final : public PromiseBase<void> {
public:
    void return_void() const noexcept {}
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};

}  // namespace detail

// An eager coroutine task with shared state: awaitable many times, from any thread. A continuation
// resumes on the synchronisation context it awaited from (inline when completion happens there, or when
// it had none); awaiting a finished task continues inline without allocating.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using ValueType = T;

    Task() noexcept = default;

    bool IsValid() const noexcept { return static_cast<bool>(state_); }
    TaskStatus Status() const noexcept { return state_ ? state_->Status() : TaskStatus::Pending; }
    bool IsCompleted() const noexcept { return state_ && state_->IsCompleted(); }
    bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }
    // The failure of a faulted or cancelled task, else null.
    std::exception_ptr Exception() const noexcept {
        return IsFaulted() || IsCanceled() ? state_->Error() : nullptr;
    }

    // Blocks until done. Only for threads that the task's completion does not need.
    void Wait() const { Require().Wait(); }
    // Blocks until done; returns the result or rethrows the task's own exception object.
    decltype(auto) Result() const {
        Require().Wait();
        if constexpr (std::is_void_v<T>) {
            state_->Value();
        } else {
            return T(state_->Value());
        }
    }

    // Awaiting, Wait, Result, OnCompleted and WhenAll of a default-constructed task throw std::logic_error.
    detail::TaskAwaiter<T> operator co_await() const { return {state_.get(), true}; }

    struct ConfiguredAwaitable {
        detail::StatePtr<T> state;
        bool continueOnCapturedContext;
        bool inlineAnywhere = false;
        detail::TaskAwaiter<T> operator co_await() const {
            return {state.get(), continueOnCapturedContext, inlineAnywhere};
        }
    };
    // With false the continuation runs on the thread that completes the task, unless that thread has a
    // synchronisation context of its own: then it goes to the default executor.
    ConfiguredAwaitable ConfigureAwait(bool continueOnCapturedContext) const {
        Require();
        return {state_, continueOnCapturedContext};
    }
    // For the library's combinators: continues inline on whatever thread completes the task.
    ConfiguredAwaitable ContinueInline() const {
        Require();
        return {state_, false, true};
    }

    // Runs the callback once the task has completed: inline now if it has, else on the completing thread.
    void OnCompleted(Action callback) const {
        struct Node : detail::ContinuationNode {
            Action callback;
            static void Run(detail::ContinuationNode* n) noexcept {
                std::unique_ptr<Node> self(static_cast<Node*>(n));
                try {
                    self->callback();
                } catch (...) {
                    ReportUnhandledFromTask(std::current_exception());
                }
            }
        };
        auto node = std::make_unique<Node>();
        node->callback = std::move(callback);
        node->invoke = &Node::Run;
        if (Require().AddContinuation(node.get())) {
            node.release();
        } else {
            Node::Run(node.release());
        }
    }

    static Task FromState(detail::StatePtr<T> state) noexcept {
        Task t;
        t.state_ = std::move(state);
        return t;
    }

private:
    static void ReportUnhandledFromTask(std::exception_ptr error) noexcept;
    detail::State<T>& Require() const {
        if (!state_) detail::ThrowInvalidTask();
        return *state_.get();
    }

    detail::StatePtr<T> state_;
};

template <class T>
Task<T> detail::PromiseBase<T>::get_return_object() noexcept {
    return Task<T>::FromState(state_);
}

// The writable side of a task; first completion wins. Copies share the same task.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(detail::MakeState<T>()) {}

    Task<T> GetTask() const noexcept { return Task<T>::FromState(state_); }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        if (!state_->TryClaim()) return false;
        state_->SetValue(std::move(value));
        state_->Publish(TaskStatus::RanToCompletion);
        return true;
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        if (!state_->TryClaim()) return false;
        state_->Publish(TaskStatus::RanToCompletion);
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (!error || !state_->TryClaim()) return false;
        state_->PublishFault(std::move(error));
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(TaskCanceledException())); }

    template <class... U>
    void SetResult(U&&... value) {
        if (!TrySetResult(std::forward<U>(value)...)) ThrowAlreadyCompleted();
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) ThrowAlreadyCompleted();
    }
    void SetCanceled() {
        if (!TrySetCanceled()) ThrowAlreadyCompleted();
    }

private:
    [[noreturn]] static void ThrowAlreadyCompleted() {
        throw std::logic_error(
            "An attempt was made to transition a task to a final state when it had already completed.");
    }

    detail::StatePtr<T> state_;
};

template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
    TaskCompletionSource<std::decay_t<T>> source;
    source.TrySetResult(std::forward<T>(value));
    return source.GetTask();
}

Task<> CompletedTask();

template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    TaskCompletionSource<T> source;
    source.TrySetException(std::move(error));
    return source.GetTask();
}

template <class T = void>
Task<T> FromCanceled() {
    TaskCompletionSource<T> source;
    source.TrySetCanceled();
    return source.GetTask();
}

void ReportUnhandledFromTaskImpl(std::exception_ptr error) noexcept;

template <class T>
void Task<T>::ReportUnhandledFromTask(std::exception_ptr error) noexcept {
    ReportUnhandledFromTaskImpl(std::move(error));
}

// Fire and forget: a fault of the task goes to the unhandled-error sink instead of being lost.
template <class T>
void Forget(const Task<T>& task) {
    task.OnCompleted([task] {
        if (task.IsFaulted()) ReportUnhandledFromTaskImpl(task.Exception());
    });
}

// Return type of a coroutine that nobody awaits (C#'s async void): its exception reaches the sink.
struct FireAndForget {
    struct promise_type {
        FireAndForget get_return_object() const noexcept { return {}; }
        std::suspend_never initial_suspend() const noexcept { return {}; }
        std::suspend_never final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept { ReportUnhandledFromTaskImpl(std::current_exception()); }
    };
};

// Completes when every task has completed. Faulted when any task faulted (rethrowing the first fault in
// argument order; cancellations are not faults), else Canceled when one was canceled. A default-
// constructed task among them throws std::logic_error at once.
Task<> WhenAll(std::vector<Task<>> tasks);

}  // namespace Tasks
