/*
 * Orders Adjust's log levels from most verbose to silent; numbering starts at 1, not 0.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Sorvex::Analysis::Setting {

enum class AdjustLogLevel : std::int32_t { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

std::string ToString(AdjustLogLevel level);

}  // namespace Sorvex::Analysis::Setting
