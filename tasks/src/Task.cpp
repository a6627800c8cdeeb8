#include "Tasks/Task.h"

#include <vector>

#include "Tasks/Unhandled.h"

namespace Tasks {

namespace detail {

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
    if (!AddContinuation(node.get())) return;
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

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            auto awaitable = task.ConfigureAwait(false);
            co_await awaitable;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Tasks
