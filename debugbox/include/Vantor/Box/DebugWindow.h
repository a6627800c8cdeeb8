/*
 * Draws the main window of the immediate-mode box and measures the frame rate it shows. Two inputs
 * reach it: OnWindow for the immediate-mode passes and DoFrame once per frame. The flag _isExpand
 * and the panel in _selected are the state shared between drawing, selection and the decision to
 * hold back pointer input.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/IMGUI/GUIContent.h"
#include "Engine/IMGUI/GUILayoutOption.h"
#include "Engine/IMGUI/GUIStyle.h"
#include "Engine/Vector2.h"
#include "Vantor/Box/FPSCalculator.h"
#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/IFrameHandler.h"
#include "Vantor/Box/InitializeState.h"
#include "Vantor/Box/WindowDelegate.h"

namespace Vantor::Box {

// The legacy box's main window: a frame-rate button that expands into a menu of the discovered
// legacy panels with the selected one below it.
class DebugWindow final : public WindowDelegate, public IFrameHandler {
public:
    static constexpr int ButtonSize = 36;
    static constexpr int Offset = 20;
    // Windows are addressed by id, as in ObsoleteDebugBox::Focus, so no other open window may use
    // this one.
    static constexpr int Id = 666;

    int WindowId() const override { return Id; }
    std::string WindowTitle() const override;
    const Engine::IMGUI::GUIStyle& WindowStyle() const override;
    bool CustomBackground() const override { return true; }
    // The selected panel decides, but only while expanded: a collapsed window gives false even if
    // its selected panel wants the input. The null test must come before the call, as nothing is
    // selected at first.
    bool InterceptTouchEvent() const override { return _isExpand && _selected && _selected->InterceptTouchEvent(); }
    void OnInitialized() override;
    void OnWindow(int windowId) override;
    void OnPostLayoutWindow() override;
    // Counted here and not in OnWindow, because an immediate-mode window can be drawn in several
    // passes per frame, which would inflate the rate.
    void DoFrame() override { _fpsCalculator.UpdateEvent(); }
    void Dispose() override;

    void OpenFps();
    void OpenDebugPanel(int index);
    int OnSelectedPanel(const std::shared_ptr<IDebugPanel>& panel);

    InitializeState State = InitializeState::Idle;
    bool isExpand() const noexcept { return _isExpand; }
    const std::shared_ptr<IDebugPanel>& selected() const noexcept { return _selected; }
    const std::vector<std::shared_ptr<IDebugPanel>>& debugPanels() const noexcept { return _debugPanels; }
    Engine::Vector2 lastCollapsedLocation() const noexcept { return _lastCollapsedLocation; }
    FPSCalculator& fpsCalculator() noexcept { return _fpsCalculator; }

private:
    void DrawCollapsed();
    void DrawExpanded();
    void DrawMenuButton(std::size_t index, const Engine::IMGUI::GUILayoutOptions& options);
    void MakeMenuStyles();

    std::vector<std::shared_ptr<IDebugPanel>> _debugPanels;
    FPSCalculator _fpsCalculator;
    Engine::Vector2 _shrinkSize{76, 0};
    Engine::IMGUI::GUIContent _tempContent{"FPS"};
    Engine::Vector2 _expansionSize{480, 0};
    Engine::Rect _tempRect{0, 0, 100, 30};
    bool _isExpand = false;
    // Null until a panel is selected; shares ownership with the list.
    std::shared_ptr<IDebugPanel> _selected;
    struct MenuStyles {
        Engine::IMGUI::GUIStyle FPSStyle, FPSButtonStyle, MenuButtonStyle, MenuContainer;
    };
    // Empty at construction, so the styles must be made before the first read of the value.
    std::optional<MenuStyles> _menuStyles;
    Engine::Vector2 _menuScrolled;
    Engine::Vector2 _lastCollapsedLocation;
};

}  // namespace Vantor::Box
