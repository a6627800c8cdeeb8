#pragma once

#include <cstdint>

namespace Sorvex::Core::Utils {

// The one clock of event timestamps and stored times.
class TimeUtil {
public:
    // Milliseconds from 1970-01-01 00:00:00 UTC to the engine's current UTC time, rounded to the
    // nearest millisecond (an exact half goes to the even neighbour), not truncated.
    static std::int64_t TimeMilliseconds();

    // The same rounding of a count of 100-ns ticks since 1970.
    static std::int64_t MillisecondsFromTicks(std::int64_t ticks) noexcept;
};

}  // namespace Sorvex::Core::Utils
