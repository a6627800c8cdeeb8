#pragma once

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/Status.h"

namespace Foundation::GameServices {

// The line a package or a service writes when told to enter a status. Idle is refused with its
// warning; a value outside the four raises the argument-out-of-range error for "status".
struct StatusLine {
    const char* text;
    LogLevel level;
};

StatusLine StatusLineOf(Status status);

}  // namespace Foundation::GameServices
