#pragma once

#include <string_view>

#include "Engine/Color.h"
#include "Vantor/Box/LogLevel.h"

namespace Vantor::Box {

// The mark and colour of one level; anything but exactly one level raises std::out_of_range naming
// "level".
class LogLevelExtension {
public:
    static std::string_view Mark(LogLevel level);
    static Engine::Color Color(LogLevel level);
};

}  // namespace Vantor::Box
