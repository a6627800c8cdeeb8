#pragma once

namespace Foundation::Experiment {

// The server distribution: download it from remote configuration, apply it to open local experiments.
class IDistributeService {
public:
    virtual ~IDistributeService() = default;
    virtual void SyncDistribution() = 0;
    virtual void SyncExperiments() = 0;
};

}  // namespace Foundation::Experiment
