/*
 * Passes a line to a fixed list of adapters, either on the caller's thread or, in async mode, as
 * an action posted to the shared dispatcher. The constructor works out once what the adapters
 * need, so thread info is gathered only if at least one of them requires it.
 */
#include "Foundation/IO/LoggerPrinter.h"

#include <optional>
#include <string>

#include "Foundation/IO/AsyncDispatcher.h"

namespace Foundation::IO {

namespace {
void Deliver(const LogAdapters& adapters, int priority, std::string_view tag, std::string_view message,
             const std::shared_ptr<const StackTrace>& stack, const ThreadInfo* thread) {
    for (const auto& adapter : adapters) {
        // An exception from an adapter leaves the loop, so the adapters behind it miss this line.
        if (adapter && adapter->IsLoggable(priority, tag)) adapter->Log(priority, tag, message, stack, thread);
    }
}
}  // namespace

// The list is copied into a shared const object, which lets a queued action keep the adapters
// alive after the printer is gone.
LoggerPrinter::LoggerPrinter(const LogAdapters& adapters, bool asyncMode)
    : adapters_(std::make_shared<const LogAdapters>(adapters)), asyncMode_(asyncMode) {
    for (const auto& adapter : *adapters_) {
        if (!adapter) continue;
        requiredStacktrace_ = requiredStacktrace_ || adapter->StacktraceRequired();
        requiredThreadInfo_ = requiredThreadInfo_ || adapter->ThreadInfoRequired();
    }
    if (asyncMode_) {
        AsyncDispatcher& dispatcher = AsyncDispatcher::Default();
        if (!dispatcher.IsPrepared()) dispatcher.Prepare();
    }
}

void LoggerPrinter::Printf(int priority, std::string_view tag, std::string_view message,
                           std::shared_ptr<const StackTrace> stackTrace) {
    if (priority < LoggableLevel() || adapters_->empty()) return;
    std::optional<ThreadInfo> thread;
    // Taken before the hand-off, because on the dispatcher's thread Current would describe that
    // thread instead of the caller.
    if (requiredThreadInfo_) thread = ThreadInfo::Current();
    if (!asyncMode_) {
        Deliver(*adapters_, priority, tag, message, stackTrace, thread ? &*thread : nullptr);
        return;
    }
    AsyncDispatcher::Default().Post(
        [adapters = adapters_, priority, tag = std::string(tag), message = std::string(message),
         stack = std::move(stackTrace), thread] {
            Deliver(*adapters, priority, tag, message, stack, thread ? &*thread : nullptr);
        });
}

}  // namespace Foundation::IO
