#pragma once

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>
#include <vector>

#include "Foundation/GameServices/PackageModuleSettings.h"
#include "Sorvex/RemoteConfig/Setting/ConfigValue.h"

namespace Sorvex::RemoteConfig::Setting {

// A .NET time span: 100-ns ticks.
using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Settings of the remote-configuration package. No generated provider supplies it: the store makes
// one with these defaults on first load (a host may register its own before start-up).
class RemoteConfigSetting final
    : public Foundation::GameServices::PackageModuleSettings<RemoteConfigSetting> {
public:
    // Start the Firebase service.
    bool FirebaseEnable = true;
    // Hours; passed to the fetch as its cache expiration.
    double CacheExpiration = 6;
    // Every request is answered by the Debug source.
    bool ForceUseLocalValue = false;
    // Local defaults, in order; a later key replaces an earlier one.
    std::vector<ConfigValue> ConfigList;

    // CacheExpiration hours as ticks (truncated toward zero). std::invalid_argument for NaN,
    // std::overflow_error beyond the range of a time span.
    TimeSpan CacheExpirationTimeSpan() const;

    std::string ToString() const override;
};

}  // namespace Sorvex::RemoteConfig::Setting
