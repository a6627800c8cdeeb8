/*
 * Builds the default logger settings and registers them with the setting store: logging enabled,
 * delivery synchronous, level 0 and a cache limit of 10000.
 */
#include "Foundation/Settings/LoggerSettingsProvider.h"

#include <vector>

#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/IO/LogCatAdapter2.h"

namespace Foundation::Settings {

std::shared_ptr<IO::LoggerSettings> LoggerSettingsProvider::Provide() {
    auto settings = std::make_shared<IO::LoggerSettings>();
    // The builder receives a factory, not a finished list, so the adapter is created when the
    // lambda runs and each run makes a new one.
    settings->AndroidBuilder = std::make_shared<IO::LogBuilder>([] {
        return std::vector<std::shared_ptr<IO::ILogAdapter>>{
            std::make_shared<IO::LogCatAdapter2>("EngineLog", "")};
    });
    settings->Enable = true;
    settings->LogLevel = 0;
    settings->MaxCacheSize = 10000;
    settings->IsAsyncMode = false;
    return settings;
}

void LoggerSettingsProvider::Register() {
    GameServices::SettingStore::RegisterSettings(Provide());
}

}  // namespace Foundation::Settings
