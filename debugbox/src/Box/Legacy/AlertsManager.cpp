/*
 * Keeps pending messages as a stack and draws the newest one in a window. ShowAlert pushes a
 * message and raises _show; DrawAlertMessage lays the window out on each pass, and DrawContent
 * fills it with the text and one button per menu entry. A press pops the message, which uncovers
 * the one beneath it. Once the stack is empty _show drops, and the next DrawAlertMessage asks the
 * host to close the window.
 */
#include "Vantor/Box/AlertsManager.h"

#include <algorithm>
#include <cctype>

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/Time.h"
#include "Vantor/Box/AlertWindow.h"
#include "Vantor/Box/LayoutOptions.h"
#include "Vantor/Box/ObsoleteDebugBox.h"

namespace Vantor::Box {

namespace IM = Engine::IMGUI;

namespace {
// An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters: isspace is undefined for the negative values that UTF-8 bytes can take as
// plain char.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

const IM::GUIStyle& AlertWindow::WindowStyle() const {
    return IM::GUI::skin().window;
}

Engine::Color AlertsManager::ColorOf(MessageType type) {
    switch (type) {
        case MessageType::Error: return {1, 0, 0, 1};
        case MessageType::Warning: return {255.0f / 255, 235.0f / 255, 4.0f / 255, 1};
        case MessageType::Info:
        case MessageType::None: break;
    }
    return {1, 1, 1, 1};
}

void AlertsManager::ShowAlert(const std::optional<std::string>& message, MessageType type) {
    if (IsBlank(message)) return;
    Messages.push_back(std::make_shared<MessageSlice>(type, message, "确定", std::function<void()>()));
    _show = true;
}

void AlertsManager::ShowAlert(std::shared_ptr<MessageSlice> slice) {
    if (!slice) return;
    Messages.push_back(std::move(slice));
    _show = true;
}

void AlertsManager::DrawAlertMessage() {
    if (!_show) {
        // Closed after this pass by the host: this code is still running.
        ObsoleteDebugBox::CloseWindow<AlertWindow>();
        return;
    }
    // For 0.2 seconds after a press nothing is drawn, so two stacked messages appear as separate
    // alerts and not as one that changes its text.
    if (Engine::Time::realtimeSinceStartup() - _lastClosedTime < 0.2) return;
    _alertRect = IM::GUILayout::Window(StartWindowId, _alertRect, [this](int) { DrawContent(); }, "提示");
}

void AlertsManager::DrawContent() {
    IM::GUI::BringWindowToFront(StartWindowId);
    // Built on the first draw because it copies the current skin's label. The width is fixed from
    // _alertRect at that moment, while the text colour is set again on each pass.
    if (!_style) {
        IM::GUIStyle style = IM::GUI::skin().label;
        style.normal.textColor = {1, 1, 1, 1};
        style.alignment = IM::TextAnchor::MiddleCenter;
        style.fontSize = 14;
        style.fixedWidth = _alertRect.width;
        style.wordWrap = true;
        _style = std::move(style);
    }
    bool inRow = false;
    try {
        if (!Messages.empty()) {
            const std::shared_ptr<MessageSlice> slice = Messages.back();  // held: a press pops it
            _style->normal.textColor = ColorOf(slice->Type);
            IM::GUILayout::Space(5);
            IM::GUILayout::Label(slice->Message.value_or(std::string()), *_style, {LayoutOptions::ExpandWidth()});
            IM::GUILayout::FlexibleSpace();
            IM::GUILayout::BeginHorizontal();
            inRow = true;
            for (const auto& menu : slice->Menus()) {
                if (!IM::GUILayout::Button(menu.Title)) continue;
                // Popped before the action runs, so an alert that the action pushes lands on top
                // of the remaining stack and is not the one removed.
                if (!Messages.empty() && Messages.back() == slice) Messages.pop_back();
                _alertRect = DefaultRect;
                if (menu.Action) menu.Action();
                _lastClosedTime = Engine::Time::realtimeSinceStartup();
            }
            IM::GUILayout::EndHorizontal();
            inRow = false;
        }
    } catch (...) {
        // An action that throws ends this pass's content; the stack has already popped.
        if (inRow) IM::GUILayout::EndHorizontal();
    }
    _show = !Messages.empty();
    IM::GUI::DragWindow();
}

}  // namespace Vantor::Box
