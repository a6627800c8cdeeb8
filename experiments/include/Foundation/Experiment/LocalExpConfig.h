#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Foundation/Experiment/BasicExperimentConfig.h"
#include "Foundation/Experiment/ExperimentObject.h"
#include "Foundation/Experiment/GroupConflictStrategy.h"

namespace Foundation::Experiment {

// A local experiment: one weight per group, who takes part, and what a changed split does.
class LocalExpConfig : public BasicExperimentConfig {
public:
    std::vector<std::int32_t> weights;
    ExperimentObject targetObject = ExperimentObject::All;
    GroupConflictStrategy strategy = GroupConflictStrategy::NotSupported;

    LocalExpConfig() = default;
    LocalExpConfig(std::int32_t id_, std::string name, std::vector<std::int32_t> weights_,
                   ExperimentObject target = ExperimentObject::All,
                   GroupConflictStrategy strategy_ = GroupConflictStrategy::NotSupported)
        : weights(std::move(weights_)), targetObject(target), strategy(strategy_) {
        id = id_;
        experimentName = std::move(name);
    }

    // Also: at least one weight, none negative, and a sum from 1 to 2^31 - 1 (so the draw can run).
    bool Check() const override;
    // "weights: 1:1, targetObject: All, strategy: NotSupported".
    std::string ToString() const override;

    // Weights the draw accepts (the same rule as Check's).
    static bool WeightsUsable(const std::vector<std::int32_t>& weights);
};

SORVEX_SERIALIZABLE_DERIVED(LocalExpConfig, BasicExperimentConfig, weights, targetObject, strategy)

}  // namespace Foundation::Experiment
