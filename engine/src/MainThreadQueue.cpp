#include "Engine/MainThreadQueue.h"

#include <atomic>
#include <exception>
#include <memory>
#include <utility>

#include "Tasks/Unhandled.h"

namespace Engine {

MainThreadQueue::MainThreadQueue(std::thread::id mainThread) : mainThread_(mainThread) {}

namespace {
std::atomic<std::size_t> g_totalDropped{0};
}  // namespace

MainThreadQueue::~MainThreadQueue() {
    Clear();
}

MainThreadQueue& MainThreadQueue::CreateRetained(std::thread::id mainThread) {
    // Never freed, and reachable from here so leak checkers know it is kept on purpose. A closed queue
    // holds no actions, so each costs a few words.
    static std::mutex mutex;
    static auto* retained = new std::vector<std::unique_ptr<MainThreadQueue>>();
    std::lock_guard lock(mutex);
    retained->push_back(std::make_unique<MainThreadQueue>(mainThread));
    return *retained->back();
}

void MainThreadQueue::Post(Tasks::Action action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            ++dropped_;
            g_totalDropped.fetch_add(1, std::memory_order_relaxed);
        } else {
            pending_.push_back(std::move(action));
        }
    }
    if (action) return;  // dropped: destroyed by the caller's scope, outside the lock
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

void MainThreadQueue::Close() {
    std::vector<Tasks::Action> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(pending_);  // also gives the memory back: a closed queue is kept for the process
        std::vector<Tasks::Action>().swap(spare_);
        hasPending_.store(false, std::memory_order_release);
        dropped_ += dropped.size();
        g_totalDropped.fetch_add(dropped.size(), std::memory_order_relaxed);
    }
    dropped.clear();  // outside the lock: a capture's destructor may post (and be dropped) in turn
}

bool MainThreadQueue::IsClosed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

std::size_t MainThreadQueue::DroppedAfterClose() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::size_t MainThreadQueue::TotalDroppedAfterClose() noexcept {
    return g_totalDropped.load(std::memory_order_relaxed);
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
