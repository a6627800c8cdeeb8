#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Color.h"
#include "Engine/IMGUI/GUIStyle.h"
#include "Engine/Rect.h"
#include "Vantor/Box/MessageSlice.h"
#include "Vantor/Box/MessageType.h"

namespace Vantor::Box {

// The legacy box's alerts: a stack, the newest shown first; the next one shows 0.2 s after the last
// was dismissed. The alert window closes itself when the stack is empty.
class AlertsManager {
public:
    static constexpr int StartWindowId = 667;
    static constexpr Engine::Rect DefaultRect{100, 400, 280, 160};

    // Blank texts are dropped.
    void ShowAlert(const std::optional<std::string>& message, MessageType type);
    void ShowAlert(std::shared_ptr<MessageSlice> slice);
    void DrawAlertMessage();

    std::vector<std::shared_ptr<MessageSlice>> Messages;  // top of the stack last
    bool show() const noexcept { return _show; }
    const Engine::Rect& alertRect() const noexcept { return _alertRect; }
    static Engine::Color ColorOf(MessageType type);

private:
    void DrawContent();

    Engine::Rect _alertRect = DefaultRect;
    std::optional<Engine::IMGUI::GUIStyle> _style;
    // Before any dismissal, nothing waits.
    double _lastClosedTime = -1.0e9;
    bool _show = false;
};

}  // namespace Vantor::Box
