#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Sorvex/Analysis/Setting/TickType.h"

namespace Sorvex::Analysis::Setting {

// A periodic report window: the event Key may be sent for Duration hours from the TickType's start.
struct ConfigKeyValue {
    std::optional<std::string> Key;
    Setting::TickType TickType = Setting::TickType::FirstOpenTime;
    std::int64_t Duration = 0;

    // "Key：e Util FirstSendTime 24 hours." (full-width colon).
    std::string ToString() const;
};

}  // namespace Sorvex::Analysis::Setting
