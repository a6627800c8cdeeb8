#pragma once

#include <cstdint>
#include <string>

#include "Engine/JsonUtility.h"
#include "Foundation/Experiment/BasicExperimentConfig.h"
#include "Foundation/Experiment/IExperiment.h"

namespace Foundation::Experiment {

// The stored part every experiment shares: id, name, the force group and the assigned group.
class BasicExperiment : public IExperiment {
public:
    std::int32_t id = 0;
    std::string experimentName;
    ExperimentGroup forceGroup = ExperimentGroup::Invalidate;
    ExperimentGroup group = ExperimentGroup::Invalidate;

    BasicExperiment() = default;
    BasicExperiment(std::int32_t id_, std::string name) : id(id_), experimentName(std::move(name)) {}

    std::string Name() const override { return experimentName; }
    std::int32_t Id() const override { return id; }
    // The force group when set, else the assigned one.
    ExperimentGroup Group() const override;
    Experiment::GroupSource GroupSource() const override;

    // Takes id and name from the config; true when either differed. No config: false.
    virtual bool Sync(const BasicExperimentConfig* config);

    ExperimentGroup ForceGroup() const noexcept { return forceGroup; }
    // Equal to the current force group: false. 0 clears it; a negative value or one above GroupCount
    // raises "New group value [X] exception."; true when it changed.
    bool SetForceGroup(ExperimentGroup newGroup);
};

SORVEX_SERIALIZABLE(BasicExperiment, id, experimentName, forceGroup, group)

}  // namespace Foundation::Experiment
