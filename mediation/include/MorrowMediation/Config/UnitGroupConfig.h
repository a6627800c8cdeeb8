#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Config/NetworkPlacement.h"
#include "MorrowMediation/Core/StrategyFactory.h"

namespace MorrowMediation::Config {

// One placement of the configuration with its network units, in configured order. A value: copied,
// never shared. The all-default group stands for "none".
class UnitGroupConfig {
public:
    std::string app_placement_id;
    std::string ad_style;
    std::vector<NetworkPlacement> ad;
    std::int32_t concurrent = 0;
    std::int32_t timeout = 0;
    std::string conf_id;

    const std::string& PlacementId() const noexcept { return app_placement_id; }
    // "2" Banner, "1" Interstitial, "3" Reward (exact text); anything else UnKnown.
    Api::AdFormat AdFormat() const noexcept;
    const std::vector<NetworkPlacement>& Networks() const noexcept { return ad; }
    std::vector<NetworkPlacement>& Networks() noexcept { return ad; }
    Core::ConcurrencyKind Kind() const noexcept { return static_cast<Core::ConcurrencyKind>(concurrent); }
    std::int32_t Timeout() const noexcept { return timeout; }
    const std::string& ConfId() const noexcept { return conf_id; }
    // A copy with that unit list and every other field kept.
    UnitGroupConfig WithNetworks(std::vector<NetworkPlacement> networks) const;
    // All fields at their defaults.
    bool IsEmpty() const noexcept;
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(UnitGroupConfig, app_placement_id, ad_style, ad, concurrent, timeout, conf_id)

}  // namespace MorrowMediation::Config
