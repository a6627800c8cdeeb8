#pragma once

#include <cstdint>

namespace Engine {

// The UTC wall clock in 100-ns ticks since 1970-01-01. Virtual mode: the start value from the
// options plus every stepped dt plus GameEngine::AdvanceWallClock. Real mode (or no engine): the
// system clock. Any thread.
class Clock {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    static std::int64_t UtcNowTicks();
    // Milliseconds since 1970 with the sub-millisecond part kept.
    static double UtcNowMilliseconds();
};

}  // namespace Engine
