#include "Foundation/Archive/ArchiveLog.h"

#include <mutex>

#include "Engine/Debug.h"

namespace Foundation::Archive {
namespace {

std::mutex sinkMutex;
ArchiveLog::Sink warningSink;

}  // namespace

void ArchiveLog::SetWarningSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    warningSink = std::move(sink);
}

void ArchiveLog::LogWarning(std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(sinkMutex);
        sink = warningSink;
    }
    // Called outside the lock, so a sink may log again or replace itself.
    if (sink) {
        sink(message);
    } else {
        Engine::Debug::LogWarning(message);
    }
}

}  // namespace Foundation::Archive
