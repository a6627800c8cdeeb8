#pragma once

#include <initializer_list>
#include <vector>

namespace Engine::IMGUI {

// A size rule for a control placed by the automatic layout.
struct GUILayoutOption {
    enum class Type { FixedWidth, FixedHeight, MinWidth, MaxWidth, MinHeight, MaxHeight, StretchWidth, StretchHeight };
    Type type;
    float value;
};

using GUILayoutOptions = std::vector<GUILayoutOption>;

}  // namespace Engine::IMGUI
