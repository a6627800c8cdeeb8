#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Foundation::Experiment {

class IExperimentHandle;

// Experiment name -> the group a local experiment takes over from the game's own earlier split.
using LocalExperimentMigrateCallback = std::function<std::int32_t(const std::string&)>;

// What the game may supply at start-up of the experiments.
class InitialConfiguration {
public:
    LocalExperimentMigrateCallback MigrateEvent;
    // Experiment name -> whether to open it.
    std::function<bool(const std::string&)> FilterEvent;
    // Called once at start-up, after every configured experiment is open.
    std::function<void(IExperimentHandle&)> DynamicExperimentEvent;
    // How long to wait for remote values: negative no limit, 0 no wait.
    std::int64_t RemoteTimeoutInMs = -1;

    std::int32_t ExecuteMigrateGroup(const std::string& name) const {
        return MigrateEvent ? MigrateEvent(name) : 0;
    }
    bool ExecuteFilter(const std::string& name) const { return FilterEvent ? FilterEvent(name) : true; }
    bool ShouldHandleDynamic() const { return static_cast<bool>(DynamicExperimentEvent); }
    void ExecuteDynamicExperiment(IExperimentHandle& handle) const {
        if (DynamicExperimentEvent) DynamicExperimentEvent(handle);
    }
};

}  // namespace Foundation::Experiment
