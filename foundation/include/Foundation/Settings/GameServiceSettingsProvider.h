#pragma once

#include <memory>

#include "Foundation/GameServices/GameServiceSettings.h"

namespace Foundation::Settings {

// The generated values of the framework's own settings: LogLevel 30, no startup arguments.
class GameServiceSettingsProvider {
public:
    static std::shared_ptr<GameServices::GameServiceSettings> Provide();
};

}  // namespace Foundation::Settings
