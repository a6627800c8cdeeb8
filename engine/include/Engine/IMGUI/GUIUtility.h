#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Vector2.h"

namespace Engine::IMGUI {

enum class FocusType { Keyboard = 1, Passive = 2 };

// Control ids, the hot control (the one the pointer pressed) and the keyboard control (the one typed
// keys go to), and the clipboard. Each pass hands out ids in call order, so the same code gives the
// same ids in every pass.
class GUIUtility {
public:
    static int GetControlID(FocusType focus);
    static int GetControlID(int hint, FocusType focus);
    static int hotControl();
    static void SetHotControl(int id);
    static int keyboardControl();
    static void SetKeyboardControl(int id);

    // The system clipboard: process-wide, usable outside a GUI pass too (the retained toolkit's
    // panels copy through it). Every copy is recorded; a new engine starts with an empty one.
    static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(std::string text);
    static std::vector<std::string> clipboardHistory();

    // A stable hash of a text, for control id hints.
    static int HashOf(std::string_view text) noexcept;

    static Vector2 GUIToScreenPoint(Vector2 p);
    static Vector2 ScreenToGUIPoint(Vector2 p);
};

}  // namespace Engine::IMGUI
