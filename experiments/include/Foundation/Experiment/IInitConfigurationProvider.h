/*
 * Lets the settings carry a replaceable source of the start-up hooks and the remote time limit.
 */
#pragma once

#include <memory>

#include "Foundation/Experiment/InitialConfiguration.h"

namespace Foundation::Experiment {

class IInitConfigurationProvider {
public:
    virtual ~IInitConfigurationProvider() = default;
    virtual std::shared_ptr<InitialConfiguration> Provide() = 0;
};

}  // namespace Foundation::Experiment
