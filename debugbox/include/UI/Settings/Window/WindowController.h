#pragma once

#include <memory>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Vantor/Box/EngineDebugBridge.h"
#include "Vantor/Box/IUIDebugPanel.h"

namespace UI::Settings::Window {

// A window showing one panel, with a title and a close button; destroyed when closed.
class WindowController : public Vantor::Box::EngineDebugBridge {
public:
    Engine::UIElements::Label* TitleElement() const noexcept { return title_; }
    Engine::UIElements::Button* CloseButton() const noexcept { return close_; }
    Engine::UIElements::VisualElement* MainContent() const noexcept { return mainContent_; }
    Engine::UIElements::VisualElement* SubContainer() const noexcept { return subContainer_; }
    const std::shared_ptr<Vantor::Box::IUIDebugPanel>& SubPanel() const noexcept { return panel_; }

    // Shows the panel: title, OnInitialized, OnEnable, container height, OnCreateView, then the enter
    // animation with the close button disabled. Null leaves an empty window.
    void AttachPanel(std::shared_ptr<Vantor::Box::IUIDebugPanel> panel);

protected:
    Engine::UIElements::UIDocument* CreateUIDocument() override;
    void OnInitialize(Engine::UIElements::UIDocument& document) override;
    void OnDestroy() override;

private:
    Engine::UIElements::Label* title_ = nullptr;
    Engine::UIElements::Button* close_ = nullptr;
    Engine::UIElements::VisualElement* mainContent_ = nullptr;
    Engine::UIElements::VisualElement* subContainer_ = nullptr;
    std::shared_ptr<Vantor::Box::IUIDebugPanel> panel_;
};

}  // namespace UI::Settings::Window
