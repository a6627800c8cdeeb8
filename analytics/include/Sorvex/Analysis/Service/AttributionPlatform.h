#pragma once

#include <cstdint>

namespace Sorvex::Analysis::Service {

// An attribution platform; the value is also its campaign priority (higher wins).
enum class AttributionPlatform : std::int32_t { AppsFlyer = 1, Adjust = 2, Firebase = 3, Facebook = 4 };

// "AppsFlyer", "Adjust", "Firebase", "Facebook"; "Unknown" for any other value.
const char* ToString(AttributionPlatform platform) noexcept;

// Where a reported campaign comes from.
enum class CampaignState : std::int32_t { Cached = 0, SdkReturned = 1 };

}  // namespace Sorvex::Analysis::Service
