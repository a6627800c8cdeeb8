#pragma once

#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/SerializableSettings.h"

namespace Sorvex::Core::Setting {

// Settings of the Sorvex core: the core logger's mask and the Firebase dependency check.
class CoreSetting final : public Foundation::GameServices::SerializableSettings<CoreSetting> {
public:
    Foundation::GameServices::LogLevel LogLevel = static_cast<Foundation::GameServices::LogLevel>(-2);
    bool CheckDependencies = true;

    // "LogLevel: " + the mask's text.
    std::string ToString() const override;
};

}  // namespace Sorvex::Core::Setting
