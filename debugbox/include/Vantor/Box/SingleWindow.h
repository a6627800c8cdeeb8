#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/WindowDelegate.h"

namespace Vantor::Box {

// One legacy panel in a window of its own, closed by its "关闭" button.
class SingleWindow : public WindowDelegate {
public:
    explicit SingleWindow(std::shared_ptr<IDebugPanel> panel);

    int WindowId() const override { return _windowId; }
    std::string WindowTitle() const override { return _title; }
    bool CustomBackground() const override { return true; }
    bool InterceptTouchEvent() const override { return Panel && Panel->InterceptTouchEvent(); }
    void OnInitialized() override;
    void OnWindow(int windowId) override;
    void OnPostLayoutWindow() override;
    void Dispose() override;

    std::shared_ptr<IDebugPanel> Panel;
    // The panel's run-time type.
    std::type_index PanelType() const;

    // Window ids count up from 1015 for the life of the process.
    static void ResetIdsForTests() noexcept;

private:
    int _windowId;
    std::string _title;
};

}  // namespace Vantor::Box
