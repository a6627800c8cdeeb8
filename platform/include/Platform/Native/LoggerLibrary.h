#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Common/Journal.h"

extern "C" {
// The phone's system-log writer: priority 2 (verbose) to 7 (assert), tag and message as
// NUL-terminated UTF-8. Returns nothing.
typedef void (*SorvexAndroidPrintln)(std::int32_t priority, const char* tag, const char* message);

// Entry "_android_println" of the native "logger" library.
void logger__android_println(std::int32_t priority, const char* tag, const char* message);
}

namespace Platform::Native {

using AndroidPrintln = SorvexAndroidPrintln;

// One line the writer received.
struct LoggerLine {
    int priority = 0;
    std::string tag;
    std::string message;
    friend bool operator==(const LoggerLine&, const LoggerLine&) = default;
};

// Stand-in of the native "logger" library. Every line is journaled (service "logger", call
// "_android_println") and so reaches outbox/logger.jsonl in the demo. Any thread may write.
class LoggerLibrary {
public:
    static constexpr const char* EntryName = "_android_println";

    // What a dynamic loader gives for an entry of the library: the writer for "_android_println",
    // null for any other name or while a test has made the entry missing.
    static AndroidPrintln Resolve(std::string_view entry) noexcept;
    // How often Resolve was asked since the last reset.
    static int ResolveCalls() noexcept;
    static void SetEntryMissing(bool missing) noexcept;

    // Whether every line is also printed to stdout as the system log shows it ("W/tag: message").
    // nullopt (the default): while the engine echoes its console (the demo).
    static void SetEcho(std::optional<bool> echo) noexcept;

    static std::vector<LoggerLine> Lines();
    static Platform::Journal& Journal();

    // Clears the lines, the journal, the missing entry and the echo. The engine runs it when it ends.
    static void Reset() noexcept;
};

}  // namespace Platform::Native
