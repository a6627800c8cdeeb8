/*
 * Shows a MessageSlice as a panel, so that a dialog can reuse the window that hosts ordinary
 * panels.
 */
#pragma once

#include <memory>
#include <string>

#include "Vantor/Box/IUIDebugPanel.h"
#include "Vantor/Box/MessageSlice.h"

namespace Vantor::Box {

// A dialog's content: the message's text over its buttons.
class MessagePanel final : public IUIDebugPanel {
public:
    // Empty until SetTitle; DebugBoxToolKit::OpenWindow names a window after it, so set it first.
    std::string Title() const override { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    int Priority() const override { return 0; }
    int Height() const override { return 60; }
    // Null until assigned; sharing keeps the message alive as long as the panel.
    std::shared_ptr<MessageSlice> Slice;

    void OnInitialized() override {}
    void OnEnable() override {}
    void OnCreateView(Engine::UIElements::VisualElement& parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

private:
    std::string title_;
};

}  // namespace Vantor::Box
