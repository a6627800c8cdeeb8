#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PackageServiceSettings.h"

namespace Sorvex::Analysis::Setting {

struct AppsFlyerSetting : Foundation::GameServices::PackageServiceSettings<AppsFlyerSetting> {
    Foundation::GameServices::LogLevel LogLevel = Foundation::GameServices::LogLevel::None;
    std::optional<std::string> DevKey;
    std::optional<std::string> AppId;

    // A developer key is set (and on the iPhone an app id too).
    bool IsValid() const override;
    // The developer key is shown masked; an absent key or id shows "未配置".
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
