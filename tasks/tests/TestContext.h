/*
 * Actions posted from any thread queue up under one mutex and run in posting order on whichever
 * thread calls Drain.
 */
#pragma once

#include <deque>
#include <mutex>
#include <thread>

#include "Tasks/SynchronizationContext.h"

// A queue context that the test drains by hand, standing in for a main thread.
class TestContext final : public Tasks::SynchronizationContext {
public:
    void Post(Tasks::Action action) override {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
    }
    std::size_t Drain() {
        std::deque<Tasks::Action> batch;
        {
            // The lock ends before any action runs, so an action may itself call Post without
            // deadlocking; what it posts waits for the next Drain.
            std::lock_guard lock(mutex_);
            batch.swap(queue_);
        }
        Tasks::ScopedSynchronizationContext scope(this);
        for (auto& a : batch) a();
        return batch.size();
    }
    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    std::mutex mutex_;
    std::deque<Tasks::Action> queue_;
};
