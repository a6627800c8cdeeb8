#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "Foundation/IO/LogBuilder.h"
#include "Foundation/IO/LogMessage.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Support/CompositeFormat.h"

namespace Foundation::IO {

// The developer logger's static entry, on the Android priority scale: V 2, D 3, I 4, W 5, E 6, Wtf 7.
// Lines go to the default printer (LoggerObjects::Default). With arguments the message is a .NET
// composite format; without, braces stand as they are. Any thread.
//
// Its first use in an engine's life installs the runtime environment and registers the
// "-virtualLog" command receiver.
class Log {
public:
    using Args = std::span<const Support::DotNet::FormatArg>;

    static void V(std::string_view tag, LogMessage message, Args args = {}) { Write(2, tag, message, args); }
    static void D(std::string_view tag, LogMessage message, Args args = {}) { Write(3, tag, message, args); }
    static void I(std::string_view tag, LogMessage message, Args args = {}) { Write(4, tag, message, args); }
    static void W(std::string_view tag, LogMessage message, Args args = {}) { Write(5, tag, message, args); }
    static void E(std::string_view tag, LogMessage message, Args args = {}) { Write(6, tag, message, args); }
    static void Wtf(std::string_view tag, LogMessage message, Args args = {}) { Write(7, tag, message, args); }

    template <class A, class... More>
    static void V(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(2, tag, message, a, more...);
    }
    template <class A, class... More>
    static void D(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(3, tag, message, a, more...);
    }
    template <class A, class... More>
    static void I(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(4, tag, message, a, more...);
    }
    template <class A, class... More>
    static void W(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(5, tag, message, a, more...);
    }
    template <class A, class... More>
    static void E(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(6, tag, message, a, more...);
    }
    template <class A, class... More>
    static void Wtf(std::string_view tag, LogMessage message, const A& a, const More&... more) {
        WriteWith(7, tag, message, a, more...);
    }

    // Sets LoggableLevel of the current default printer (the fallback one when none is installed).
    static void SetDefaultLogLevel(int level);
    static std::shared_ptr<LogBuilder> Builder(LogBuilder::AdapterFactory factory);

    // The static set-up: runs once per engine life before the first line.
    static void EnsureSetUp();
    static void ResetForTests() noexcept;

private:
    static void Write(int priority, std::string_view tag, LogMessage message, Args args);
    // The default printer when it takes this priority, else null (nothing formatted, nothing built).
    static IPrinter* Target(int priority);
    template <class... A>
    static void WriteWith(int priority, std::string_view tag, LogMessage message, const A&... args) {
        IPrinter* printer = Target(priority);
        if (printer == nullptr) return;
        const Support::DotNet::FormatArg list[] = {args...};
        LoggerObjects::Echo(printer, priority, tag, message, nullptr, Args(list));
    }
};

}  // namespace Foundation::IO
