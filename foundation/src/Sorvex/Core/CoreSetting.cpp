#include "Sorvex/Core/Setting/CoreSetting.h"

namespace Sorvex::Core::Setting {

std::string CoreSetting::ToString() const {
    return "LogLevel: " + Foundation::GameServices::ToString(LogLevel);
}

}  // namespace Sorvex::Core::Setting
