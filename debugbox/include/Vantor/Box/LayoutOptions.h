/*
 * Wraps GUILayout calls so that the windows agree on stretching and on the fixed heights of 24 and
 * 20; each call requests its option anew and nothing is cached here.
 */
#pragma once

#include "Engine/IMGUI/GUILayout.h"

namespace Vantor::Box {

// The layout options the legacy windows share.
struct LayoutOptions {
    static Engine::IMGUI::GUILayoutOption ExpandWidth() { return Engine::IMGUI::GUILayout::ExpandWidth(true); }
    static Engine::IMGUI::GUILayoutOption ExpandHeight() { return Engine::IMGUI::GUILayout::ExpandHeight(true); }
    static Engine::IMGUI::GUILayoutOption MenuBarHeight() { return Engine::IMGUI::GUILayout::Height(24); }
    static Engine::IMGUI::GUILayoutOption Height20() { return Engine::IMGUI::GUILayout::Height(20); }
};

}  // namespace Vantor::Box
