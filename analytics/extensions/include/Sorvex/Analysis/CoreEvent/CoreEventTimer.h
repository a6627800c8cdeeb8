#pragma once

#include "Sorvex/Analysis/UserValue/MinuteTimer.h"

namespace Sorvex::Extension::CoreEvent {

// The core event extension's minute tick, on its own hidden object made at first use.
class CoreEventTimer final : public MinuteTimer {
public:
    static CoreEventTimer& Instance();
};

}  // namespace Sorvex::Extension::CoreEvent
