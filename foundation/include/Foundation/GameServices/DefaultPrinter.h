#pragma once

#include <string_view>

#include "Foundation/GameServices/LogLevel.h"

namespace Foundation::GameServices {

// Writes to the engine's console: Error or Fatal as an error line, else Warn as a warning, else a
// plain line. The line is the tag, a blank and the message.
class DefaultPrinter {
public:
    // An empty tag or message writes nothing.
    static void Println(std::string_view tag, std::string_view message, LogLevel level);
};

}  // namespace Foundation::GameServices
