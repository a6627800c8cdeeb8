#include "Sorvex/Core/Utils/TimeUtil.h"

#include "Engine/Clock.h"

namespace Sorvex::Core::Utils {

std::int64_t TimeUtil::TimeMilliseconds() {
    return MillisecondsFromTicks(Engine::Clock::UtcNowTicks());
}

std::int64_t TimeUtil::MillisecondsFromTicks(std::int64_t ticks) noexcept {
    // Integer arithmetic: a double of today's tick count cannot hold every tick exactly.
    constexpr std::int64_t perMs = Engine::Clock::TicksPerMillisecond;
    std::int64_t whole = ticks / perMs;
    std::int64_t rest = ticks % perMs;
    if (rest < 0) {  // floor, so the rest is always the positive fraction
        rest += perMs;
        whole -= 1;
    }
    constexpr std::int64_t half = perMs / 2;
    if (rest > half || (rest == half && (whole & 1) != 0)) return whole + 1;
    return whole;
}

}  // namespace Sorvex::Core::Utils
