#pragma once

#include <string>

#include "Foundation/GameServices/PackageModuleSettings.h"

namespace Sorvex::Extension::CoreEvent::Setting {

class CoreEventSetting final : public Foundation::GameServices::PackageModuleSettings<CoreEventSetting> {
public:
    std::string RemoteConfigKey = "core_event_config";
    std::string CoreEventRecordStoragePath = "CoreEventRecord";
    std::string CoreEventConditionsStoragePath = "CoreEventConditions";

    // The base text, then "\n RemoteConfigKey: ..." and both paths.
    std::string ToString() const override;
};

}  // namespace Sorvex::Extension::CoreEvent::Setting
