#pragma once

#include <cstdint>
#include <vector>

#include "Foundation/Experiment/BasicExperiment.h"
#include "Foundation/Experiment/LocalExpConfig.h"

namespace Foundation::Experiment {

// A weighted experiment the package draws itself. Stored as "pkg_exp_" + name: id, experimentName,
// forceGroup, group, weights. The distributed group lives in memory only.
class LocalExperiment final : public BasicExperiment {
public:
    std::vector<std::int32_t> weights;
    ExperimentGroup DistributeGroup = ExperimentGroup::Invalidate;

    LocalExperiment() = default;
    // From a config: its id, name and weights, no group yet.
    explicit LocalExperiment(const LocalExpConfig& config)
        : BasicExperiment(config.id, config.experimentName), weights(config.weights) {}

    Experiment::ExperimentMode ExperimentMode() const override { return ExperimentMode::Local; }
    std::int32_t GroupCount() const override { return static_cast<std::int32_t>(weights.size()); }
    // A distributed group comes first.
    ExperimentGroup Group() const override;
    Experiment::GroupSource GroupSource() const override;

    // Only a local config; also takes its weights when they differ. True when anything changed.
    bool Sync(const BasicExperimentConfig* config) override;

    // Out of range (0 included) only logs its warning and keeps the old value.
    void DistributeGroupTo(ExperimentGroup newGroup);

    // Whether the configured weights no longer describe the stored split: a conflict unless both arrays
    // have the same length and are proportional at every position.
    bool IsConflict(const std::vector<std::int32_t>& otherWeights) const;
};

SORVEX_SERIALIZABLE_DERIVED(LocalExperiment, BasicExperiment, weights)

}  // namespace Foundation::Experiment
