#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::UserValueEvent {

// The thresholds of one key and those already reported (once per installation).
struct ECpmThresholdInfo {
    std::string key;
    // The reported thresholds as kept in the file.
    std::vector<double> acedRevenues;
    // This start's thresholds from the remote value (not kept); absent until applied.
    std::optional<std::vector<double>> thresholds;
    // The reported thresholds (kept through acedRevenues).
    std::set<double> reported;
};
SORVEX_SERIALIZABLE(ECpmThresholdInfo, key, acedRevenues)

struct ECpmRecord {
    ECpmThresholdInfo interstitialInfo{"interstitial_ecpm"};
    ECpmThresholdInfo rewardedInfo{"rewarded_ecpm"};
    ECpmThresholdInfo bannerInfo{"banner_ecpm"};
    ECpmThresholdInfo eCpmInfo{"ecpm"};
};
SORVEX_SERIALIZABLE(ECpmRecord, interstitialInfo, rewardedInfo, bannerInfo, eCpmInfo)

}  // namespace Sorvex::Extension::UserValueEvent
