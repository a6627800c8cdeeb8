#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Tasks/Unhandled.h"

namespace Tasks {

// A multicast event whose subscriber list is an immutable snapshot, replaced whole on every change:
// any thread may subscribe or unsubscribe while another raises it. Raising calls the handlers of the
// snapshot taken at the start, in subscription order. A handler that throws does not stop the raise:
// its exception goes to the unhandled-error sink and the later handlers still run. (A short lock guards
// only the pointer swap; libstdc++ 12's atomic<shared_ptr> has a racy compare-exchange.)
template <class... Args>
class AtomicEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    AtomicEvent() : list_(std::make_shared<const List>()) {}
    AtomicEvent(const AtomicEvent&) = delete;
    AtomicEvent& operator=(const AtomicEvent&) = delete;

    // Returns the token that unsubscribes this handler; an empty handler is ignored (token 0).
    Token Subscribe(Handler handler) {
        if (!handler) return 0;
        const Token token = next_.fetch_add(1, std::memory_order_relaxed);
        auto entry = std::make_shared<const Entry>(Entry{token, std::move(handler)});
        Update([&](List& list) {
            list.push_back(entry);
            return true;
        });
        return token;
    }

    // False when the token was not subscribed.
    bool Unsubscribe(Token token) {
        return Update([&](List& list) {
            for (auto it = list.begin(); it != list.end(); ++it) {
                if ((*it)->token == token) {
                    list.erase(it);
                    return true;
                }
            }
            return false;
        });
    }

    void Clear() {
        auto empty = std::make_shared<const List>();
        std::lock_guard lock(mutex_);
        list_.swap(empty);
    }

    void Invoke(Args... args) const {
        const std::shared_ptr<const List> snapshot = Snapshot();
        Call(*snapshot, args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Takes every subscriber off, then calls them: a one-shot event (later subscribers are not called).
    void InvokeAndClear(Args... args) {
        auto empty = std::make_shared<const List>();
        std::shared_ptr<const List> taken;
        {
            std::lock_guard lock(mutex_);
            taken = std::exchange(list_, std::move(empty));
        }
        Call(*taken, args...);
    }

    std::size_t Count() const { return Snapshot()->size(); }
    bool HasSubscribers() const { return Count() != 0; }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<std::shared_ptr<const Entry>>;

    static void Call(const List& list, Args&... args) {
        for (const auto& entry : list) {
            try {
                entry->handler(args...);
            } catch (...) {
                ReportUnhandled(std::current_exception());
            }
        }
    }

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }

    template <class Change>
    bool Update(Change&& change) {
        std::shared_ptr<const List> old;  // released outside the lock
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>(*list_);
        if (!change(*next)) return false;
        old = std::exchange(list_, std::move(next));
        return true;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_;
    std::atomic<Token> next_{1};
};

}  // namespace Tasks
