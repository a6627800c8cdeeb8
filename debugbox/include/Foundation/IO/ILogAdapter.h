#pragma once

#include <string>
#include <string_view>

namespace Foundation::IO {

// One sink of the developer logger. (Writing a line comes with the system-log writer.)
class ILogAdapter {
public:
    virtual ~ILogAdapter() = default;
    virtual bool IsLoggable(int priority, std::string_view tag) const = 0;
    virtual std::string FormatTag(std::string_view tag) const = 0;
    virtual bool StacktraceRequired() const = 0;
    virtual bool ThreadInfoRequired() const = 0;
};

}  // namespace Foundation::IO
