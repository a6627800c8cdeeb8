#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Color.h"
#include "Engine/IMGUI/GUIContent.h"
#include "Engine/IMGUI/GUISkin.h"
#include "Engine/IMGUI/GUIStyle.h"
#include "Engine/Rect.h"

namespace Engine::IMGUI {

// Scale then translate, applied to everything a pass draws and to the pointer (the uniform-scale
// part of the engine's 4 x 4 GUI matrix, which is all a screen-space GUI uses).
struct GUIMatrix {
    Vector2 translation;
    Vector2 scale{1, 1};
    static GUIMatrix TRS(Vector2 translation, float uniformScale) { return {translation, {uniformScale, uniformScale}}; }
    Vector2 MultiplyPoint(Vector2 p) const noexcept { return {p.x * scale.x + translation.x, p.y * scale.y + translation.y}; }
    Vector2 InverseMultiplyPoint(Vector2 p) const noexcept {
        return {(p.x - translation.x) / (scale.x != 0 ? scale.x : 1), (p.y - translation.y) / (scale.y != 0 ? scale.y : 1)};
    }
    friend bool operator==(const GUIMatrix&, const GUIMatrix&) = default;
};

using WindowFunction = std::function<void(int windowId)>;

// Controls at given rectangles. Each call both handles the current event and, when it is a repaint,
// draws; the state of the pass (colours, enabled, matrix, skin) is reset at the start of each frame.
class GUI {
public:
    static Color& color();            // tints everything
    static Color& backgroundColor();  // tints backgrounds
    static Color& contentColor();     // tints texts
    static bool& enabled();           // false: controls draw dimmed and ignore input
    static bool& changed();           // set when a control changed its value in this pass
    static GUIMatrix& matrix();
    static const GUISkin& skin();
    static void SetSkin(const GUISkin* skin);  // null: the built-in skin

    static void Label(const Rect& position, const GUIContent& content);
    static void Label(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void Box(const Rect& position, const GUIContent& content);
    static void Box(const Rect& position, const GUIContent& content, const GUIStyle& style);
    // True on the release of a press that began on it, over it.
    static bool Button(const Rect& position, const GUIContent& content);
    static bool Button(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style);
    // Takes the keyboard on a press; typed characters append, Backspace removes the last one.
    static std::string TextField(const Rect& position, const std::string& text);
    static std::string TextField(const Rect& position, const std::string& text, const GUIStyle& style, int maxLength = -1);
    static int SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount);
    static int SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount,
                             const GUIStyle& style);

    static void BeginGroup(const Rect& position);
    static void BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style);
    static void EndGroup();

    // A view of `viewRect` through `position`; returns the scroll position. The wheel over it scrolls
    // 20 units per step, and a press inside it that moves more than 8 units drags the content (the
    // view takes the hot control, so the pressed control gets no click); scroll bars show when the
    // content is larger (or when asked always).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                   bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect,
                                   bool alwaysShowHorizontal, bool alwaysShowVertical, const GUIStyle& horizontalScrollbar,
                                   const GUIStyle& verticalScrollbar, const GUIStyle& background);
    static void EndScrollView(bool handleScrollWheel = true);

    // A window drawn above the plain controls; `func` fills it after the plain controls of the pass.
    // Returns where the window now is (moved by DragWindow, brought to front by a press in it).
    static Rect Window(int id, const Rect& clientRect, WindowFunction func, const std::string& title);
    static Rect Window(int id, const Rect& clientRect, WindowFunction func, const std::string& title, const GUIStyle& style);
    // Inside a window function: a press in `position` (window coordinates) starts dragging the window.
    static void DragWindow(const Rect& position);
    static void DragWindow();
    static void FocusWindow(int id);
    static void UnfocusWindow();
    static void BringWindowToFront(int id);
};

}  // namespace Engine::IMGUI
