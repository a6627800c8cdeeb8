#pragma once

#include <cstdint>

#include "Support/FlagOperators.h"

namespace Vantor::Box {

// Levels of the debug box's log cache, one bit each (not the framework's LogLevel).
enum class LogLevel : std::int32_t {
    Verbose = 1,
    Debug = 2,
    Info = 4,
    Warning = 8,
    Error = 16,
    Assert = 32,
};

SORVEX_FLAG_OPERATORS(LogLevel)

inline constexpr LogLevel AllLevels = static_cast<LogLevel>(63);

}  // namespace Vantor::Box
