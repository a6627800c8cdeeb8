/*
 * Adds a log level and optional campaign strings to its settings base, with a text form.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PackageServiceSettings.h"

namespace Sorvex::Analysis::Setting {

struct FirebaseSetting : Foundation::GameServices::PackageServiceSettings<FirebaseSetting> {
    // The type is spelled in full because the member has the same name.
    Foundation::GameServices::LogLevel LogLevel = Foundation::GameServices::LogLevel::All;
    std::optional<std::vector<std::string>> extraCampaigns;

    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
