#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/VisualElement.h"

namespace Vantor::Box {

// Tabs over one page area, as the retained environment and settings panels use them: a disabled tab
// marks the shown page; pressing the shown page's tab does nothing, any other empties the area and
// draws its page there.
class TabPages {
public:
    using Draw = std::function<void(std::size_t index, Engine::UIElements::VisualElement& area)>;

    TabPages(std::shared_ptr<Engine::UIElements::VisualElement> area, Draw draw)
        : area_(std::move(area)), draw_(std::move(draw)) {}

    // Adds a sub-tab captioned `title` (the toolkit's tab at font size 20, no side margins, at least 120
    // wide) whose presses select the page of its index; returns it for the caller to place.
    static std::shared_ptr<Engine::UIElements::Button> AddTab(const std::shared_ptr<TabPages>& pages, std::string title);
    // Presses of `tab` select page `index`. The pages keep a weak handle to this.
    static void Connect(const std::shared_ptr<TabPages>& pages, Engine::UIElements::Button& tab, std::size_t index);
    void AddTab(std::shared_ptr<Engine::UIElements::Button> tab) { tabs_.push_back(std::move(tab)); }
    void Select(std::size_t index);

    int selected() const noexcept { return selected_; }  // -1: none
    int draws() const noexcept { return draws_; }
    const std::vector<std::shared_ptr<Engine::UIElements::Button>>& tabs() const noexcept { return tabs_; }

private:
    std::shared_ptr<Engine::UIElements::VisualElement> area_;
    Draw draw_;
    std::vector<std::shared_ptr<Engine::UIElements::Button>> tabs_;
    int selected_ = -1;
    int draws_ = 0;
};

}  // namespace Vantor::Box
