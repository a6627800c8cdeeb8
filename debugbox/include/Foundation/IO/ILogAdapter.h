#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/IO/StackTrace.h"
#include "Foundation/IO/ThreadInfo.h"

namespace Foundation::IO {

// One sink of the developer logger. Log may run on any thread, several at once, or on the
// "Logger-Thread" of an asynchronous printer.
class ILogAdapter {
public:
    virtual ~ILogAdapter() = default;
    virtual bool IsLoggable(int priority, std::string_view tag) const = 0;
    // stackTrace and thread are null unless the adapter asked for them.
    virtual void Log(int priority, std::string_view tag, std::string_view message,
                     const std::shared_ptr<const StackTrace>& stackTrace, const ThreadInfo* thread) = 0;
    virtual bool StacktraceRequired() const = 0;
    virtual bool ThreadInfoRequired() const = 0;
    // The tag under which the adapter files a line.
    virtual std::string FormatTag(std::string_view tag) const = 0;
};

}  // namespace Foundation::IO
