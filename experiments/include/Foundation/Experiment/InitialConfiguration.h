#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Foundation::Experiment {

// What the game may supply at start-up of the experiments.
class InitialConfiguration {
public:
    // Experiment name -> group to migrate to.
    std::function<std::int32_t(const std::string&)> MigrateEvent;
    // Experiment name -> whether to open it.
    std::function<bool(const std::string&)> FilterEvent;
    // How long to wait for remote values; negative: no limit.
    std::int64_t RemoteTimeoutInMs = -1;

    std::int32_t ExecuteMigrateGroup(const std::string& name) const {
        return MigrateEvent ? MigrateEvent(name) : 0;
    }
    bool ExecuteFilter(const std::string& name) const { return FilterEvent ? FilterEvent(name) : true; }
};

}  // namespace Foundation::Experiment
