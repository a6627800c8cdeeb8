#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace Foundation::IO::detail {

// A public callback that any thread may set while others call it: a call runs the callback that was
// set when it began, and an empty slot costs one atomic load.
template <class Function>
class CallbackSlot {
public:
    void Set(Function function) {
        auto next = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
        std::shared_ptr<const Function> old;  // released outside the lock
        std::lock_guard lock(mutex_);
        old = std::exchange(current_, std::move(next));
        set_.store(current_ != nullptr, std::memory_order_release);
    }

    std::shared_ptr<const Function> Get() const {
        if (!set_.load(std::memory_order_acquire)) return nullptr;
        std::lock_guard lock(mutex_);
        return current_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const Function> current_;
    std::atomic<bool> set_{false};
};

}  // namespace Foundation::IO::detail
