/*
 * Gives windows their shared drawing path. The first GUI event builds the styles from the skin,
 * and each one then runs the pre-layout hook, the window with its content, and the post-layout
 * hook, in that order.
 */
#include "Vantor/Box/WindowDelegate.h"

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/Resources.h"

namespace Vantor::Box {

namespace IM = Engine::IMGUI;

void WindowDelegate::MakeStyles() {
    Styles styles{IM::GUI::skin().window, IM::GUI::skin().window};
    styles.SubWindowStyle.fixedWidth = UsefulWidth;
    // The custom background is applied when the window asks for it and the texture loads;
    // otherwise the skin's look stays.
    if (CustomBackground() && Engine::Resources::Load("vantor_background")) {
        auto& s = styles.WindowStyle;
        for (auto* state : {&s.normal, &s.active, &s.hover, &s.focused, &s.onNormal, &s.onActive, &s.onHover, &s.onFocused})
            state->backgroundTexture = "vantor_background";
        const Engine::Color white{1, 1, 1, 1};
        for (auto* state : {&s.normal, &s.hover, &s.onNormal, &s.onActive, &s.onHover, &s.onFocused})
            state->textColor = white;
    }
    _styles = std::move(styles);
}

const IM::GUIStyle& WindowDelegate::WindowStyle() const {
    return _styles ? _styles->WindowStyle : IM::GUI::skin().window;
}

void WindowDelegate::OnGUIDelegate() {
    if (!_styles) MakeStyles();
    LayoutWindow();
}

void WindowDelegate::LayoutWindow() {
    OnPreLayoutWindow();
    std::weak_ptr<WindowDelegate> weak = weak_from_this();
    // WindowRect takes the returned rectangle before OnPostLayoutWindow runs, so buttons placed
    // relative to the window use its current position. The callback's weak pointer keeps it from
    // touching a destroyed window.
    WindowRect = IM::GUILayout::Window(
        WindowId(), WindowRect,
        [weak](int id) {
            if (auto self = weak.lock()) self->OnWindow(id);
        },
        WindowTitle(), WindowStyle());
    OnPostLayoutWindow();
}

}  // namespace Vantor::Box
