#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Vector2.h"
#include "Foundation/GameServices/SettingsDrawer.h"
#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/IUIDebugPanel.h"
#include "Vantor/Box/TabPages.h"

namespace Foundation::GameServices {

// The "公共库配置" tab of the retained box: one read-only page per registered settings object, in the
// store's order, taken when the panel is initialised.
class SettingsPanel final : public Vantor::Box::IUIDebugPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnCreateView(Engine::UIElements::VisualElement& parent) override;
    void OnDisable() override {}
    void OnDestroy() override {}

    int selected() const noexcept { return pages_ ? pages_->selected() : -1; }
    const std::vector<SettingsDrawer>& drawers() const noexcept { return drawers_; }
    Vantor::Box::TabPages* pages() const noexcept { return pages_.get(); }

private:
    std::vector<SettingsDrawer> drawers_;
    std::shared_ptr<Engine::UIElements::VisualElement> child_;
    std::shared_ptr<Vantor::Box::TabPages> pages_;
};

// The same tab of the legacy box.
class LegacySettingsPanel final : public Vantor::Box::IDebugPanel {
public:
    std::string Title() const override { return "公共库配置"; }
    int Priority() const override { return 9; }
    int Height() const override { return 600; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

    std::vector<std::shared_ptr<SettingsObject>> AllSettings;
    std::vector<LegacySettingsDrawer> Menus;
    std::vector<std::string> Titles;
    int SelectedIndex = 0;

private:
    Engine::Vector2 scrollPosition_;
};

}  // namespace Foundation::GameServices
