#include "Engine/MainThreadQueue.h"

#include <exception>
#include <utility>

#include "Tasks/Unhandled.h"

namespace Engine {

MainThreadQueue::MainThreadQueue(std::thread::id mainThread) : mainThread_(mainThread) {}

MainThreadQueue::~MainThreadQueue() {
    Clear();
}

void MainThreadQueue::Post(Tasks::Action action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    // Raised after unlocking so a polling drain never blocks on a poster; a stale true is harmless.
    hasPending_.store(true, std::memory_order_release);
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::size_t MainThreadQueue::DrainNow() {
    std::vector<Tasks::Action> batch;
    bool ownsSpare = false;
    if (!hasPending_.load(std::memory_order_acquire)) return 0;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        if (!draining_) {
            // Hand the queue the spare buffer, so neither side allocates once both have grown.
            ownsSpare = true;
            draining_ = true;
            batch = std::move(spare_);
            spare_.clear();
        }
        batch.swap(pending_);
        hasPending_.store(false, std::memory_order_release);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
    const std::size_t ran = batch.size();
    batch.clear();  // destroys the actions outside the lock: their captures may post again
    if (ownsSpare) {
        std::lock_guard lock(mutex_);
        spare_ = std::move(batch);
        draining_ = false;
    }
    return ran;
}

void MainThreadQueue::Clear() {
    std::vector<Tasks::Action> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(pending_);
        hasPending_.store(false, std::memory_order_release);
    }
    dropped.clear();
}

}  // namespace Engine
