#pragma once

#include <memory>
#include <string>

#include "Foundation/Experiment/IInitConfigurationProvider.h"
#include "Foundation/GameServices/PackageModuleSettings2.h"

namespace Foundation::Experiment {

// Settings of the experiment package.
class ExperimentSettings final : public GameServices::PackageModuleSettings2<ExperimentSettings> {
public:
    // The user property that carries every group.
    std::string CustomReportProperty = "game_model";
    std::shared_ptr<IInitConfigurationProvider> InitProvider;
};

}  // namespace Foundation::Experiment
