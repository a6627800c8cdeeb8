#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "Tasks/Task.h"
#include "Tasks/UniqueFunction.h"

namespace Tasks {

// Runs work off the main thread.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Post(Action work) = 0;
};

// A fixed set of worker threads over one queue; threads carry no synchronisation context.
class ThreadPool final : public Executor {
public:
    explicit ThreadPool(std::size_t threads = DefaultThreadCount());
    ~ThreadPool() override;  // finishes the queued work, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Post(Action work) override;
    static std::size_t DefaultThreadCount() noexcept;

private:
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Action> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// Queues work until the test runs it, on the test's own thread: background work becomes deterministic.
class ManualExecutor final : public Executor {
public:
    void Post(Action work) override;
    // Runs one queued item; false when the queue was empty.
    bool RunOne();
    // Runs queued items, including those they queue, until the queue is empty; returns how many ran.
    std::size_t RunAll();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<Action> queue_;
};

// The executor that Run and background work use: a shared thread pool unless a test or the host sets one.
Executor& DefaultExecutor();
// nullptr restores the shared thread pool.
void SetDefaultExecutor(Executor* executor) noexcept;

// Awaiting it continues the coroutine on the executor.
struct ResumeOnExecutor {
    Executor& executor;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { executor.Post([handle] { handle.resume(); }); }
    void await_resume() const noexcept {}
};
inline ResumeOnExecutor ResumeOn(Executor& executor) noexcept { return {executor}; }

namespace detail {
template <class F>
using RunResult = std::invoke_result_t<F&>;
template <class F>
struct RunValue {
    using type = RunResult<F>;
};
template <class F>
    requires IsTask<RunResult<F>>::value
struct RunValue<F> {
    using type = typename RunResult<F>::ValueType;
};
}  // namespace detail

// Runs the callable on the executor. A callable that returns a task is awaited there (unwrapped).
template <class F>
Task<typename detail::RunValue<std::decay_t<F>>::type> Run(Executor& executor, F&& work) {
    auto fn = std::forward<F>(work);
    co_await ResumeOn(executor);
    using R = detail::RunResult<decltype(fn)>;
    if constexpr (detail::IsTask<R>::value) {
        // Named locals: g++ 12 can destroy temporaries of a co_await operand twice.
        auto inner = fn();
        auto awaitable = inner.ContinueInline();
        co_return co_await awaitable;
    } else if constexpr (std::is_void_v<R>) {
        fn();
    } else {
        co_return fn();
    }
}

template <class F>
auto Run(F&& work) {
    return Run(DefaultExecutor(), std::forward<F>(work));
}

}  // namespace Tasks
