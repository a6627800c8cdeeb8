#include "Foundation/IO/AsyncDispatcher.h"

#include <deque>
#include <future>

#include "ProcessReset.h"

namespace Foundation::IO {

AsyncDispatcher& AsyncDispatcher::Default() {
    static AsyncDispatcher dispatcher;
    return dispatcher;
}

AsyncDispatcher::~AsyncDispatcher() {
    Shutdown();
}

void AsyncDispatcher::Prepare() {
    std::lock_guard lock(mutex_);
    if (_actionMessages) return;
    detail::EnsureProcessReset();
    _actionMessages = std::make_unique<MessageQueue>(&AsyncDispatcher::Loop);
    prepared_.store(true, std::memory_order_release);
}

void AsyncDispatcher::Post(MessageQueue::Action action) {
    if (!action || !IsPrepared()) return;
    // The queue, once made, lives until the dispatcher does.
    if (!_actionMessages->Add(action)) RunGuarded(action);
}

void AsyncDispatcher::Drain() {
    if (!IsPrepared() || _actionMessages->IsConsumerThread()) return;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> drained = done->get_future();
    MessageQueue::Action marker = [done] { done->set_value(); };
    if (!_actionMessages->Add(marker)) return;  // closed: everything already ran
    drained.wait();
}

void AsyncDispatcher::Shutdown() {
    if (!IsPrepared()) return;
    _actionMessages->Dispose();
}

void AsyncDispatcher::Loop(MessageQueue& queue) {
    std::deque<MessageQueue::Action> batch;
    while (queue.TakeAll(batch)) {
        for (auto& action : batch) RunGuarded(action);
        batch.clear();
    }
}

void AsyncDispatcher::RunGuarded(MessageQueue::Action& action) noexcept {
    try {
        action();
    } catch (...) {
        // A failing sink must not stop the lines after it.
    }
}

}  // namespace Foundation::IO
