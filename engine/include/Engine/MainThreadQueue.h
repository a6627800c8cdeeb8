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
//
// Once closed (its engine has ended) a post is dropped and counted, never run: a resumption that arrives
// late is neither run on the posting thread nor destroyed with the engine's objects still in its frame.
class MainThreadQueue final : public Tasks::SynchronizationContext {
public:
    explicit MainThreadQueue(std::thread::id mainThread = std::this_thread::get_id());
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // A queue that lives as long as the process: pointers to it (contexts captured by awaiters and
    // operations) stay valid after its engine has closed it. Each engine takes a fresh one, so a late
    // post never reaches a later engine.
    static MainThreadQueue& CreateRetained(std::thread::id mainThread = std::this_thread::get_id());

    void Post(Tasks::Action action) override;

    // Drops what is queued; every later post is dropped too. Both are counted.
    void Close();
    bool IsClosed() const;
    // Posts dropped by Close or because they arrived after it.
    std::size_t DroppedAfterClose() const;
    // The same, summed over every queue of the process.
    static std::size_t TotalDroppedAfterClose() noexcept;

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
    bool closed_ = false;
    std::size_t dropped_ = 0;
};

}  // namespace Engine
