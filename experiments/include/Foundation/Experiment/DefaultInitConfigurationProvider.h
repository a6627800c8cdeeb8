#pragma once

#include <memory>

#include "Foundation/Experiment/IInitConfigurationProvider.h"

namespace Foundation::Experiment {

// No hooks, no remote time limit.
class DefaultInitConfigurationProvider final : public IInitConfigurationProvider {
public:
    std::shared_ptr<InitialConfiguration> Provide() override {
        return std::make_shared<InitialConfiguration>();
    }
};

}  // namespace Foundation::Experiment
