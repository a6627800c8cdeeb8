#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Foundation/IO/MessageQueue.h"

namespace Foundation::IO {

// The one consumer thread of every asynchronous printer. Made on first use; its thread starts with
// the first asynchronous printer and ends at process exit, after running everything posted.
class AsyncDispatcher {
public:
    static AsyncDispatcher& Default();

    // Makes the queue and starts "Logger-Thread" once.
    void Prepare();
    bool IsPrepared() const noexcept { return prepared_.load(std::memory_order_acquire); }

    // Appends to the queue; never blocks. An empty action, or no queue yet, is dropped. After the
    // queue closed (process exit) the action runs at once on the caller's thread.
    void Post(MessageQueue::Action action);

    // Returns once every action posted before it has run (at once on the logger thread itself, or
    // with no queue). An engine's end calls it.
    void Drain();

    // Closes the queue, runs what is in it and joins the thread (process exit).
    void Shutdown();

    ~AsyncDispatcher();

private:
    AsyncDispatcher() = default;
    static void Loop(MessageQueue& queue);
    static void RunGuarded(MessageQueue::Action& action) noexcept;

    std::mutex mutex_;
    std::atomic<bool> prepared_{false};
    std::unique_ptr<MessageQueue> _actionMessages;
};

}  // namespace Foundation::IO
