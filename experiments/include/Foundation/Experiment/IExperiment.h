#pragma once

namespace Foundation::Experiment {

// One experiment of the package (its operations come with the experiments themselves).
class IExperiment {
public:
    virtual ~IExperiment() = default;
};

}  // namespace Foundation::Experiment
