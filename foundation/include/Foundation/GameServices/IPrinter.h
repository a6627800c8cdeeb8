#pragma once

#include <string_view>

#include "Foundation/GameServices/LogLevel.h"

namespace Foundation::GameServices {

// Where the framework's named loggers send their lines. May be called from any thread.
class IPrinter {
public:
    virtual ~IPrinter() = default;
    virtual void Println(std::string_view tag, std::string_view message, LogLevel level) = 0;
};

}  // namespace Foundation::GameServices
