#pragma once

#include <cstdint>

namespace MorrowMediation::Monitor {

// What the ad monitor does in a debug package: nothing, placeholder ads from the local templates, or
// real ads under the monitor configuration.
enum class AdMonitorMode : std::int32_t { None = 0, TemplateAd = 1, NormalAd = 2 };

}  // namespace MorrowMediation::Monitor
