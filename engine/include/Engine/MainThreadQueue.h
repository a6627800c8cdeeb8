#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "Tasks/SynchronizationContext.h"

namespace Engine {

// The main thread's synchronisation context. Post always queues, from any thread (also from the main
// thread: running inline is the caller's choice, not the queue's). The engine drains it once per frame;
// what is posted during a drain runs at the next one. An action that throws goes to the unhandled sink.
class MainThreadQueue final : public Tasks::SynchronizationContext {
public:
    explicit MainThreadQueue(std::thread::id mainThread = std::this_thread::get_id());
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(Tasks::Action action) override;

    bool IsMainThread() const noexcept { return std::this_thread::get_id() == mainThread_; }
    std::thread::id MainThread() const noexcept { return mainThread_; }
    std::size_t Pending() const;

    // Runs the actions queued before the call, in posting order; returns how many ran.
    std::size_t DrainNow();
    // Drops the queued actions without running them.
    void Clear();

private:
    std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<Tasks::Action> pending_;
    // Mirrors !pending_.empty(), so a drain with nothing queued does not contend with posters.
    std::atomic<bool> hasPending_{false};
    std::vector<Tasks::Action> spare_;  // swapped in at each drain so the buffers keep their capacity
    bool draining_ = false;
};

}  // namespace Engine
