#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Tasks/Unhandled.h"

namespace Engine {

// A listener list any thread may change: listeners sit in an immutable list replaced on every change,
// so raising the event copies one pointer and never holds the lock while listeners run. A listener
// removed while the event is being raised may still get that one call. A throwing listener goes to the
// unhandled-error sink and the others still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;  // 0 is never handed out

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token AddListener(Handler handler) {
        if (!handler) return 0;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(list_ ? *list_ : List{});
        const Token token = ++lastToken_;
        next->push_back({token, std::make_shared<const Handler>(std::move(handler))});
        list_ = std::move(next);
        any_.store(true, std::memory_order_release);
        return token;
    }

    bool RemoveListener(Token token) {
        std::lock_guard lock(mutex_);
        if (!list_) return false;
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        bool found = false;
        for (const auto& entry : *list_) {
            if (entry.token == token) {
                found = true;
            } else {
                next->push_back(entry);
            }
        }
        if (found) list_ = next->empty() ? nullptr : std::move(next);
        any_.store(list_ != nullptr, std::memory_order_release);
        return found;
    }

    void RemoveAllListeners() {
        std::lock_guard lock(mutex_);
        list_.reset();
        any_.store(false, std::memory_order_release);
    }

    std::size_t ListenerCount() const {
        std::lock_guard lock(mutex_);
        return list_ ? list_->size() : 0;
    }

    // Without taking the lock: lets a raiser skip preparing arguments nobody receives.
    bool HasListeners() const noexcept { return any_.load(std::memory_order_acquire); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = list_;
        }
        if (!snapshot) return;
        for (const auto& entry : *snapshot) {
            try {
                (*entry.handler)(args...);
            } catch (...) {
                Tasks::ReportUnhandled(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        Token token;
        std::shared_ptr<const Handler> handler;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    std::atomic<bool> any_{false};  // list_ != nullptr
    Token lastToken_ = 0;
};

}  // namespace Engine
