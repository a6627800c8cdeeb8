/*
 * Presents the environment pages as one panel of the legacy box, with all its drawing in OnDraw.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Vantor/Box/Environment/SubPanels.h"
#include "Vantor/Box/IDebugPanel.h"

namespace Vantor::Box {

// The "开发环境" tab of the legacy box; its values are read again in every pass.
class LegacyEnvironmentPanel final : public IDebugPanel {
public:
    LegacyEnvironmentPanel();
    std::string Title() const override { return "开发环境"; }
    int Priority() const override { return 10; }
    int Height() const override { return 320; }
    // False until SetInterceptTouchEvent(true); DebugWindow passes the answer on only while it is
    // expanded with this panel selected.
    bool InterceptTouchEvent() const override { return intercept_; }
    void SetInterceptTouchEvent(bool on) noexcept { intercept_ = on; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override {}

    // Writable from outside with no range check here, so a writer must keep it within titles().
    int selected = 0;
    const std::vector<std::string>& titles() const noexcept { return titles_; }

private:
    std::vector<std::unique_ptr<ILegacySubPanel>> subPanels_;
    std::vector<std::string> titles_;
    bool intercept_ = false;
};

}  // namespace Vantor::Box
