/*
 * Shows a small draggable FPS button that expands into a tabbed window of debug panels.
 * OnInitialized starts collapsed and looks for panels in the background, with State telling the
 * drawing code how far that has come. OpenDebugPanel and OpenFps switch between the two forms,
 * saving and restoring the collapsed position. Panel changes go through OnSelectedPanel, which
 * pairs OnDisable of the old panel with OnEnable of the new one and sizes the window to fit.
 * Dispose ends the panels' lives.
 */
#include "Vantor/Box/DebugWindow.h"

#include "Engine/GameEngine.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/MainThreadQueue.h"
#include "Support/CompositeFormat.h"
#include "Tasks/Executor.h"
#include "Tasks/Unhandled.h"
#include "Vantor/Box/LayoutOptions.h"
#include "Vantor/Box/PanelDiscovery.h"

namespace Vantor::Box {

namespace IM = Engine::IMGUI;

std::string DebugWindow::WindowTitle() const {
    if (!_isExpand) return {};
    return Support::DotNet::Format("Vantor[FPS:{0}]", _fpsCalculator.FPS);
}

const IM::GUIStyle& DebugWindow::WindowStyle() const {
    return _isExpand ? WindowDelegate::WindowStyle() : IM::GUI::skin().label;
}

void DebugWindow::OnInitialized() {
    _isExpand = false;
    State = InitializeState::Initializing;
    _lastCollapsedLocation = {0, 76};
    WindowRect = {0, 76, 76, 76};
    // Panel constructors run on a pool thread; the result comes back through the main thread's queue,
    // and only to a window that is still there.
    Engine::MainThreadQueue* queue = &Engine::GameEngine::Get().Queue();
    std::weak_ptr<WindowDelegate> weak = weak_from_this();
    auto discovery = Tasks::Run([] { return PanelDiscovery::Discover<IDebugPanel>(); });
    discovery.OnCompleted([discovery, queue, weak] {
        queue->Post([discovery, weak] {
            auto self = std::static_pointer_cast<DebugWindow>(weak.lock());
            // The window may still be held by someone after the host has closed it, so a live
            // pointer is not enough and the flag is tested as well.
            if (!self || self->closed) return;
            if (discovery.IsFaulted()) {
                self->State = InitializeState::Error;
                Tasks::ReportUnhandled(discovery.Exception());
                return;
            }
            auto panels = discovery.Result();
            // Runs on the main thread, before the panels are stored, so drawing code does not meet
            // a panel that has not been initialized. State turns to Completed after the list is in
            // place, because DrawExpanded and OpenDebugPanel take it as leave to use _debugPanels.
            for (const auto& panel : panels) panel->OnInitialized();
            self->_debugPanels = std::move(panels);
            self->State = InitializeState::Completed;
            // A window expanded while it waited shows the first panel, keeping where it was collapsed.
            if (self->_isExpand && !self->_debugPanels.empty()) {
                const int height = self->OnSelectedPanel(self->_debugPanels.front());
                self->UpdateWindowPosition(0, static_cast<float>(DesignHeight - height) / 2);
            }
        });
    });
}

// Works on copies of the skin's styles, so the sizes and colours set here do not leak into other
// windows. OnWindow calls it on the first draw, and the other drawing methods rely on _menuStyles
// being set by then.
void DebugWindow::MakeMenuStyles() {
    const IM::GUISkin& skin = IM::GUI::skin();
    MenuStyles styles{skin.label, skin.button, skin.button, IM::GUIStyle()};
    styles.FPSStyle.fontSize = 6;
    styles.FPSStyle.normal.textColor = {0, 1, 0, 1};
    styles.FPSButtonStyle.fontSize = 12;
    for (auto* state : {&styles.FPSButtonStyle.normal, &styles.FPSButtonStyle.hover, &styles.FPSButtonStyle.active})
        state->textColor = {1, 1, 1, 1};
    styles.MenuButtonStyle.fontSize = 14;
    styles.MenuContainer.fixedWidth = UsefulWidth;
    _menuStyles = std::move(styles);
}

void DebugWindow::OnWindow(int) {
    if (!_menuStyles) MakeMenuStyles();
    if (_isExpand) {
        DrawExpanded();
    } else {
        DrawCollapsed();
    }
}

void DebugWindow::DrawCollapsed() {
    const auto& styles = *_menuStyles;
    IM::GUILayout::BeginHorizontal();
    IM::GUILayout::Space(Offset);
    IM::GUILayout::BeginVertical();
    IM::GUILayout::Space(Offset);
    // The press is remembered and acted on at the end of the method, so the layout groups are
    // closed and the label is drawn before the window changes its size and form.
    const bool pressed = IM::GUILayout::Button(std::to_string(_fpsCalculator.FPS), styles.FPSButtonStyle,
                                               {IM::GUILayout::Width(ButtonSize), IM::GUILayout::Height(ButtonSize)});
    IM::GUILayout::Space(Offset);
    IM::GUILayout::EndVertical();
    IM::GUILayout::Space(Offset);
    IM::GUILayout::EndHorizontal();
    // GetRect reserves space after the button's row; the offsets then move the label up and to the
    // right so that it lies over the button. Changing ButtonSize or Offset means adjusting these
    // numbers too.
    Engine::Rect label = IM::GUILayoutUtility::GetRect(_tempContent, styles.FPSStyle);
    label.x += 28;
    label.y -= 62;
    IM::GUI::Label(label, _tempContent, styles.FPSStyle);
    IM::GUI::DragWindow();
    if (pressed) OpenDebugPanel(0);
}

void DebugWindow::DrawMenuButton(std::size_t index, const IM::GUILayoutOptions& options) {
    const auto& panel = _debugPanels[index];
    // The tint goes on the background, so the black of the others keeps their captions readable.
    IM::GUI::backgroundColor() = panel == _selected ? Engine::Color{0, 1, 0, 1} : Engine::Color{0, 0, 0, 1};
    // Selection changes at once, so the buttons drawn later in this pass already compare
    // themselves with the new panel. The index must be within _debugPanels.
    if (IM::GUILayout::Button(panel->Title(), _menuStyles->MenuButtonStyle, options)) OnSelectedPanel(panel);
}

void DebugWindow::DrawExpanded() {
    if (State != InitializeState::Completed) {
        IM::GUILayout::Label(State == InitializeState::Error ? "扫描面板出错了，请检查." : "请等待...");
        return;
    }
    IM::GUILayout::Space(5);
    const Engine::Color savedBackground = IM::GUI::backgroundColor();
    // Up to five tabs share one fixed-width row. From six on they go into a horizontal scroll
    // view, each at least 90 wide, so captions are not squeezed.
    if (_debugPanels.size() < 6) {
        IM::GUILayout::BeginHorizontal(_menuStyles->MenuContainer);
        for (std::size_t i = 0; i < _debugPanels.size(); ++i) DrawMenuButton(i, {});
        IM::GUILayout::EndHorizontal();
    } else {
        const auto& none = IM::GUIStyle::none();
        _menuScrolled = IM::GUILayout::BeginScrollView(_menuScrolled, false, false, none, none, none,
                                                       {LayoutOptions::ExpandWidth(), LayoutOptions::MenuBarHeight()});
        IM::GUILayout::BeginHorizontal();
        for (std::size_t i = 0; i < _debugPanels.size(); ++i) DrawMenuButton(i, {IM::GUILayout::MinWidth(90)});
        IM::GUILayout::EndHorizontal();
        IM::GUILayout::EndScrollView();
    }
    IM::GUILayout::Space(3);
    // DrawMenuButton leaves its tint in the global background colour; without this the panel's own
    // controls would be drawn green or black.
    IM::GUI::backgroundColor() = savedBackground;
    if (!_selected) {
        IM::GUILayout::Box(IM::GUIContent::none(), {LayoutOptions::ExpandWidth(), LayoutOptions::ExpandHeight()});
        return;
    }
    const auto panel = _selected;  // a press inside may select another
    IM::GUILayout::BeginVertical(_styles->SubWindowStyle, {LayoutOptions::ExpandWidth(), LayoutOptions::ExpandHeight()});
    panel->OnDraw();
    IM::GUILayout::EndVertical();
    IM::GUI::DragWindow();
}

// Draws outside the window, 5 units below its bottom edge: with y at 100 and a height of 400 the
// button starts at 505. It follows the window when that is dragged, since it is computed from
// WindowRect on each pass.
void DebugWindow::OnPostLayoutWindow() {
    if (!_isExpand) return;
    const Engine::Rect button{WindowRect.x + 210, WindowRect.y + WindowRect.height + 5, _tempRect.width, _tempRect.height};
    if (IM::GUI::Button(button, "返回")) OpenFps();
}

void DebugWindow::OpenFps() {
    _isExpand = false;
    UpdateWindowPosition(_lastCollapsedLocation);
    ResizeWindow(_shrinkSize);
    if (_selected) _selected->OnDisable();
    _selected.reset();
}

// The position is saved before anything moves the window, as OpenFps returns to it. While
// discovery is unfinished, or when the index has no panel, the window opens at _expansionSize
// without a selection and DrawExpanded fills in a message or an empty box.
void DebugWindow::OpenDebugPanel(int index) {
    _lastCollapsedLocation = {WindowRect.x, WindowRect.y};
    _isExpand = true;
    if (State == InitializeState::Completed && index >= 0 && index < static_cast<int>(_debugPanels.size())) {
        const int height = OnSelectedPanel(_debugPanels[static_cast<std::size_t>(index)]);
        UpdateWindowPosition(0, static_cast<float>(DesignHeight - height) / 2);
        return;
    }
    ResizeWindow(_expansionSize);
    UpdateWindowPosition(0, 460);
}

// The panel must not be null. Choosing the panel that is already selected disables and enables it
// again. The extra 65 leaves room around the content: a panel of height 500 gets a window of 565,
// and callers use the returned 565 to centre it vertically.
int DebugWindow::OnSelectedPanel(const std::shared_ptr<IDebugPanel>& panel) {
    if (_selected) _selected->OnDisable();
    _selected = panel;
    _selected->OnEnable();
    const int height = _selected->Height() + 65;
    _expansionSize.y = static_cast<float>(height);
    ResizeWindow({static_cast<float>(DesignWidth), static_cast<float>(height)});
    return height;
}

void DebugWindow::Dispose() {
    if (_selected) _selected->OnDisable();
    _selected.reset();
    // The list is taken out of the member first, so a panel whose OnDestroy reaches back into this
    // window finds no panels there. OnDisable has already run for the selected one.
    auto panels = std::move(_debugPanels);
    _debugPanels.clear();
    for (const auto& panel : panels) panel->OnDestroy();
    State = InitializeState::Idle;
}

}  // namespace Vantor::Box
