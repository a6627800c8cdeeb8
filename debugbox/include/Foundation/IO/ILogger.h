#pragma once

#include <span>
#include <string_view>

#include "Foundation/IO/IPrinter.h"
#include "Foundation/IO/LogMessage.h"
#include "Support/CompositeFormat.h"

namespace Foundation::IO {

// A logger object of the developer logger (not the framework's ILogger). With arguments the message
// is a .NET composite format ("{0}"); without, it is written as it stands.
class ILogger {
public:
    using Args = std::span<const Support::DotNet::FormatArg>;

    virtual ~ILogger() = default;
    virtual void D(std::string_view tag, LogMessage message, Args args = {}) = 0;
    virtual void I(std::string_view tag, LogMessage message, Args args = {}) = 0;
    virtual void E(std::string_view tag, LogMessage message, Args args = {}) = 0;
    virtual void W(std::string_view tag, LogMessage message, Args args = {}) = 0;

    template <class A, class... More>
    void D(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        if (Drops(3)) return;
        const Support::DotNet::FormatArg list[] = {a, more...};
        D(tag, message, Args(list));
    }
    template <class A, class... More>
    void I(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        if (Drops(4)) return;
        const Support::DotNet::FormatArg list[] = {a, more...};
        I(tag, message, Args(list));
    }
    template <class A, class... More>
    void E(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        if (Drops(6)) return;
        const Support::DotNet::FormatArg list[] = {a, more...};
        E(tag, message, Args(list));
    }
    template <class A, class... More>
    void W(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        if (Drops(5)) return;
        const Support::DotNet::FormatArg list[] = {a, more...};
        W(tag, message, Args(list));
    }

protected:
    // The printer whose level decides, when the implementation has one: a dropped line then costs one
    // load and builds no arguments.
    void SetLevelSource(const IPrinter* printer) noexcept { levelSource_ = printer; }

private:
    bool Drops(int priority) const noexcept {
        return levelSource_ != nullptr && priority < levelSource_->LoggableLevel();
    }
    const IPrinter* levelSource_ = nullptr;
};

}  // namespace Foundation::IO
