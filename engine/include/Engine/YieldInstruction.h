#pragma once

#include <functional>
#include <utility>

namespace Engine {

// The waits a routine can yield. Each is a plain value; the engine's scheduler interprets it.

// Waits until the next frame (same as yielding nullptr).
struct NextFrame {};

// Waits this many seconds of game time (scaled by Time::timeScale); at least one frame.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) noexcept : seconds(s) {}
    double seconds;
};

// Waits this many seconds of unscaled real time; at least one frame.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) noexcept : seconds(s) {}
    double seconds;
};

// Polled at once when yielded, then once per frame, until the predicate is true.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// Polled at once when yielded, then once per frame, while the predicate is true.
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// A wait of one's own: polled like WaitUntil; the routine goes on once keepWaiting() is false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

}  // namespace Engine
