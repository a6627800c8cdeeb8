#pragma once

#include <memory>
#include <vector>

#include "Foundation/Experiment/RemoteExpConfig.h"
#include "Foundation/Experiment/RemoteExperiment.h"

namespace Foundation::Experiment {

// Opening and keeping remote experiments ("rem_exp_" + name).
class RemoteExperimentHelper {
public:
    static constexpr const char* ArchivePrefix = "rem_exp_";

    // Raises for an id out of range or a blank name. Saves are started, not awaited.
    static std::shared_ptr<RemoteExperiment> Open(const RemoteExpConfig& config);
    // The first variant whose arguments all equal the current remote values; 0 when none.
    static ExperimentGroup MatchGroup(const std::vector<VariantInfo>& variants);

    static void UpdateExperiment(const std::shared_ptr<RemoteExperiment>& experiment);
    static void Close(const std::shared_ptr<RemoteExperiment>& experiment);
    static void ClearForceGroup(const std::shared_ptr<RemoteExperiment>& experiment);
};

}  // namespace Foundation::Experiment
