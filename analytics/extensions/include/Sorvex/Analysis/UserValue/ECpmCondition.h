#pragma once

#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::UserValueEvent {

// The remote eCPM thresholds, per ad format and for every format.
struct ECpmCondition {
    std::vector<double> interstitial_ecpm_threshold;
    std::vector<double> rewarded_ecpm_threshold;
    std::vector<double> banner_ecpm_threshold;
    std::vector<double> ecpm_threshold;
};
SORVEX_SERIALIZABLE(ECpmCondition, interstitial_ecpm_threshold, rewarded_ecpm_threshold, banner_ecpm_threshold,
                    ecpm_threshold)

}  // namespace Sorvex::Extension::UserValueEvent
