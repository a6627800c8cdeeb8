#pragma once

#include <functional>
#include <string_view>

namespace Foundation::IO::Dumps {

// (priority, tag, message).
using LogMessageHandler = std::function<void(int, std::string_view, std::string_view)>;

// A public hook raised for every line the system-log and virtual-console writers take.
class LogHandler {
public:
    // Any thread may set it; nothing in the system does.
    static void SetLogMessageReceived(LogMessageHandler handler);
    static void Call(int priority, std::string_view tag, std::string_view message);
    static void ResetForTests() noexcept;
};

}  // namespace Foundation::IO::Dumps
