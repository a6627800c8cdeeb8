#pragma once

namespace Foundation::Experiment {

// What the game's dynamic-experiment hook is handed at start-up.
class IExperimentHandle {
public:
    virtual ~IExperimentHandle() = default;
};

}  // namespace Foundation::Experiment
