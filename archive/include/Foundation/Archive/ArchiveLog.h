#pragma once

#include <functional>
#include <string_view>

namespace Foundation::Archive {

// Where the archive code sends its warnings. Parsing runs on worker threads, so the sink may be
// called from any thread; setting it is thread-safe. Without a sink, warnings go to the engine's console as
// warnings (Engine::Debug::LogWarning).
class ArchiveLog {
public:
    using Sink = std::function<void(std::string_view message)>;

    ArchiveLog() = delete;

    // An empty sink restores the default.
    static void SetWarningSink(Sink sink);
    static void LogWarning(std::string_view message);
};

}  // namespace Foundation::Archive
