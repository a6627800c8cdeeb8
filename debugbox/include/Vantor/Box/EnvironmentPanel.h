/*
 * Presents the environment pages as one panel of the retained box, owning the page objects and
 * handing the switching between them to TabPages. The enable, disable and destroy hooks are empty,
 * so the work lies in the constructor, OnInitialized and OnCreateView.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Vantor/Box/Environment/SubPanels.h"
#include "Vantor/Box/IUIDebugPanel.h"
#include "Vantor/Box/TabPages.h"

namespace Vantor::Box {

// The "开发环境" tab of the retained box: five sub-pages behind a sub-tab bar.
class EnvironmentPanel final : public IUIDebugPanel {
public:
    EnvironmentPanel();
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 500; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(Engine::UIElements::VisualElement& parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    // Gives 0 both for the first page and while pages_ is null; check pages() to tell them apart.
    int selected() const noexcept { return pages_ ? pages_->selected() : 0; }
    TabPages* pages() const noexcept { return pages_.get(); }
    const std::shared_ptr<Engine::UIElements::VisualElement>& Child() const noexcept { return child_; }

private:
    std::vector<std::unique_ptr<ISubPanel>> subPanels_;
    std::shared_ptr<Engine::UIElements::VisualElement> child_;
    std::shared_ptr<TabPages> pages_;
};

}  // namespace Vantor::Box
