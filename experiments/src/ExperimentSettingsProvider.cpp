/*
 * Builds the default experiment settings and registers them with the settings store. Provide makes
 * a new object on each call and does not touch the local or remote experiment lists, so those stay
 * as the settings type initialises them.
 */
#include "Foundation/Settings/ExperimentSettingsProvider.h"

#include "Foundation/Experiment/DefaultInitConfigurationProvider.h"
#include "Foundation/GameServices/SettingStore.h"

namespace Foundation::Settings {

std::shared_ptr<Experiment::ExperimentSettings> ExperimentSettingsProvider::Provide() {
    auto settings = std::make_shared<Experiment::ExperimentSettings>();
    settings->InitProvider = std::make_shared<Experiment::DefaultInitConfigurationProvider>();
    settings->AutoInit = true;
    settings->Enable = true;
    settings->LogLevel = static_cast<GameServices::LogLevel>(30);
    settings->Debug = false;
    return settings;
}

void ExperimentSettingsProvider::Register() {
    GameServices::SettingStore::RegisterSettings(Provide());
}

}  // namespace Foundation::Settings
