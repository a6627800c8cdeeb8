#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Foundation/IO/INewBuilder.h"
#include "Foundation/IO/IPrinter.h"

namespace Foundation::IO {

// Hands each line to its adapters in order: on the caller's thread, or (asynchronous mode) through
// the one "Logger-Thread" queue of AsyncDispatcher, which keeps posting order across all printers.
class LoggerPrinter final : public IPrinter {
public:
    LoggerPrinter(const LogAdapters& adapters, bool asyncMode);

    void Printf(int priority, std::string_view tag, std::string_view message,
                std::shared_ptr<const StackTrace> stackTrace) override;
    void SetLogPriority(int priority) noexcept { SetLoggableLevel(priority); }
    bool RequiredStacktrace() const noexcept override { return requiredStacktrace_; }

    bool IsAsyncMode() const noexcept { return asyncMode_; }
    bool RequiredThreadInfo() const noexcept { return requiredThreadInfo_; }
    const LogAdapters& Adapters() const noexcept { return *adapters_; }

private:
    // Shared with the posted lines, so a line in the queue keeps its adapters alive.
    std::shared_ptr<const LogAdapters> adapters_;
    bool requiredThreadInfo_ = false;
    bool asyncMode_ = false;
    bool requiredStacktrace_ = false;
};

}  // namespace Foundation::IO
