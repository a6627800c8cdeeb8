#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PreferenceSettings.h"

namespace Foundation::GameServices {

// The framework's own settings: the default logger's mask and the startup arguments.
class GameServiceSettings final : public PreferenceSettings<GameServiceSettings> {
public:
    GameServices::LogLevel LogLevel = static_cast<GameServices::LogLevel>(-2);
    // Parsed by AppConfig.
    std::optional<std::string> StartupArguments;

    // "LogLevel: " + the mask's text.
    std::string ToString() const override;
};

}  // namespace Foundation::GameServices
