#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Coroutine.h"
#include "Engine/Routine.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/VisualElement.h"
#include "Foundation/Experiment/IExperiment.h"
#include "Vantor/Box/IUIDebugPanel.h"

namespace Foundation::Experiment {

// The retained-mode box's page "分组实验": one card per open experiment, where a tester forces, clears
// or deletes a group. Before the package is up it says so, and shows the list once it is. Main thread.
class ExperimentUIPanel final : public Vantor::Box::IUIDebugPanel,
                                public std::enable_shared_from_this<ExperimentUIPanel> {
public:
    std::string Title() const override { return "分组实验"; }
    int Priority() const override { return 70; }
    int Height() const override { return 800; }

    void OnInitialized() override;
    void OnEnable() override { IsEnable = true; }
    void OnCreateView(Engine::UIElements::VisualElement& parent) override;
    void OnDisable() override { IsEnable = false; }
    void OnDestroy() override;

    void ReloadExperiments();

    bool IsEnable = false;
    Engine::UIElements::VisualElement* ContentRoot() const noexcept { return content_.get(); }
    Engine::UIElements::ListView* ExperimentListView() const noexcept { return list_; }
    const std::vector<std::shared_ptr<IExperiment>>& Experiments() const noexcept { return experiments_; }
    // Whether the routine waiting for the package still runs.
    bool IsWaiting() const noexcept { return static_cast<bool>(waiting_) && !waiting_.IsDone(); }

    // One card of the list, unbound.
    std::shared_ptr<Engine::UIElements::VisualElement> MakeItem();
    void BindItem(Engine::UIElements::VisualElement& item, int index);

private:
    static Engine::Routine WaitForPackage(std::weak_ptr<ExperimentUIPanel> weak);
    void Show(Engine::UIElements::VisualElement& parent);
    void Build();

    std::weak_ptr<Engine::UIElements::VisualElement> Parent;
    std::shared_ptr<Engine::UIElements::VisualElement> content_;
    Engine::UIElements::ListView* list_ = nullptr;
    std::vector<std::shared_ptr<IExperiment>> experiments_;
    Engine::Coroutine waiting_;
};

}  // namespace Foundation::Experiment
