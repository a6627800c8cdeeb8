/*
 * Draws the immediate-mode debug page on which a tester inspects the opened experiments, forces
 * their groups or clears their records. ReloadExperiments copies the experiment pointers into
 * _models, and each OnDraw pass paints one card per entry, reading group and source live from the
 * experiment. A pressed control only queues a closure in pending_; OnDraw runs the queue at the
 * end of the pass, and the closures reach the package through PanelActions.
 */
#include "Foundation/Experiment/ExperimentPanel.h"

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "PanelActions.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/DebugBox.h"

namespace Foundation::Experiment {

VANTOR_DEBUG_INJECTOR(ExperimentPanel);

using namespace Engine::IMGUI;
using Vantor::Box::DebugBox;
using Vantor::Box::MessageSlice;
using Vantor::Box::MessageType;

void ExperimentPanel::ReloadExperiments() {
    _models.clear();
    // Checked before the client is asked, because ExpClient throws when no package is registered;
    // the page is then left with an empty list, not a stale one.
    if (!PanelActions::PackageInitialized()) return;
    for (auto& experiment : ExperimentClient::GetAllOpenedExperiments()) _models.push_back({std::move(experiment)});
}

// Invalidate prints as "-" while count and source still follow, so a remote experiment that
// matched none of its 3 variants starts with 当前分组:-【分组数：3】.
std::string ExperimentPanel::GroupLine(const IExperiment& experiment) {
    const ExperimentGroup group = experiment.Group();
    return "当前分组:" + (group == ExperimentGroup::Invalidate ? std::string("-") : ToString(group)) + "【分组数：" +
           std::to_string(experiment.GroupCount()) + "】【来源:" + ToString(experiment.GroupSource()) + "】";
}

void ExperimentPanel::OnDraw() {
    if (!PanelActions::PackageInitialized()) {
        GUILayout::Label("分组实验还未初始化成功...");
        return;
    }
    if (_models.empty()) {
        GUILayout::Label("分组实验为空...");
        return;
    }
    _scrollPosition = GUILayout::BeginScrollView(_scrollPosition, {GUILayout::ExpandWidth(true)});
    for (const ExperimentItem& item : _models) DrawExperiment(item.experiment);
    GUILayout::EndScrollView();
    // Actions change the list and the groups: they run after every control of this pass was drawn.
    auto actions = std::move(pending_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Running from the
    // local copy also lets an action queue another one without disturbing the loop.
    pending_.clear();
    for (auto& action : actions) action();
}

// The Begin and End calls must stay paired in reverse order, so nothing may return early between
// them.
void ExperimentPanel::DrawExperiment(const std::shared_ptr<IExperiment>& experiment) {
    const bool remote = experiment->ExperimentMode() == ExperimentMode::Remote;
    GUILayout::BeginHorizontal(GUI::skin().box);
    GUILayout::Space(5);
    GUILayout::BeginVertical();

    GUILayout::BeginHorizontal();
    GUILayout::Label("实验名:" + experiment->Name(), {GUILayout::MinWidth(300)});
    GUILayout::FlexibleSpace();
    GUILayout::Box(remote ? "远程" : "本地", {GUILayout::Width(60)});
    GUILayout::EndHorizontal();

    GUILayout::Label("实验Id:" + std::to_string(experiment->Id()));

    GUILayout::BeginHorizontal();
    GUILayout::Label(GroupLine(*experiment), {GUILayout::MinWidth(280)});
    // The short-circuit means a local experiment never gets this button drawn. The closure holds
    // its own shared_ptr, so the experiment outlives a reload of _models by an earlier action.
    if (remote && GUILayout::Button("配置详情")) {
        pending_.push_back([experiment] { PanelActions::ShowEntries(*experiment); });
    }
    if (experiment->GroupSource() == GroupSource::ForceGroup && GUILayout::Button("取消强制分组")) {
        pending_.push_back([this, experiment] {
            PanelActions::ClearForceGroup(experiment);
            ReloadExperiments();
        });
    }
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    GUILayout::Label("强制切换分组为:");
    const ExperimentGroup current = experiment->Group();
    // Groups are 1-based: a count of 3 draws toggles for 1, 2 and 3.
    for (int i = 1; i <= experiment->GroupCount(); ++i) {
        const auto group = static_cast<ExperimentGroup>(i);
        const bool on = group == current;
        // Toggle returns the state after input, so the current group's toggle yields true on each
        // pass; testing !on queues an action only for a newly chosen group. Pressing the current
        // one does nothing.
        if (GUILayout::Toggle(on, ToString(group)) && !on) {
            pending_.push_back([experiment, group] {
                if (!PanelActions::ForceGroup(experiment->Name(), group)) return;
                // The source is read again after the switch: a distributed group outranks a forced
                // one, so the force can succeed without changing the effective group.
                if (experiment->GroupSource() == GroupSource::DistributeGroup) {
                    DebugBox::Alert("切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。", MessageType::Info);
                }
            });
        }
    }
    GUILayout::FlexibleSpace();
    if (GUILayout::Button("清除实验存档")) {
        pending_.push_back([this, name = experiment->Name()] { ConfirmClear(name); });
    }
    GUILayout::EndHorizontal();

    GUILayout::EndVertical();
    GUILayout::EndHorizontal();
    GUILayout::Space(10);
}

void ExperimentPanel::ConfirmClear(const std::string& name) {
    // The dialog's buttons only run their action, so both close it. It may outlive the page.
    std::weak_ptr<ExperimentPanel> weak = weak_from_this();
    auto slice = std::make_shared<MessageSlice>(
        MessageType::Warning,
        std::string("请注意:执行此操作将会清除该游戏实验分组存档数据.并且不会真正移除实验，实验将在下次游戏启动时重新创建分组信息(如需移除实验，请前往Vantor/实验/设置)。是否继续"),
        std::string("继续"), std::function<void(MessageSlice&)>([weak, name](MessageSlice& s) {
            // Closing goes by name and runs even if the page has gone; only the reload needs the
            // page.
            PanelActions::Close(name);
            if (auto self = weak.lock()) self->ReloadExperiments();
            DebugBox::Alert("清除实验存档成功!", MessageType::Info);
            s.Close();
        }));
    // The slice owns this callback, so a strong pointer to the slice in it would form a cycle and
    // keep the dialog from being freed.
    slice->AddMenu("取消", [shown = std::weak_ptr<MessageSlice>(slice)] {
        if (auto s = shown.lock()) s->Close();
    });
    DebugBox::Message(slice);
}

}  // namespace Foundation::Experiment
