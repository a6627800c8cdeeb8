#pragma once

#include "Sorvex/Analysis/UserValue/MinuteTimer.h"

namespace Sorvex::Extension::UserValueEvent {

// The user value extension's minute tick, on its own hidden object made at first use.
class UserValueEventTimer final : public MinuteTimer {
public:
    static UserValueEventTimer& Instance();
};

}  // namespace Sorvex::Extension::UserValueEvent
