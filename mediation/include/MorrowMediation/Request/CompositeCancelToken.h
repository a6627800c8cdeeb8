#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace MorrowMediation::Request {

// A cancellation flag with callbacks, linked to parent tokens. Callbacks run outside the lock, in
// registration order, once.
class CompositeCancelToken : public std::enable_shared_from_this<CompositeCancelToken> {
public:
    using Callback = std::function<void()>;

    // Linked to each parent: a parent's cancel cancels this token.
    static std::shared_ptr<CompositeCancelToken> Create(
        const std::vector<std::shared_ptr<CompositeCancelToken>>& parents = {});

    // Runs at once when already cancelled.
    void Register(Callback callback);
    void Cancel();
    bool Cancelled() const;
    // Drops the callbacks; the cancelled state stays.
    void Dispose();

private:
    CompositeCancelToken() = default;
    mutable std::mutex mutex_;
    std::vector<Callback> callbacks_;
    bool cancelled_ = false;
};

}  // namespace MorrowMediation::Request
