#include "Foundation/Settings/GameServiceSettingsProvider.h"

namespace Foundation::Settings {

std::shared_ptr<GameServices::GameServiceSettings> GameServiceSettingsProvider::Provide() {
    auto settings = std::make_shared<GameServices::GameServiceSettings>();
    settings->LogLevel = static_cast<GameServices::LogLevel>(30);
    return settings;
}

}  // namespace Foundation::Settings
