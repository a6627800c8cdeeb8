#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Engine/LogType.h"
#include "Foundation/IO/StackTrace.h"
#include "Tasks/AtomicEvent.h"
#include "Vantor/Box/LogEntry.h"
#include "Vantor/Box/LogLevel.h"

namespace Vantor::Box {

// A search text the regular-expression engine refused; the message is its own.
class RegexParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

using LogEntryRef = std::shared_ptr<const LogEntry>;

// The debug box's record of log lines: engine lines (the console's main-thread log event) and lines
// of the developer logger's virtual console, oldest first, counted per level, optionally bounded.
// Any thread: one lock guards the list, the counts and the bound; DataChanged is raised after the
// lock is released, on the recording thread.
class LogCache {
public:
    static const std::vector<LogLevel>& AllLogLevels();

    static std::vector<LogEntryRef> LOGEntries();
    static std::size_t Count();
    // Entries recorded per level since the last Clear (a trim does not subtract); absent: none.
    static std::map<LogLevel, int> LogsCount();

    static bool IsEnable() noexcept;
    static void SetIsEnable(bool enable) noexcept;
    // 0 or less: no bound. Otherwise a push that finds at least this many entries first removes the
    // oldest ten (or all there are).
    static int MaxCacheSize() noexcept;
    static void SetMaxCacheSize(int size) noexcept;
    static bool IsEditor() noexcept;

    static Tasks::AtomicEvent<>& DataChanged();

    // Once per engine life: IsEnable = true, Stop, Start.
    static void Initialized();
    // Subscribes to the engine console's main-thread log event, at most once.
    static void Start();
    static void Stop();

    // An engine line; a kind outside the engine's five raises std::out_of_range naming "type".
    static void LogCallback(std::string_view message, std::string_view stackTrace, Engine::LogType kind);
    // A prepared entry.
    static void PushLog(LogEntryRef entry);
    // A developer-logger line: priority 2..7 (else std::out_of_range naming "priority", before
    // anything is trimmed); no stack trace: the calling thread's is captured.
    static void PushLog(int priority, std::string_view tag, std::string_view message,
                        const std::shared_ptr<const Foundation::IO::StackTrace>& stackTrace);

    // Fills `output` with the entries whose level is in `mask`, whose source flag is set and that the
    // search accepts: empty or blank accepts all; otherwise the tag or message contains it, or (regex
    // mode) the pattern matches one of them. An invalid pattern raises RegexParseError (regex mode
    // only) and leaves `output` empty.
    static void GetLogEntries(std::vector<LogEntryRef>& output, LogLevel mask, bool isRegex,
                              std::string_view search, bool virtualLog, bool debugLog);

    // Empties the list and the counts; IsEnable and MaxCacheSize stay; no DataChanged.
    static void Clear();

    static void ResetForTests() noexcept;
};

}  // namespace Vantor::Box
