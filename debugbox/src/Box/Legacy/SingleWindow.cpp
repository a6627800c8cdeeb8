/*
 * Shows one debug panel in a window of its own, with a close button beneath it. The panel's life
 * follows the window's: OnInitialized initializes and enables it, and Dispose disables and
 * destroys it. A null panel is accepted and gives an empty window.
 */
#include "Vantor/Box/SingleWindow.h"

#include <atomic>

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Vantor/Box/LayoutOptions.h"
#include "Vantor/Box/ObsoleteDebugBox.h"

namespace Vantor::Box {

namespace IM = Engine::IMGUI;

namespace {
std::atomic<int>& Counter() {
    static std::atomic<int> counter{1014};
    return counter;
}
}  // namespace

// The counter is raised before it is read, so the first window gets id 1015 and no two windows
// share one until the counter is reset.
SingleWindow::SingleWindow(std::shared_ptr<IDebugPanel> panel)
    : Panel(std::move(panel)), _windowId(++Counter()), _title(Panel ? Panel->Title() : std::string()) {}

void SingleWindow::ResetIdsForTests() noexcept {
    Counter().store(1014);
}

std::type_index SingleWindow::PanelType() const {
    if (!Panel) return typeid(void);
    const IDebugPanel& panel = *Panel;
    // Dereferencing gives the panel's concrete type, not IDebugPanel.
    return typeid(panel);
}

void SingleWindow::OnInitialized() {
    const float height = Panel ? static_cast<float>(Panel->Height()) : 0.0f;
    // A panel of height 495 gets a window of 560 at y = (895 - 495) / 2 = 200.
    WindowRect = {0, (895 - height) / 2, DesignWidth, height + 65};
    if (!Panel) return;
    Panel->OnInitialized();
    Panel->OnEnable();
}

void SingleWindow::OnWindow(int) {
    IM::GUILayout::BeginVertical(_styles->SubWindowStyle, {LayoutOptions::ExpandWidth(), LayoutOptions::ExpandHeight()});
    if (Panel) Panel->OnDraw();
    IM::GUILayout::EndVertical();
    IM::GUI::DragWindow();
}

void SingleWindow::OnPostLayoutWindow() {
    const Engine::Rect button{WindowRect.x + 210, WindowRect.y + WindowRect.height + 5, 100, 30};
    if (IM::GUI::Button(button, "关闭")) {
        if (auto* host = ObsoleteDebugBox::Get()) host->DestroyWindow(this);
    }
}

void SingleWindow::Dispose() {
    if (!Panel) return;
    Panel->OnDisable();
    Panel->OnDestroy();
}

}  // namespace Vantor::Box
