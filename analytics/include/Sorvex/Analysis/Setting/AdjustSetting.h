/*
 * Holds the Adjust service's record, whose validity rests on the app token alone.
 */
#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PackageServiceSettings.h"
#include "Sorvex/Analysis/Setting/AdjustEnvironment.h"
#include "Sorvex/Analysis/Setting/AdjustLogLevel.h"

namespace Sorvex::Analysis::Setting {

struct AdjustSetting : Foundation::GameServices::PackageServiceSettings<AdjustSetting> {
    // Absent by default, so a fresh record is not valid until a token is set.
    std::optional<std::string> AppToken;
    Foundation::GameServices::LogLevel LogLevel = Foundation::GameServices::LogLevel::All;
    // The Setting:: qualifier is needed because the member shares its type's name.
    Setting::AdjustLogLevel AdjustLogLevel = Setting::AdjustLogLevel::Verbose;
    // Production must be chosen explicitly.
    Setting::AdjustEnvironment AdjustEnvironment = Setting::AdjustEnvironment::Sandbox;

    // The app token is not blank.
    bool IsValid() const override;
    // The app token is shown masked.
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
