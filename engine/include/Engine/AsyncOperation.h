#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Work that ends in a later frame (asset loads, web requests). Routines can yield it; callers can
// poll isDone or listen for completion. Completion happens on the main thread.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using CompletedHandler = std::function<void(AsyncOperation&)>;

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const noexcept { return done_.load(std::memory_order_acquire); }
    float progress() const noexcept { return progress_.load(std::memory_order_relaxed); }

    // Runs when the operation completes; at once when it already has.
    void AddCompletedListener(CompletedHandler handler);

    // For whoever performs the operation. Complete is idempotent; listeners run once, in order.
    void Complete();
    void SetProgress(float progress) noexcept { progress_.store(progress, std::memory_order_relaxed); }
    // Has the engine complete it during the frame that many steps from now (<= 0: now). Main thread.
    void CompleteAfterFrames(int frames);

protected:
    // Fills in the result just before isDone turns true.
    virtual void OnComplete() {}

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    bool completing_ = false;
    std::vector<CompletedHandler> handlers_;
};

}  // namespace Engine
