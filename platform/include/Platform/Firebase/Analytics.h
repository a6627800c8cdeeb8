#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Common/Journal.h"
#include "Platform/Firebase/Parameter.h"

namespace Platform::Firebase {

// Stand-in of Firebase Analytics. Every call is journaled with its arguments (parameters in order, each
// with its type). Names the real SDK refuses are journaled as refused instead: an event or parameter
// name must be 1-40 characters of letters, digits and '_', start with a letter and not start with
// "firebase_", "google_" or "ga_"; a user property name the same with at most 24 characters, its value
// at most 36. Any thread may call.
class Analytics {
public:
    // Journals "LogEvent" {name, parameters: [{name, type, value}...]}, or "LogEventRefused" {name,
    // reason}. Parameters with a refused name are dropped and listed under "droppedParameters".
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    // Journals "SetUserProperty" {name, value}, or "SetUserPropertyRefused" {name, reason}. An absent
    // value clears the property.
    static void SetUserProperty(std::string_view name, std::optional<std::string> value);

    // Whether the SDK would take the name; the reason when not.
    static std::optional<std::string> RefusalOfEventName(std::string_view name);
    static std::optional<std::string> RefusalOfUserProperty(std::string_view name, const std::optional<std::string>& value);

    // Counting only: calls are counted, nothing is built or journaled (for benchmarks).
    static void SetCountingOnly(bool countingOnly) noexcept;
    static std::size_t CountedCalls() noexcept;

    static Platform::Journal& Journal();
    // Empty journal, counting off. The engine runs it when it ends.
    static void Reset();
};

}  // namespace Platform::Firebase
