#pragma once

#include <cstdint>

namespace MorrowMediation::Core {

// Milliseconds since 1970-01-01 00:00:00 UTC: the time base of the engine's timestamps. Read from the
// engine's wall clock, rounded to the nearest integer, halves to the even neighbour.
class EpochTime {
public:
    static std::int64_t NowMillis();
    static std::int64_t NowSeconds();
    // A UTC time in 100-ns ticks since the epoch (the engine clock's unit), in milliseconds.
    static std::int64_t ToEpochMs(std::int64_t utcTicks);
};

}  // namespace MorrowMediation::Core
