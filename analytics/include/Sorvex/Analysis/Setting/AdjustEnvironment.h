/*
 * Names the two Adjust environments with fixed numbers and a text form.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Sorvex::Analysis::Setting {

enum class AdjustEnvironment : std::int32_t { Sandbox = 0, Production = 1 };

std::string ToString(AdjustEnvironment environment);

}  // namespace Sorvex::Analysis::Setting
