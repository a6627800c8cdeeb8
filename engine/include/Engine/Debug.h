#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "Engine/LogType.h"

namespace Engine {

// Writes to the current engine's console; without an engine the line goes to stderr. Any thread.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // The line's text is the exception's what(); a non-standard exception gives "Unknown exception".
    static void LogException(std::exception_ptr error);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view text);
    // A line of that kind the caller built already: it moves into the console, uncopied.
    static void Write(LogType kind, std::string text);
};

}  // namespace Engine
