#pragma once

#include <cstdint>
#include <string>

#include "Support/FlagOperators.h"

namespace Foundation::GameServices {

// Level flags of the framework's loggers. A logger's mask is any combination; a line is written when
// its level shares a bit with the mask. Masks met in practice: -2 (all but Debug), 30, 12 and -1.
enum class LogLevel : std::int32_t {
    None = 0,
    Debug = 1,
    Info = 2,
    Warn = 4,
    Error = 8,
    Fatal = 16,
    All = -1,
};

SORVEX_FLAG_OPERATORS(LogLevel)

// Whether a line of `level` passes `mask`.
constexpr bool HasAnyLevel(LogLevel mask, LogLevel level) noexcept {
    return (static_cast<std::int32_t>(mask) & static_cast<std::int32_t>(level)) != 0;
}

// The flags' text as .NET writes a flags enum: "None", "All", "Info, Warn, Error, Fatal"; a value with
// bits outside the named ones (such as -2) is written as its number.
std::string ToString(LogLevel level);

}  // namespace Foundation::GameServices
