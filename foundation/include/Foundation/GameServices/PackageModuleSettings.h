#pragma once

#include <string>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PreferenceSettings.h"

namespace Foundation::GameServices {

std::string FormatModuleSettings(bool autoInit, bool enable, LogLevel logLevel, bool debug);

// The fields every module's settings asset has.
template <class T>
class PackageModuleSettings : public PreferenceSettings<T> {
public:
    bool AutoInit = true;
    bool Enable = true;
    GameServices::LogLevel LogLevel = static_cast<GameServices::LogLevel>(-2);
    bool Debug = false;

    // "AutoInit: True\n Enable: True\nLogLevel: -2\n Debug: False"
    std::string ToString() const override { return FormatModuleSettings(AutoInit, Enable, LogLevel, Debug); }

protected:
    PackageModuleSettings() = default;
};

}  // namespace Foundation::GameServices
