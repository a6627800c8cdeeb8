#pragma once

namespace Foundation::Experiment {

// Marks the experiment package in the registry; the facade resolves it.
class IGroupExperiment {
public:
    virtual ~IGroupExperiment() = default;
};

}  // namespace Foundation::Experiment
