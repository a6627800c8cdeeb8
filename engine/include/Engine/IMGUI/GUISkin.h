#pragma once

#include <string_view>

#include "Engine/IMGUI/GUIStyle.h"

namespace Engine::IMGUI {

// The styles the controls use by default. The built-in skin is dark, like the engine's own.
class GUISkin {
public:
    GUISkin();

    GUIStyle box, button, toggle, label, textField, textArea, window;
    GUIStyle horizontalScrollbar, horizontalScrollbarThumb, verticalScrollbar, verticalScrollbarThumb;
    GUIStyle scrollView;
    int defaultFontSize = 14;

    // A style by its name ("box", "button", "toggle", "label", "textField", "textArea", "window",
    // "scrollView"; the engine's names match case-insensitively); none() for an unknown name.
    const GUIStyle& GetStyle(std::string_view name) const;
};

}  // namespace Engine::IMGUI
