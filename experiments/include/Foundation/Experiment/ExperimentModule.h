#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/IExperiment.h"
#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark2.h"

namespace Foundation::Experiment {

// The A/B experiment package, registered after the analytics packages.
class ExperimentModule final : public GameServices::Benchmark::PackageModuleBenchmark2<ExperimentSettings> {
public:
    ExperimentModule() = default;

    std::optional<std::string> Id() const override { return "ExperimentModule"; }
    const std::map<std::string, std::shared_ptr<IExperiment>>& Experiments() const noexcept {
        return experiments;
    }

protected:
    void Init() override;

    std::map<std::string, std::shared_ptr<IExperiment>> experiments;
};

}  // namespace Foundation::Experiment
