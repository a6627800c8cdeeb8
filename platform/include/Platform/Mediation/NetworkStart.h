#pragma once

#include <cstdint>
#include <string>

namespace Platform::Mediation {

// What the native side receives to start one ad network's SDK.
struct NetworkStart {
    std::int32_t platformId = 0;
    std::string appKey;
    std::string androidVersionName;
    std::string iosVersionName;
    std::string extraArguments;
};

}  // namespace Platform::Mediation
