#pragma once

#include <cstdint>
#include <deque>

namespace Engine {

// The engine's random generator. Seeded (a fixed seed per engine unless InitState changes it), so a
// session replays; tests may script the next draws. Any thread.
class Random {
public:
    // An integer with min <= r < max; min itself when max <= min. A scripted draw is taken first (as it
    // stands: the script is the test's answer).
    static std::int32_t Range(std::int32_t min, std::int32_t max);

    // Restarts the generator from this seed.
    static void InitState(std::uint32_t seed);

    // The next Range calls answer these values, in order, before the generator is asked again.
    static void Script(std::deque<std::int32_t> draws);
    // Scripted draws not yet taken.
    static std::size_t ScriptedLeft();

    // The seed of each new engine.
    static constexpr std::uint32_t DefaultSeed = 20240101u;
};

}  // namespace Engine
