/*
 * Carries the start-up configuration and the distribution service behind IExperimentHandle, which
 * declares no accessors, so a hook must downcast to reach them.
 */
#pragma once

#include <memory>

#include "Foundation/Experiment/IDistributeService.h"
#include "Foundation/Experiment/IExperimentHandle.h"
#include "Foundation/Experiment/InitialConfiguration.h"

namespace Foundation::Experiment {

// The handle given to the game's dynamic-experiment hook.
class ExperimentHandleImpl final : public IExperimentHandle {
public:
    // Shares ownership of both objects; a null argument is stored and returned as is.
    ExperimentHandleImpl(std::shared_ptr<InitialConfiguration> configuration, std::shared_ptr<IDistributeService> service)
        : configuration_(std::move(configuration)), service_(std::move(service)) {}

    // Refers to the member itself, so copy the pointer to keep it past the handle's life.
    const std::shared_ptr<InitialConfiguration>& Configuration() const noexcept { return configuration_; }
    const std::shared_ptr<IDistributeService>& DistributeService() const noexcept { return service_; }

private:
    std::shared_ptr<InitialConfiguration> configuration_;
    std::shared_ptr<IDistributeService> service_;
};

}  // namespace Foundation::Experiment
