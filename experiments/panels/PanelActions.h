#pragma once

#include <memory>
#include <string>

#include "Foundation/Experiment/ExperimentGroup.h"
#include "Foundation/Experiment/IExperiment.h"

// What both experiment pages do to an experiment, with the alerts a tester sees.
namespace Foundation::Experiment::PanelActions {

// False also when no experiment package is registered.
bool PackageInitialized();
// Initialized or failed: nothing more to wait for.
bool PackageSettled();
// "配置详情为:" and the remote experiment's entries; nothing for a local one.
void ShowEntries(const IExperiment& experiment);
// Clears the force group (a local one reports it), then "操作成功！".
void ClearForceGroup(const std::shared_ptr<IExperiment>& experiment);
// Forces the group for this and later launches; a refusal is shown as "错误!" and its message.
bool ForceGroup(const std::string& name, ExperimentGroup group);
void Close(const std::string& name);

}  // namespace Foundation::Experiment::PanelActions
