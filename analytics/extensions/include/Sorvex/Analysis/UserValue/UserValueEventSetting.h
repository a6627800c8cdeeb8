/*
 * Default keys for three rule-driven revenue stores, each with a remote key, a record path and a
 * conditions path, and for eCPM, which has no conditions path because its thresholds are not
 * serialized.
 */
#pragma once

#include <string>

#include "Foundation/GameServices/PackageModuleSettings.h"

namespace Sorvex::Extension::UserValueEvent::Setting {

// Remote keys and storage keys of the user value extension's three stores and its eCPM record.
class UserValueEventSetting final
    : public Foundation::GameServices::PackageModuleSettings<UserValueEventSetting> {
public:
    std::string RemoteConfigKey = "user_value_event_config";
    // Running totals and unreported firings persist here, so changing the value leaves existing
    // progress behind.
    std::string UserValueRecordStoragePath = "UserValueRecord";
    std::string UserValueConditionsStoragePath = "UserValueConditions";
    std::string IAPRemoteConfigKey = "user_value_iap_config";
    std::string IAPRecordStoragePath = "S_Storage_IAPRecord";
    std::string IAPConditionsStoragePath = "S_Storage_IAPConditions";
    std::string MixRemoteConfigKey = "user_value_iaap_config";
    std::string MixRecordStoragePath = "S_Storage_MixRecord";
    std::string MixConditionsStoragePath = "S_Storage_MixConditions";
    std::string ECpmRemoteConfigKey = "ecpm_event_config";
    // Keeps the thresholds already reported; under another key they could be reported again.
    std::string ECpmRecordStoragePath = "S_Storage_ECpmRecord";
};

}  // namespace Sorvex::Extension::UserValueEvent::Setting
