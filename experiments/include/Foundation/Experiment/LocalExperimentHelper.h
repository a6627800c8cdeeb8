#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Foundation/Experiment/InitialConfiguration.h"
#include "Foundation/Experiment/LocalExpConfig.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Tasks/Task.h"

namespace Foundation::Experiment {

// Opening, drawing and keeping local experiments ("pkg_exp_" + name).
class LocalExperimentHelper {
public:
    static constexpr const char* ArchivePrefix = "pkg_exp_";

    // The opened experiment, or null when the user is not admitted; a configuration error raises.
    // The archive's save is awaited when the record changed.
    static Tasks::Task<std::shared_ptr<LocalExperiment>> Open(LocalExpConfig config,
                                                              std::shared_ptr<InitialConfiguration> configuration);
    // A 1-based group drawn by weight from the engine's random generator. Raises std::invalid_argument
    // for an empty array, a negative weight, or a sum outside 1..2^31 - 1.
    static std::int32_t Regroup(const std::vector<std::int32_t>& weights);

    static void UpdateExperiment(const std::shared_ptr<LocalExperiment>& experiment);
    static void Close(const std::shared_ptr<LocalExperiment>& experiment);
    static void ClearForceGroup(const std::shared_ptr<LocalExperiment>& experiment);
};

}  // namespace Foundation::Experiment
