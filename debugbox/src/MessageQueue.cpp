/*
 * Runs a consumer thread over a locked queue of actions. Producers call Add, the routine given to
 * the constructor takes actions singly or in batches, and Dispose closes the queue and joins the
 * thread. A take returns false only once the queue is both closed and empty, so actions queued
 * before closing can still run.
 */
#include "Foundation/IO/MessageQueue.h"

#include <pthread.h>

namespace Foundation::IO {

MessageQueue::MessageQueue(std::function<void(MessageQueue&)> routine) {
    _t = std::thread([this, routine = std::move(routine)] {
        pthread_setname_np(pthread_self(), "Logger-Thread");
        routine(*this);
    });
    threadId_ = _t.get_id();
}

MessageQueue::~MessageQueue() {
    Dispose();
}

bool MessageQueue::Add(Action& action) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Refused before the move, so the caller still owns its action.
        if (closed_) return false;
        queue_.push_back(std::move(action));
        // Read under the lock: a consumer that is not waiting will look at the queue before it
        // sleeps, so it needs no signal.
        wake = waiting_;
    }
    if (wake) ready_.notify_one();
    return true;
}

bool MessageQueue::WaitForActions(std::unique_lock<std::mutex>& lock) {
    // Looping covers spurious wake-ups, and testing for emptiness before closed_ lets a closed
    // queue drain.
    while (queue_.empty()) {
        if (closed_) return false;
        waiting_ = true;
        ready_.wait(lock);
        waiting_ = false;
    }
    return true;
}

bool MessageQueue::Take(Action& action) {
    std::unique_lock lock(mutex_);
    if (!WaitForActions(lock)) return false;
    action = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool MessageQueue::TakeAll(std::deque<Action>& batch) {
    std::unique_lock lock(mutex_);
    if (!WaitForActions(lock)) return false;
    // The batch should come in empty, since the swap puts its old content into the queue.
    batch.swap(queue_);
    return true;
}

void MessageQueue::Dispose() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    ready_.notify_all();
    // A consumer that disposes its own queue must not join itself.
    if (_t.joinable() && !IsConsumerThread()) _t.join();
}

}  // namespace Foundation::IO
