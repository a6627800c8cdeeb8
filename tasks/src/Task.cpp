/*
 * Implements blocking waits, the shared completed task and WhenAll on top of the task state's
 * continuations. Wait parks a thread on a condition variable that a continuation signals, while
 * WhenAll checks its arguments and hands them to a coroutine that awaits them in turn.
 */
#include "Tasks/Task.h"

#include <vector>

#include "Tasks/Unhandled.h"

namespace Tasks {

namespace detail {

void ThrowInvalidTask() {
    throw std::logic_error("The task is not valid: it was default-constructed and belongs to no operation.");
}

void StateBase::Wait() noexcept {
    if (IsCompleted()) return;
    // Heap-held so the completer may still touch it after the waiter has returned.
    struct Waiter {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
    };
    struct Node : ContinuationNode {
        std::shared_ptr<Waiter> waiter;
        // Takes ownership of the node. The local waiter pointer is declared before the lock, so
        // the mutex outlives the unlock.
        static void Run(ContinuationNode* n) noexcept {
            std::unique_ptr<Node> self(static_cast<Node*>(n));
            std::shared_ptr<Waiter> waiter = std::move(self->waiter);
            std::lock_guard lock(waiter->mutex);
            waiter->done = true;
            waiter->cv.notify_all();
        }
    };
    auto waiter = std::make_shared<Waiter>();
    auto node = std::make_unique<Node>();
    node->waiter = waiter;
    node->invoke = &Node::Run;
    // A false return means no continuation was registered, so the node is still owned here and
    // there is nothing to wait for.
    if (!AddContinuation(node.get())) return;
    // Run may already have deleted the node; release only drops the pointer without touching it.
    node.release();
    std::unique_lock lock(waiter->mutex);
    waiter->cv.wait(lock, [&] { return waiter->done; });
}

}  // namespace detail

Task<> CompletedTask() {
    static const Task<> completed = [] {
        TaskCompletionSource<> source;
        source.TrySetResult();
        return source.GetTask();
    }();
    return completed;
}

void ReportUnhandledFromTaskImpl(std::exception_ptr error) noexcept { ReportUnhandled(std::move(error)); }

namespace {

Task<> WhenAllOf(std::vector<Task<>> tasks) {
    std::exception_ptr firstFault;
    std::exception_ptr firstCancel;
    for (auto& task : tasks) {
        auto awaitable = task.ContinueInline();
        try {
            co_await awaitable;
        } catch (...) {
            // Each slot keeps its first exception in argument order, and a fault outranks a
            // cancellation: cancel, then fault, rethrows the fault.
            std::exception_ptr& slot = task.IsCanceled() ? firstCancel : firstFault;
            if (!slot) slot = std::current_exception();
        }
    }
    if (firstFault) std::rethrow_exception(firstFault);
    if (firstCancel) std::rethrow_exception(firstCancel);
}

}  // namespace

// Checks before the coroutine starts, so an invalid task throws to the caller instead of faulting
// the returned task.
Task<> WhenAll(std::vector<Task<>> tasks) {
    for (const auto& task : tasks) {
        if (!task.IsValid()) detail::ThrowInvalidTask();
    }
    return WhenAllOf(std::move(tasks));
}

}  // namespace Tasks
