#pragma once

#include <cstdint>

namespace Sorvex::Core::UI {

// A panel's step, as flags so a set of allowed states is one mask.
enum class PanelState : std::int32_t { None = 0, Enter = 1, Exit = 2, Pause = 4, Resume = 8 };

constexpr PanelState operator|(PanelState a, PanelState b) noexcept {
    return static_cast<PanelState>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PanelState operator&(PanelState a, PanelState b) noexcept {
    return static_cast<PanelState>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr PanelState operator~(PanelState a) noexcept {
    return static_cast<PanelState>(~static_cast<std::int32_t>(a));
}

}  // namespace Sorvex::Core::UI
