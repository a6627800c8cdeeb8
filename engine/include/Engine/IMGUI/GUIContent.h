#pragma once

#include <string>
#include <utility>

namespace Engine::IMGUI {

// What a control shows: a text (rich text when its style allows) and a tooltip.
struct GUIContent {
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}  // NOLINT: implicit like the engine's
    GUIContent(const char* t) : text(t ? t : "") {}    // NOLINT
    std::string text;
    std::string tooltip;
    static const GUIContent& none();
};

}  // namespace Engine::IMGUI
