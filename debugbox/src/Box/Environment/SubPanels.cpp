#include "Vantor/Box/Environment/SubPanels.h"

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/UIElements/ScrollView.h"
#include "UI/UIFactory.h"

namespace Vantor::Box {

using namespace Engine::UIElements;
namespace IM = Engine::IMGUI;

void DumpSubPanel::DrawGUI(VisualElement& parent) {
    std::shared_ptr<VisualElement> container;
    if (Scrolls()) {
        container = std::make_shared<ScrollView>(ScrollViewMode::Vertical);
    } else {
        container = std::make_shared<VisualElement>();
    }
    container->style().flexDirection = FlexDirection::Column;
    container->style().paddingTop = 10;
    const DumpPage page = Page();
    auto title = UI::UIFactory::CreateTitleLabel();
    title->SetText(page.heading);
    container->Add(title);
    for (const auto& row : page.rows) {
        auto label = UI::UIFactory::CreateLabel();
        label->SetText(row);
        container->Add(label);
    }
    for (const auto& entry : page.buttons) {
        auto button = UI::UIFactory::CreateButton();
        button->SetText(entry.text);
        button->clicked().AddListener(entry.action);
        container->Add(button);
    }
    parent.Add(container);
}

void LegacyDumpSubPanel::DrawGUI() {
    const DumpPage page = Page();
    IM::GUILayout::Label(page.heading);
    if (Scrolls()) scrollPosition_ = IM::GUILayout::BeginScrollView(scrollPosition_, IM::GUI::skin().GetStyle("Box"));
    for (const auto& row : page.rows) IM::GUILayout::Label(row);
    if (Scrolls()) IM::GUILayout::EndScrollView();
    for (const auto& entry : page.buttons) {
        if (IM::GUILayout::Button(entry.text) && entry.action) entry.action();
    }
}

}  // namespace Vantor::Box
