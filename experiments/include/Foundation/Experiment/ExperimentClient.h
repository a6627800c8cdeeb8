#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/Experiment/ExperimentGroup.h"
#include "Foundation/Experiment/IExperiment.h"
#include "Foundation/Experiment/LocalExperiment.h"

namespace Foundation::Experiment {

class ExperimentModule;

// The game's entry to the running experiment package (resolved from the registry on first use).
class ExperimentClient {
public:
    static constexpr std::int32_t MinIdInclude = 1;
    static constexpr std::int32_t MaxIDExclude = 1000;

    // The module; std::bad_cast when the registered IGroupExperiment is not the experiment module,
    // std::runtime_error when none is registered.
    static ExperimentModule& ExpClient();

    static bool IsInitialized();
    static void CloseExperiment(const std::string& experimentName);
    static void SwitchExperimentIntoGroupForce(const std::string& experimentName, ExperimentGroup group,
                                               const std::optional<std::string>& referrer, bool serialized);
    static std::vector<std::shared_ptr<IExperiment>> GetAllOpenedExperiments();
    static std::shared_ptr<LocalExperiment> GetLocalExperiment(const std::string& experimentName);
    static std::string GetReportingMsg(const IExperiment& experiment);
};

}  // namespace Foundation::Experiment
