/*
 * Carries out the actions behind both debug pages and reports their results as alerts. The status
 * checks and ForceGroup turn exceptions into a plain answer, while the other calls let them reach
 * the caller.
 */
#include "PanelActions.h"

#include <exception>

#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"
#include "Foundation/Experiment/RemoteExperimentHelper.h"
#include "Foundation/GameServices/Status.h"
#include "Vantor/Box/DebugBox.h"

namespace Foundation::Experiment::PanelActions {

using Vantor::Box::DebugBox;
using Vantor::Box::MessageType;

namespace {
constexpr const char* Referrer = "ForceGroupPanel";

// The package's state, or Idle when there is none to ask.
GameServices::Status CurrentStatus() {
    // ExpClient throws runtime_error when no package is registered and bad_cast when another
    // implementation is; both derive from std::exception. Idle then makes the pages show their
    // not-ready text instead of failing.
    try {
        return ExperimentClient::ExpClient().CurrentStatus();
    } catch (const std::exception&) {
        return GameServices::Status::Idle;
    }
}
}  // namespace

bool PackageInitialized() {
    return CurrentStatus() == GameServices::Status::Initialized;
}

bool PackageSettled() {
    return GameServices::IsFinal(CurrentStatus());
}

void ShowEntries(const IExperiment& experiment) {
    // The pointer form of the cast gives null for a local experiment, where the reference form
    // would throw.
    const auto* remote = dynamic_cast<const RemoteExperiment*>(&experiment);
    if (remote == nullptr) return;
    DebugBox::Alert("配置详情为:" + remote->GetEntriesDesc(), MessageType::Info);
}

void ClearForceGroup(const std::shared_ptr<IExperiment>& experiment) {
    if (auto local = std::dynamic_pointer_cast<LocalExperiment>(experiment)) {
        LocalExperimentHelper::ClearForceGroup(local);
    } else if (auto remote = std::dynamic_pointer_cast<RemoteExperiment>(experiment)) {
        RemoteExperimentHelper::ClearForceGroup(remote);
    }
    DebugBox::Alert("操作成功！", MessageType::Info);
}

bool ForceGroup(const std::string& name, ExperimentGroup group) {
    try {
        ExperimentClient::SwitchExperimentIntoGroupForce(name, group, Referrer, true);
        // Reached only if the switch did not throw, so true means it was accepted, not that the
        // forced group is the effective one.
        return true;
    } catch (const std::exception& e) {
        DebugBox::Alert(std::string("错误!") + e.what(), MessageType::Warning);
        return false;
    }
}

void Close(const std::string& name) {
    ExperimentClient::CloseExperiment(name);
}

}  // namespace Foundation::Experiment::PanelActions
