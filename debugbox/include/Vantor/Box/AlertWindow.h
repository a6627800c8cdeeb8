/*
 * Adapts an alert stack to the window interface: each layout call draws from the manager held here
 * by value, so alerts pushed through alertsManager() last as long as the window.
 */
#pragma once

#include "Vantor/Box/AlertsManager.h"
#include "Vantor/Box/WindowDelegate.h"

namespace Vantor::Box {

class AlertWindow final : public WindowDelegate {
public:
    int WindowId() const override { return AlertsManager::StartWindowId; }
    std::string WindowTitle() const override { return "提示"; }
    const Engine::IMGUI::GUIStyle& WindowStyle() const override;
    void LayoutWindow() override { _alertsManager.DrawAlertMessage(); }

    AlertsManager& alertsManager() noexcept { return _alertsManager; }

private:
    AlertsManager _alertsManager;
};

}  // namespace Vantor::Box
