#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "Tasks/UniqueFunction.h"

namespace Foundation::IO {

// An unbounded first-in first-out queue of actions with its one consumer thread, "Logger-Thread".
class MessageQueue {
public:
    using Action = Tasks::UniqueFunction<void()>;

    // Starts the thread at once; it runs `routine` with this queue.
    explicit MessageQueue(std::function<void(MessageQueue&)> routine);
    // Dispose.
    ~MessageQueue();
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Appends; never blocks. False once the queue is closed (the action is handed back untouched).
    bool Add(Action& action);
    // Waits for the next action; false once the queue is closed and empty.
    bool Take(Action& action);
    // Waits, then moves every queued action into `batch` (in order) at once, so the consumer takes the
    // lock once per burst; false once the queue is closed and empty.
    bool TakeAll(std::deque<Action>& batch);
    // No more adds; the thread still runs what is queued, then ends. Joined here.
    void Dispose();

    bool IsConsumerThread() const noexcept { return std::this_thread::get_id() == threadId_; }

private:
    // Waits under `lock` until there is an action; false once closed and empty.
    bool WaitForActions(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Action> queue_;
    bool closed_ = false;
    bool waiting_ = false;
    std::thread _t;
    std::thread::id threadId_;
};

}  // namespace Foundation::IO
