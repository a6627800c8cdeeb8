#include "Vantor/Box/EnvironmentPanel.h"

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "UI/UIFactory.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/LegacyEnvironmentPanel.h"

namespace Vantor::Box {

VANTOR_DEBUG_INJECTOR(EnvironmentPanel);
VANTOR_DEBUG_INJECTOR(LegacyEnvironmentPanel);

using namespace Engine::UIElements;
namespace IM = Engine::IMGUI;

EnvironmentPanel::EnvironmentPanel() {
    subPanels_.push_back(std::make_unique<SystemDump>());
    subPanels_.push_back(std::make_unique<ScreenDump>());
    subPanels_.push_back(std::make_unique<MemoryDump>());
    subPanels_.push_back(std::make_unique<EnvironmentDump>());
    subPanels_.push_back(std::make_unique<QualityOperator>());
}

void EnvironmentPanel::OnInitialized() {
    child_ = std::make_shared<VisualElement>();
    child_->SetName("ChildContainer");
    child_->style().flexDirection = FlexDirection::Row;
    child_->style().flexGrow = 1;

    auto tabBar = std::make_shared<VisualElement>();
    tabBar->SetName("SubTabBar");
    tabBar->style().flexDirection = FlexDirection::Column;
    tabBar->style().justifyContent = Justify::SpaceAround;
    child_->Add(tabBar);

    auto area = std::make_shared<VisualElement>();
    area->SetName("ThirdPanel");
    area->style().flexDirection = FlexDirection::Column;
    area->style().marginLeft = 16;
    area->style().paddingLeft = 16;
    area->style().flexGrow = 1;
    area->AddToClassList("Divider");
    child_->Add(area);

    pages_ = std::make_shared<TabPages>(area, [this](std::size_t index, VisualElement& parent) {
        subPanels_[index]->DrawGUI(parent);
    });
    for (const auto& page : subPanels_) tabBar->Add(TabPages::AddTab(pages_, page->Title()));
    pages_->Select(0);
}

void EnvironmentPanel::OnCreateView(VisualElement& parent) {
    if (child_) parent.Add(child_);
}

LegacyEnvironmentPanel::LegacyEnvironmentPanel() {
    subPanels_.push_back(std::make_unique<LegacySystemDump>());
    subPanels_.push_back(std::make_unique<LegacyScreenDump>());
    subPanels_.push_back(std::make_unique<LegacyMemoryDump>());
    subPanels_.push_back(std::make_unique<LegacyEnvironmentDump>());
    subPanels_.push_back(std::make_unique<LegacyQualityOperator>());
}

void LegacyEnvironmentPanel::OnInitialized() {
    titles_.clear();
    for (const auto& page : subPanels_) titles_.push_back(page->Title());
}

void LegacyEnvironmentPanel::OnDraw() {
    selected = IM::GUILayout::SelectionGrid(selected, titles_, 5, {IM::GUILayout::ExpandWidth(true)});
    intercept_ = IM::GUILayout::Toggle(intercept_, "当前页卡拦截事件");
    if (selected >= 0 && selected < static_cast<int>(subPanels_.size()))
        subPanels_[static_cast<std::size_t>(selected)]->DrawGUI();
}

}  // namespace Vantor::Box
