#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/GameServices/PackageModuleSettings.h"
#include "Sorvex/Analysis/Setting/AdjustSetting.h"
#include "Sorvex/Analysis/Setting/AppsFlyerSetting.h"
#include "Sorvex/Analysis/Setting/ConfigKeyValue.h"
#include "Sorvex/Analysis/Setting/FacebookSetting.h"
#include "Sorvex/Analysis/Setting/FirebaseSetting.h"
#include "Sorvex/Analysis/Setting/PrivacySetting.h"

namespace Sorvex::Analysis::Setting {

// The settings of the analysis package and its neighbours (privacy, the analytics and attribution
// services, the periodic report windows). The records are shared objects and may be absent.
class AnalysisSetting final : public Foundation::GameServices::PackageModuleSettings<AnalysisSetting> {
public:
    std::shared_ptr<Setting::PrivacySetting> PrivacySetting = std::make_shared<Setting::PrivacySetting>();
    std::shared_ptr<Setting::FirebaseSetting> FirebaseSetting = std::make_shared<Setting::FirebaseSetting>();
    std::shared_ptr<Setting::FacebookSetting> FacebookSetting = std::make_shared<Setting::FacebookSetting>();
    std::shared_ptr<Setting::AdjustSetting> AdjustSetting = std::make_shared<Setting::AdjustSetting>();
    std::shared_ptr<Setting::AppsFlyerSetting> AppsFlyerSetting = std::make_shared<Setting::AppsFlyerSetting>();
    std::optional<std::vector<ConfigKeyValue>> PeriodicReportConfiguration = std::vector<ConfigKeyValue>{};

    // False (with the console error "Facebook SDK has invalidate appId.") for an empty, absent or "0"
    // Facebook application id; else whether the Adjust and AppsFlyer records exist and are valid.
    bool IsValid() const override;
    std::string ToString() const override;
};

// How secrets appear in the text forms: the first two characters and "****" (empty stays empty).
std::string MaskSecret(std::string_view secret);

}  // namespace Sorvex::Analysis::Setting
