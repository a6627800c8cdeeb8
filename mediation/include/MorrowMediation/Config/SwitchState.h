#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Config {

// The reading of the configuration's "adx_switch".
enum class SwitchState : std::int32_t { ON = 0, OFF = 1, NONE = 2 };

// "ON", "OFF", "NONE".
std::string ToString(SwitchState state);

}  // namespace MorrowMediation::Config
