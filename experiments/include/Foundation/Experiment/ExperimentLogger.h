#pragma once

#include <memory>
#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Foundation::Experiment {

// The package's logger (tag "ExperimentModule", the settings' level), made once per engine. Any thread.
class ExperimentLogger {
public:
    static std::shared_ptr<GameServices::ILogger> Get();
    static void I(std::string_view message);
    static void W(std::string_view message);
    static void E(std::string_view message);
};

}  // namespace Foundation::Experiment
