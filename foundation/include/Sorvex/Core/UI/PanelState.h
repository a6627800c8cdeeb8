#pragma once

#include <cstdint>

#include "Support/FlagOperators.h"

namespace Sorvex::Core::UI {

// A panel's step, as flags so a set of allowed states is one mask.
enum class PanelState : std::int32_t { None = 0, Enter = 1, Exit = 2, Pause = 4, Resume = 8 };

SORVEX_FLAG_OPERATORS(PanelState)

}  // namespace Sorvex::Core::UI
