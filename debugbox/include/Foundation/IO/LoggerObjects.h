#pragma once

#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "Foundation/IO/IPrinter.h"
#include "Foundation/IO/LogMessage.h"
#include "Support/CompositeFormat.h"

namespace Foundation::IO {

// The default printer of the developer logger and the common path of every line.
class LoggerObjects {
public:
    // The installed printer, else the fallback printer (made on first use, once, whichever thread asks
    // first). Never null; a printer handed out stays alive for the life of the process.
    static IPrinter* Default();
    // Makes `printer` the installed one; null clears it, so Default falls back again.
    static void InstallDefault(std::shared_ptr<IPrinter> printer);
    static std::shared_ptr<IPrinter> Installed();
    static void SetDefaultLogLevel(int level);

    // Drops the line when the printer is null or the priority is below its level (before any
    // formatting); with args the message is a composite format; an exception appends a line break and
    // its text; a null message raises "object checked is null."; the stack is captured here when the
    // printer asks for it.
    static void Echo(IPrinter* printer, int priority, std::string_view tag, LogMessage message,
                     std::exception_ptr exception, std::span<const Support::DotNet::FormatArg> args);

    // The fallback: a synchronous LoggerPrinter over one VirtualConsoleAdapter("EngineLog"), level 2.
    static std::shared_ptr<IPrinter> DefaultGenerator();

    // The engine runs inside its editor (read when the logger's state is set up for an engine).
    static bool InEditor();

    static void ResetForTests() noexcept;
};

}  // namespace Foundation::IO
