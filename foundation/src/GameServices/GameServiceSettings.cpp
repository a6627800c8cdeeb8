#include "Foundation/GameServices/GameServiceSettings.h"

namespace Foundation::GameServices {

std::string GameServiceSettings::ToString() const {
    return "LogLevel: " + GameServices::ToString(LogLevel);
}

}  // namespace Foundation::GameServices
