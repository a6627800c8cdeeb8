#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Vector2.h"
#include "Foundation/Experiment/IExperiment.h"
#include "Vantor/Box/IDebugPanel.h"

namespace Foundation::Experiment {

// The immediate-mode box's page "分组实验": each open experiment with its group and source, a toggle
// per group to force one, and the clearing of its record. Main thread.
class ExperimentPanel final : public Vantor::Box::IDebugPanel, public std::enable_shared_from_this<ExperimentPanel> {
public:
    struct ExperimentItem {
        std::shared_ptr<IExperiment> experiment;
    };

    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 600; }
    bool InterceptTouchEvent() const override { return true; }

    void OnInitialized() override { ReloadExperiments(); }
    void OnEnable() override { ReloadExperiments(); }
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override { _models.clear(); }

    void ReloadExperiments();
    const std::vector<ExperimentItem>& Models() const noexcept { return _models; }

    // "当前分组:{0}【分组数：{1}】【来源:{2}】" of one experiment ("-" for no group).
    static std::string GroupLine(const IExperiment& experiment);

private:
    void DrawExperiment(const std::shared_ptr<IExperiment>& experiment);
    void ConfirmClear(const std::string& name);

    Engine::Vector2 _scrollPosition;
    std::vector<ExperimentItem> _models;
    // What the controls asked for, run once the pass has drawn them all, so every pass of one event
    // draws the same controls.
    std::vector<std::function<void()>> pending_;
};

}  // namespace Foundation::Experiment
