/*
 * Completes an operation at most once, at once or after some frames through the engine's pending
 * list, and then tells its listeners. Errors thrown on the way are reported, so one failing
 * listener does not keep the rest from running.
 */
#include "Engine/AsyncOperation.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "EngineState.h"
#include "Tasks/Unhandled.h"

namespace Engine {

void AsyncOperation::AddCompletedListener(CompletedHandler handler) {
    if (!handler) return;
    if (isDone()) {
        try {
            handler(*this);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AsyncOperation::Complete() {
    // completing_ covers the time before done_ is set, so a Complete called from within OnComplete
    // returns here.
    if (isDone() || completing_) return;
    completing_ = true;
    try {
        OnComplete();
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
    progress_.store(1.0f, std::memory_order_relaxed);
    done_.store(true, std::memory_order_release);
    // Moved out first, as a handler may add a listener; with done_ already set, that one runs at
    // once.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers) {
        try {
            handler(*this);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    }
}

void AsyncOperation::CompleteAfterFrames(int frames) {
    if (frames <= 0) {
        Complete();
        return;
    }
    auto& impl = detail::RequireMainThread("AsyncOperation").Internals();
    impl.pendingOps.push_back({shared_from_this(), frames});
}

}  // namespace Engine
