#pragma once

#include <string_view>

namespace Foundation::IO {

// The phone's system-log writer: the "_android_println" entry of the native "logger" library, looked
// up on the first call and kept. Any thread, several at once. When the entry is missing, lines are
// dropped with one console warning (the line hook still runs).
class LogCat {
public:
    // Writes the line, then raises the line hook (LogHandler::Call).
    static void Println(int priority, std::string_view tag, std::string_view message);
    // The native call alone: both texts passed NUL-terminated, the priority unchanged.
    static void _android_println(int priority, std::string_view tag, std::string_view message);

    static void ResetForTests() noexcept;
};

}  // namespace Foundation::IO
