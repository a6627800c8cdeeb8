#pragma once

#include <string>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Sorvex::Analysis::detail {

// The service lines of the platform loggers: the prefix followed directly by the text.
inline void LogPrefixed(Foundation::GameServices::ILogger& logger, std::string_view prefix, std::string_view text,
                        Foundation::GameServices::LogLevel level) {
    if (!logger.IsLoggable(level)) return;
    std::string line(prefix);
    line += text;
    logger.Log(line, level);
}

}  // namespace Sorvex::Analysis::detail
