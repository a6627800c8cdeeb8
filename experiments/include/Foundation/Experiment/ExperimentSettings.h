#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/Experiment/IInitConfigurationProvider.h"
#include "Foundation/Experiment/LocalExpConfig.h"
#include "Foundation/Experiment/RemoteExpConfig.h"
#include "Foundation/GameServices/PackageModuleSettings2.h"

namespace Foundation::Experiment {

// Settings of the experiment package.
class ExperimentSettings final : public GameServices::PackageModuleSettings2<ExperimentSettings> {
public:
    // The user property that carries every group.
    std::string CustomReportProperty = "game_model";
    // Absent: none configured (the start-up says so).
    std::optional<std::vector<LocalExpConfig>> LocalExperiments;
    std::optional<std::vector<RemoteExpConfig>> RemoteExperiments;
    std::shared_ptr<IInitConfigurationProvider> InitProvider;

    // "CustomReportProperty: game_model\nLocalExperiments: [..]; [..]\n RemoteExperiments: [..]".
    std::string ToString() const override;
};

}  // namespace Foundation::Experiment
