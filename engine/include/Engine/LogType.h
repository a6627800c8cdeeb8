#pragma once

namespace Engine {

// Kind of a console line; the numbers are the engine's own.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

constexpr const char* ToString(LogType type) noexcept {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

}  // namespace Engine
