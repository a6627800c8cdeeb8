#pragma once

#include <cstdint>

namespace Sorvex::RemoteConfig::Setting {

// Which of a local default's four fields holds its value.
enum class ValueType : std::int32_t { String = 0, Long = 1, Double = 2, Bool = 3 };

}  // namespace Sorvex::RemoteConfig::Setting
