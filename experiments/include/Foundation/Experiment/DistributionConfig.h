#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "Foundation/Experiment/DistributeObject.h"
#include "Foundation/Experiment/ExperimentGroup.h"

namespace Foundation::Experiment {

// The server distribution: the remote value "experiments_distribution" and the archive
// "lib_exp_distributions".
struct DistributionConfig {
    // Puts users of one kind into a fixed group of a local experiment.
    struct Config {
        std::string experimentName;
        bool enable = false;
        ExperimentGroup distributeGroup = ExperimentGroup::Invalidate;
        DistributeObject distributeObject = DistributeObject::All;
    };
    std::vector<Config> configs;
};

SORVEX_SERIALIZABLE(DistributionConfig::Config, experimentName, enable, distributeGroup, distributeObject)
SORVEX_SERIALIZABLE(DistributionConfig, configs)

}  // namespace Foundation::Experiment
