#include "Vantor/Box/DebugController.h"

#include <string>

#include "Engine/GameEngine.h"
#include "Support/CompositeFormat.h"
#include "Tasks/Executor.h"
#include "Tasks/Unhandled.h"
#include "UI/UIFactory.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/Draggable/DraggerPanel.h"
#include "Vantor/Box/PanelDiscovery.h"

namespace Vantor::Box {

using namespace Engine::UIElements;

UIDocument* DebugController::CreateUIDocument() {
    return EngineDebugBridge::CreateUIDocument("Vantor", DebugBoxLayout(), 0);
}

void DebugController::OnInitialize(UIDocument& document) {
    VisualElement* root = document.rootVisualElement();
    shrink_ = root->Q("Shrink");
    fpsLabel_ = shrink_->Q<Label>("Value");
    expand_ = root->Q("Expand");
    fpsExpandLabel_ = expand_->Q<Label>("Title");
    shrink_->AddManipulator(std::make_shared<Draggable::DraggerPanel>());
    expand_->AddManipulator(std::make_shared<Draggable::DraggerPanel>());
    close_ = expand_->Q<Button>("Close");
    mainContent_ = expand_->Q("MainContent");
    shrink_->RegisterCallback<ClickEvent>([this](ClickEvent&) { ExpandPanel(); });
    close_->clicked().AddListener([this] { ShrinkPanel(); });
    LoadPanels();
}

void DebugController::ExpandPanel() {
    shrink_->style().display = DisplayStyle::None;
    shrink_->style().visibility = Visibility::Hidden;
    expand_->style().visibility = Visibility::Visible;
    expand_->style().display = DisplayStyle::Flex;
    if (isAnimated_) return;
    isAnimated_ = true;
    close_->SetEnabled(false);
    std::weak_ptr<bool> alive = alive_;
    Button* close = close_;
    DoEnterAnimation(*mainContent_, [alive, close] {
        if (!alive.expired()) close->SetEnabled(true);
    });
}

void DebugController::ShrinkPanel() {
    shrink_->style().display = DisplayStyle::Flex;
    shrink_->style().visibility = Visibility::Visible;
    expand_->style().visibility = Visibility::Hidden;
    expand_->style().display = DisplayStyle::None;
}

void DebugController::UpdateShrinkPosition(Engine::Vector2 position) {
    if (shrink_ == nullptr) return;
    shrink_->style().translate = position;
}

void DebugController::OnUpdate() {
    _fpsCalculator.UpdateEvent();
    fpsLabel_->SetText(std::to_string(_fpsCalculator.FPS));
    fpsExpandLabel_->SetText(Support::DotNet::Format("Vantor [FPS:{0}]", _fpsCalculator.FPS));
}

void DebugController::LoadPanels() {
    // Panel constructors run on a pool thread; the result comes back through the main thread's queue,
    // and only to a box that is still there.
    Engine::MainThreadQueue* queue = &Engine::GameEngine::Get().Queue();
    std::weak_ptr<bool> alive = alive_;
    DebugController* self = this;
    auto discovery = Tasks::Run([] { return PanelDiscovery::Discover<IUIDebugPanel>(); });
    discovery.OnCompleted([discovery, queue, alive, self] {
        queue->Post([discovery, alive, self] {
            if (discovery.IsFaulted()) {
                Tasks::ReportUnhandled(discovery.Exception());
                return;
            }
            if (alive.expired() || self->isDestroy_) return;
            self->UpdateExpandPanel(discovery.Result());
        });
    });
}

void DebugController::UpdateExpandPanel(std::vector<std::shared_ptr<IUIDebugPanel>> panels) {
    debugPanels_ = std::move(panels);
    hasPanels_ = true;
    for (const auto& panel : debugPanels_) panel->OnInitialized();
    VisualElement* root = Document()->rootVisualElement();
    auto* bar = root->Q<ScrollView>("TopBar");
    subPanel_ = root->Q("SubPanel");
    bar->SetMode(ScrollViewMode::Horizontal);
    bar->contentContainer()->style().alignItems = Align::Center;
    tabs_.clear();
    for (std::size_t i = 0; i < debugPanels_.size(); ++i) {
        auto tab = UI::UIFactory::CreateTab();
        tab->SetText(debugPanels_[i]->Title());
        const int index = static_cast<int>(i);
        tab->clicked().AddListener([this, index] { SelectTab(index); });
        tabs_.push_back(tab.get());
        bar->Add(std::move(tab));
    }
    bar->horizontalScrollerVisibility = ScrollerVisibility::Hidden;
    bar->verticalScrollerVisibility = ScrollerVisibility::Hidden;
    if (!debugPanels_.empty()) SelectTab(0);
}

void DebugController::SelectTab(int index) {
    if (index == lastSelectedIndex_ || index < 0 || static_cast<std::size_t>(index) >= debugPanels_.size()) return;
    tabs_[static_cast<std::size_t>(index)]->SetEnabled(false);
    if (lastSelectedIndex_ >= 0) {
        tabs_[static_cast<std::size_t>(lastSelectedIndex_)]->SetEnabled(true);
        debugPanels_[static_cast<std::size_t>(lastSelectedIndex_)]->OnDisable();
    }
    subPanel_->Clear();
    selectedPanel_ = debugPanels_[static_cast<std::size_t>(index)];
    subPanel_->style().height = Length::Pixels(static_cast<float>(selectedPanel_->Height()));
    selectedPanel_->OnCreateView(*subPanel_);
    selectedPanel_->OnEnable();
    lastSelectedIndex_ = index;
}

void DebugController::OnDestroy() {
    isDestroy_ = true;
    alive_.reset();
    if (selectedPanel_) selectedPanel_->OnDisable();
    for (const auto& panel : debugPanels_) panel->OnDestroy();
    selectedPanel_.reset();
    debugPanels_.clear();
    hasPanels_ = false;
    DebugBox::OnDestroy();
}

}  // namespace Vantor::Box
