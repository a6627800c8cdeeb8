#pragma once

#include <cstdint>

namespace Sorvex::RemoteConfig {

// Where values are asked from: the local table built from the settings, or Firebase Remote Config.
enum class RemoteSource : std::int32_t { Debug = 0, Firebase = 1 };

// "Debug" / "Firebase" (a value outside the two as its number).
const char* ToString(RemoteSource source) noexcept;

}  // namespace Sorvex::RemoteConfig
