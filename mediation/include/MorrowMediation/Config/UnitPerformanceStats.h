#pragma once

#include <string>

#include "Engine/JsonUtility.h"

namespace MorrowMediation::Config {

// The server's statistics of one network unit; ecpm is the price the units are ordered by.
struct UnitPerformanceStats {
    float ecpm = 0;
    float biddingLoadTime = 0;
    bool biddingMonitorSuccess = false;
    float loadTime = 0;
    bool monitorSuccess = false;
    float returnECpm = 0;
    bool showSuccess = false;

    // "ecpm: {ecpm}", or every field as "name: value" while the ad monitor is on.
    std::string ToString() const;
};
SORVEX_SERIALIZABLE(UnitPerformanceStats, ecpm, biddingLoadTime, biddingMonitorSuccess, loadTime, monitorSuccess,
                    returnECpm, showSuccess)

}  // namespace MorrowMediation::Config
