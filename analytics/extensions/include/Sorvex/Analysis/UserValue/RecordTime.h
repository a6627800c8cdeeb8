#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Sorvex::Extension {

// The start time of a record set: UTC 100-ns ticks since 1970, kept in files as the invariant
// culture's general date and time text ("MM/dd/yyyy HH:mm:ss", whole seconds).
struct RecordTime {
    static std::int64_t NowTicks();
    static std::string Format(std::int64_t ticks);
    // "M/d/yyyy H:mm:ss" (one or two digits, seconds and the time optional, an AM/PM designator
    // allowed); nullopt for anything else.
    static std::optional<std::int64_t> Parse(std::string_view text);
    // Hours (fractional) from the start to now.
    static double HoursSince(std::int64_t startTicks);
};

}  // namespace Sorvex::Extension
