#pragma once

#include <string_view>

#include "Foundation/GameServices/LogLevel.h"

namespace Foundation::GameServices {

// A named logger: writes the lines whose level is in its mask. Usable from any thread.
class ILogger {
public:
    virtual ~ILogger() = default;

    // The mask.
    virtual GameServices::LogLevel LogLevel() const = 0;
    virtual void Log(std::string_view message, GameServices::LogLevel level) = 0;

    // Lets a caller skip building a message that would be dropped.
    bool IsLoggable(GameServices::LogLevel level) const { return HasAnyLevel(LogLevel(), level); }
};

}  // namespace Foundation::GameServices
