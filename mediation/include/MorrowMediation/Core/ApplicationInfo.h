#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

// The package and device facts of the native client factory's application information, in the order
// the native side hands them over.
struct ApplicationInfo {
    std::string OsName;
    std::int32_t OsVersion = 0;
    std::int32_t VersionCode = 0;
    std::string Brand;
    std::string Model;
    std::string UserId;
    std::string AdvertisingId;
    // Milliseconds since 1970-01-01 UTC.
    std::int64_t FirstInstallTime = 0;
    std::int64_t LastUpdateTime = 0;
};

}  // namespace MorrowMediation::Core
