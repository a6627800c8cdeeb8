#pragma once

#include <cstdint>
#include <string>

namespace Sorvex::Analysis::Setting {

// Where a periodic report window starts.
enum class TickType : std::int32_t { FirstOpenTime = 0, FirstInstallTime = 1, LastUpdateTime = 2, FirstSendTime = 3 };

// The member name; a value outside the four as its number.
std::string ToString(TickType type);

}  // namespace Sorvex::Analysis::Setting
