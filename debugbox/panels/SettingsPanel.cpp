#include "Foundation/GameServices/SettingsPanel.h"

#include "Engine/IMGUI/GUILayout.h"
#include "Engine/UIElements/ScrollView.h"
#include "Foundation/GameServices/SettingStore.h"
#include "UI/UIFactory.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"

namespace Foundation::GameServices {

VANTOR_DEBUG_INJECTOR(SettingsPanel);
VANTOR_DEBUG_INJECTOR(LegacySettingsPanel);

using namespace Engine::UIElements;
namespace IM = Engine::IMGUI;

void SettingsPanel::OnInitialized() {
    drawers_.clear();
    for (auto& settings : SettingStore::GetAllSettings()) {
        if (settings) drawers_.emplace_back(std::move(settings));
    }

    child_ = std::make_shared<VisualElement>();
    child_->style().flexDirection = FlexDirection::Row;
    child_->style().flexGrow = 1;

    auto tabBar = std::make_shared<ScrollView>(ScrollViewMode::Vertical);
    tabBar->contentContainer()->style().justifyContent = Justify::SpaceBetween;
    child_->Add(tabBar);

    auto area = std::make_shared<ScrollView>(ScrollViewMode::Vertical);
    area->style().marginLeft = 16;
    area->style().paddingLeft = 16;
    area->style().flexGrow = 1;
    area->AddToClassList("Divider");
    child_->Add(area);

    pages_ = std::make_shared<Vantor::Box::TabPages>(area, [this](std::size_t index, VisualElement& parent) {
        drawers_[index].DrawGUI(parent);
    });
    for (const auto& drawer : drawers_) {
        auto tab = Vantor::Box::TabPages::AddTab(pages_, drawer.Title());
        tab->style().marginTop = 8;
        tab->style().marginBottom = 8;
        tabBar->Add(tab);
    }
    if (!drawers_.empty()) pages_->Select(0);
}

void SettingsPanel::OnCreateView(VisualElement& parent) {
    if (child_) parent.Add(child_);
}

void LegacySettingsPanel::OnInitialized() {
    AllSettings.clear();
    Menus.clear();
    Titles.clear();
    for (auto& settings : SettingStore::GetAllSettings()) {
        if (!settings) continue;
        AllSettings.push_back(settings);
        Menus.emplace_back(settings);
        Titles.push_back(Menus.back().Title());
    }
}

void LegacySettingsPanel::OnDraw() {
    if (AllSettings.empty()) {
        IM::GUILayout::Label("未找到已注册的公共库设置");
        return;
    }
    SelectedIndex = IM::GUILayout::SelectionGrid(SelectedIndex, Titles, 5, {IM::GUILayout::ExpandWidth(true)});
    scrollPosition_ = IM::GUILayout::BeginScrollView(scrollPosition_);
    if (SelectedIndex >= 0 && SelectedIndex < static_cast<int>(Menus.size()))
        Menus[static_cast<std::size_t>(SelectedIndex)].DrawGUI();
    IM::GUILayout::EndScrollView();
}

}  // namespace Foundation::GameServices
