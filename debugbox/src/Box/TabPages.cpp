/*
 * Switches pages that share one content area. A tab's click leads to Select, which enables the old
 * button, clears the area, has draw_ fill it for the new index and disables the new button, so the
 * disabled tab marks the current page.
 */
#include "Vantor/Box/TabPages.h"

#include "UI/UIFactory.h"

namespace Vantor::Box {

void TabPages::Connect(const std::shared_ptr<TabPages>& pages, Engine::UIElements::Button& tab, std::size_t index) {
    // The listener holds only a weak pointer, so a click after the pages are gone does nothing.
    std::weak_ptr<TabPages> weak = pages;
    tab.clicked().AddListener([weak, index] {
        if (auto self = weak.lock()) self->Select(index);
    });
}

std::shared_ptr<Engine::UIElements::Button> TabPages::AddTab(const std::shared_ptr<TabPages>& pages, std::string title) {
    auto tab = UI::UIFactory::CreateTab();
    tab->SetText(std::move(title));
    tab->style().fontSize = 20;
    tab->style().marginLeft = 0;
    tab->style().marginRight = 0;
    tab->style().minWidth = Engine::UIElements::Length::Pixels(120);
    Connect(pages, *tab, pages->tabs_.size());
    pages->AddTab(tab);
    return tab;
}

void TabPages::Select(std::size_t index) {
    if (index >= tabs_.size() || static_cast<int>(index) == selected_) return;
    if (selected_ >= 0) tabs_[static_cast<std::size_t>(selected_)]->SetEnabled(true);
    // Set before draw_ runs, so a Select of this same index from inside the drawing returns early
    // instead of recursing.
    selected_ = static_cast<int>(index);
    area_->Clear();
    ++draws_;
    draw_(index, *area_);
    tabs_[index]->SetEnabled(false);
}

}  // namespace Vantor::Box
