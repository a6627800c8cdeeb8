#include "Sorvex/Core/CoreLogger.h"

#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Core/Setting/CoreSetting.h"

namespace Sorvex::Core {

CoreLogger::CoreLogger()
    : mask_(Setting::CoreSetting::LoadSettings()->LogLevel),
      logger_(Foundation::GameServices::LogUtils::Provide(Tag, mask_)) {}

void CoreLogger::Log(std::string_view message, Foundation::GameServices::LogLevel level) {
    logger_->Log(message, level);
}

}  // namespace Sorvex::Core
