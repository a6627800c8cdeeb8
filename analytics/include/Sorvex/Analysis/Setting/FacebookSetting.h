#pragma once

#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PackageServiceSettings.h"

namespace Sorvex::Analysis::Setting {

// The Facebook service's record; the application ids and client token live in the SDK's own settings.
struct FacebookSetting : Foundation::GameServices::PackageServiceSettings<FacebookSetting> {
    Foundation::GameServices::LogLevel LogLevel = Foundation::GameServices::LogLevel::All;

    // The client token is shown masked.
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
