/*
 * Queues work and runs it either on worker threads or by hand on the calling thread. Both
 * executors take an item out under the mutex and run it after unlocking, so work may post more
 * work to the same executor. An exception escaping an item goes to ReportUnhandled and the loop
 * carries on. Library-wide posts go to the override if one is set, else to a shared pool.
 */
#include "Tasks/Executor.h"

#include <algorithm>
#include <atomic>

#include "Tasks/Unhandled.h"

namespace Tasks {

namespace {

void RunGuarded(Action& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

// Not owned: an executor set here must outlive its use as the default.
std::atomic<Executor*> g_override{nullptr};

}  // namespace

ThreadPool::ThreadPool(std::size_t threads) {
    // Zero workers would leave posted work waiting forever.
    threads = std::max<std::size_t>(threads, 1);
    workers_.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

std::size_t ThreadPool::DefaultThreadCount() noexcept {
    // hardware_concurrency may return 0 when unknown, which gives 2 here; 16 gives 8.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
}

void ThreadPool::Post(Action work) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    wake_.notify_one();
}

void ThreadPool::WorkerLoop() {
    SynchronizationContext::SetCurrent(nullptr);
    for (;;) {
        Action work;
        {
            std::unique_lock lock(mutex_);
            // Stopping alone does not end a worker: items still queued are run first, so the
            // destructor's join waits for them.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and the queue is drained
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        RunGuarded(work);
    }
}

void ManualExecutor::Post(Action work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

bool ManualExecutor::RunOne() {
    Action work;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return false;
        work = std::move(queue_.front());
        queue_.pop_front();
    }
    // Run as a pool thread would: without the caller's context, so continuations don't hop to it.
    ScopedSynchronizationContext noContext(nullptr);
    RunGuarded(work);
    return true;
}

// Counts items posted by the running work too, since each pass looks at the queue afresh.
std::size_t ManualExecutor::RunAll() {
    std::size_t count = 0;
    while (RunOne()) ++count;
    return count;
}

std::size_t ManualExecutor::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

Executor& DefaultExecutor() {
    if (Executor* chosen = g_override.load(std::memory_order_acquire)) return *chosen;
    // Built on the first call that finds no override.
    static ThreadPool shared;
    return shared;
}

void detail::PostToDefaultExecutor(Action work) { DefaultExecutor().Post(std::move(work)); }

void SetDefaultExecutor(Executor* executor) noexcept { g_override.store(executor, std::memory_order_release); }

}  // namespace Tasks
