#pragma once

#include <string>

#include "Vantor/Box/LogLevel.h"

namespace Vantor::Box {

// One captured line. The cache hands entries out as shared immutable references, so a trim never
// frees an entry a query result still holds.
struct LogEntry {
    LogLevel level = LogLevel::Debug;  // exactly one flag
    std::string tag;                   // empty for an engine line
    std::string datetime;              // local "HH:mm:ss.fff"
    std::string message;
    std::string stacktrace;
    bool debugLog = false;  // true: from the engine's log; false: from the developer logger
};

}  // namespace Vantor::Box
