#include "Foundation/GameServices/Logger.h"

#include "Foundation/GameServices/LogUtils.h"

namespace Foundation::GameServices {

void Logger::Log(std::string_view message, GameServices::LogLevel level) {
    if (!HasAnyLevel(mask_, level)) return;
    LogUtils::Log(tag_, message, level);
}

}  // namespace Foundation::GameServices
