#pragma once

#include <memory>

#include "Foundation/Experiment/ExperimentSettings.h"

namespace Foundation::Settings {

// The generated values of the experiment settings.
class ExperimentSettingsProvider {
public:
    // The default start-up configuration provider; enabled with automatic initialisation, LogLevel 30,
    // Debug off.
    static std::shared_ptr<Experiment::ExperimentSettings> Provide();
    // Registers Provide() in the settings store (the slot of Injections).
    static void Register();
};

}  // namespace Foundation::Settings
