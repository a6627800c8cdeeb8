#pragma once

#include <cstdint>
#include <string>

namespace Platform::Mediation {

// The package and device facts the native side's application information reports.
struct NativeAppInfo {
    std::string osName = "Android";
    std::int32_t osVersion = 33;
    std::int32_t versionCode = 1;
    std::string brand = "Sorvex";
    std::string model;          // empty: the engine's device model
    std::string userId;         // empty: the engine's device identifier
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    std::int64_t firstInstallTime = 0;  // 0: the engine's start time
    std::int64_t lastUpdateTime = 0;    // 0: the engine's start time
};

}  // namespace Platform::Mediation
