#pragma once

#include <string_view>

#include "Foundation/GameServices/ILogger.h"

namespace Foundation::Experiment {

// The package's logger (tag "ExperimentModule", the settings' level), made once per engine.
class ExperimentLogger {
public:
    static GameServices::ILogger& Get();
    static void I(std::string_view message);
    static void W(std::string_view message);
    static void E(std::string_view message);
};

}  // namespace Foundation::Experiment
