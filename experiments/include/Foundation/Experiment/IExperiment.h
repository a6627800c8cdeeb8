#pragma once

#include <cstdint>
#include <string>

#include "Foundation/Experiment/ExperimentGroup.h"
#include "Foundation/Experiment/ExperimentMode.h"
#include "Foundation/Experiment/GroupSource.h"

namespace Foundation::Experiment {

// One opened experiment, as the game and the panels read it.
class IExperiment {
public:
    virtual ~IExperiment() = default;
    virtual std::string Name() const = 0;
    virtual ExperimentGroup Group() const = 0;
    virtual Experiment::ExperimentMode ExperimentMode() const = 0;
    virtual std::int32_t GroupCount() const = 0;
    virtual std::int32_t Id() const = 0;
    virtual Experiment::GroupSource GroupSource() const = 0;
};

}  // namespace Foundation::Experiment
