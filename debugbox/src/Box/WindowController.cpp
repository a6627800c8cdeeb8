/*
 * Hosts one debug panel in a window of its own. OnInitialize looks up the named elements and must
 * run before AttachPanel, which writes to them; OnDestroy then ends the panel's life.
 */
#include "UI/Settings/Window/WindowController.h"

#include "Engine/GameObject.h"
#include "Engine/Ref.h"

namespace UI::Settings::Window {

using namespace Engine::UIElements;

UIDocument* WindowController::CreateUIDocument() {
    return EngineDebugBridge::CreateUIDocument("SingleWindow", SingleWindowLayout(), 1);
}

void WindowController::OnInitialize(UIDocument& document) {
    VisualElement* root = document.rootVisualElement();
    title_ = root->Q<Label>("Title");
    close_ = root->Q<Button>("Close");
    mainContent_ = root->Q("MainContent");
    subContainer_ = root->Q("SubContainer");
    close_->clicked().AddListener([this] { Engine::Object::Destroy(gameObject()); });
}

void WindowController::AttachPanel(std::shared_ptr<Vantor::Box::IUIDebugPanel> panel) {
    if (!panel) return;
    panel_ = std::move(panel);
    const std::string title = panel_->Title();
    title_->SetText(title);
    Document()->panelSettings()->SetName(title);
    panel_->OnInitialized();
    panel_->OnEnable();
    // Height is read after the panel's OnInitialized and OnEnable, and the container is sized
    // before the panel builds its view in it.
    subContainer_->style().height = Length::Pixels(static_cast<float>(panel_->Height()));
    panel_->OnCreateView(*subContainer_);
    close_->SetEnabled(false);
    // The window may be destroyed during the animation, so the callback touches the button only
    // while this reference still holds.
    Engine::Ref<Engine::GameObject> self(gameObject());
    Button* close = close_;
    DoEnterAnimation(*mainContent_, [self, close] {
        if (self) close->SetEnabled(true);
    });
}

void WindowController::OnDestroy() {
    if (!panel_) return;
    // Moved out first, so a repeated call finds panel_ empty and returns.
    auto panel = std::move(panel_);
    panel->OnDisable();
    panel->OnDestroy();
}

}  // namespace UI::Settings::Window
