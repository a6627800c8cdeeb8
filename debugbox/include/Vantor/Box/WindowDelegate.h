#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/IMGUI/GUIStyle.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"

namespace Vantor::Box {

// A window of the legacy box, laid out in the 480 x 960 design. The host calls OnGUIDelegate in each
// immediate-mode pass and Dispose when it closes the window.
class WindowDelegate : public std::enable_shared_from_this<WindowDelegate> {
public:
    static constexpr int DesignWidth = 480;
    static constexpr int DesignHeight = 960;
    static constexpr int UsefulWidth = 460;

    virtual ~WindowDelegate() = default;

    Engine::Rect WindowRect{0, 0, 0, 0};

    virtual void LayoutWindow();
    virtual int WindowId() const = 0;
    virtual std::string WindowTitle() const = 0;
    virtual const Engine::IMGUI::GUIStyle& WindowStyle() const;
    virtual bool CustomBackground() const { return false; }
    virtual bool InterceptTouchEvent() const { return true; }
    virtual void OnInitialized() {}
    virtual void OnPreLayoutWindow() {}
    virtual void OnWindow(int /*windowId*/) {}
    virtual void OnPostLayoutWindow() {}
    // What a disposable window frees when the host closes it.
    virtual void Dispose() {}

    void Initialize() { OnInitialized(); }
    void OnGUIDelegate();
    void UpdateWindowPosition(float x, float y) noexcept {
        WindowRect.x = x;
        WindowRect.y = y;
    }
    void UpdateWindowPosition(Engine::Vector2 position) noexcept { UpdateWindowPosition(position.x, position.y); }
    void ResizeWindow(Engine::Vector2 size) noexcept {
        WindowRect.width = size.x;
        WindowRect.height = size.y;
    }

    // Set by the host when it closes the window; a closed window draws nothing more.
    bool closed = false;

protected:
    struct Styles {
        Engine::IMGUI::GUIStyle WindowStyle;
        Engine::IMGUI::GUIStyle SubWindowStyle;
    };
    // Made at the first pass.
    std::optional<Styles> _styles;
    virtual void MakeStyles();
};

}  // namespace Vantor::Box
