#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Foundation/Experiment/ExperimentGroup.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/Experiment/IExperiment.h"
#include "Foundation/Experiment/IGroupExperiment.h"
#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark2.h"
#include "Tasks/Task.h"

namespace Foundation::Experiment {

class LocalExperiment;

// The opened experiments by name, in the order they were opened; a replaced entry keeps its place.
class ExperimentTable {
public:
    using Entry = std::pair<std::string, std::shared_ptr<IExperiment>>;

    bool empty() const noexcept { return entries_.empty(); }
    std::size_t size() const noexcept { return entries_.size(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

    std::shared_ptr<IExperiment> Find(const std::string& name) const;
    void Set(const std::string& name, std::shared_ptr<IExperiment> experiment);
    // The removed entry, or null.
    std::shared_ptr<IExperiment> Remove(const std::string& name);
    std::vector<std::shared_ptr<IExperiment>> Values() const;

private:
    std::vector<Entry> entries_;
};

// The A/B experiment package, registered after the analytics packages. Main thread.
class ExperimentModule final : public GameServices::Benchmark::PackageModuleBenchmark2<ExperimentSettings>,
                               public IGroupExperiment {
public:
    ExperimentModule() = default;
    ~ExperimentModule() override { *life_ = false; }

    std::optional<std::string> Id() const override { return "ExperimentModule"; }
    const ExperimentTable& Experiments() const noexcept { return experiments; }
    const ExperimentSettings& Settings() const noexcept { return *PackageSettings; }

    std::vector<std::shared_ptr<IExperiment>> GetAllOpenedExperiments() const { return experiments.Values(); }
    std::shared_ptr<LocalExperiment> GetLocalExperiment(const std::string& name) const;
    // Forgets the experiment, deletes its archive (a local one also sends "closeExp"); no group report.
    void CloseExperiment(const std::string& name);
    // Raises std::invalid_argument "You should open the experiment [name] first!" for one not open.
    void SwitchExperimentIntoGroupForce(const std::string& name, ExperimentGroup group,
                                        const std::optional<std::string>& referrer, bool serialized);
    // Reports the group and refreshes the user property of every group.
    void OnExperimentGroupChanged(const std::shared_ptr<IExperiment>& experiment,
                                  const std::optional<std::string>& referrer);

protected:
    void Init() override;

private:
    Tasks::Task<> RunStartUp();
    std::string EncodedGroups() const;

    ExperimentTable experiments;
    // Cleared when the module goes, so a start-up still running stops at its next step.
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

}  // namespace Foundation::Experiment
