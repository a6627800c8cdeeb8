/*
 * Advances coroutine-backed routines one step at a time and reports their state, treating an empty
 * handle as finished.
 */
#include "Engine/Routine.h"

#include <stdexcept>

#include "World.h"

namespace Engine {

namespace {
// Current() returns a reference, so an empty routine needs a value that outlives the call.
const YieldValue kNoValue;
}

bool Routine::MoveNext() {
    if (!frame_) return false;
    auto frame = frame_;  // the routine's body may drop the last other copy
    auto& handle = frame->handle;
    if (handle.done()) return false;
    if (frame->running) throw std::logic_error("The routine is already running.");
    frame->running = true;
    handle.resume();
    frame->running = false;
    // The error is cleared before it is rethrown, so it is reported once; a later MoveNext() on
    // the finished routine returns false.
    if (auto error = handle.promise().error) {
        handle.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle.done();
}

const YieldValue& Routine::Current() const noexcept {
    return frame_ ? frame_->handle.promise().current : kNoValue;
}

bool Routine::IsDone() const noexcept {
    return !frame_ || frame_->handle.done();
}

void Routine::OnFailure(std::function<void(std::exception_ptr)> handler) {
    if (frame_) frame_->onFailure = std::move(handler);
}

bool Routine::IsRunning() const noexcept {
    return frame_ && frame_->running;
}

bool Coroutine::IsDone() const noexcept {
    return !state_ || state_->done;
}

YieldValue Coroutine::Current() const {
    if (!state_) return YieldValue();
    // Once the root routine is gone, the value comes from last.
    return state_->root ? state_->root.Current() : state_->last;
}

}  // namespace Engine
