/*
 * Adds the switches and log mask common to extensions on top of the loadable settings base.
 */
#pragma once

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/PreferenceSettings.h"

namespace Foundation::GameServices {

// The fields every extension's settings asset has.
template <class T>
class PackageExtensionSettings : public PreferenceSettings<T> {
public:
    bool AutoInit = true;
    bool Enable = true;
    // -2 has every bit set but the lowest, so Debug (1) is dropped while Info (2) and above pass.
    GameServices::LogLevel LogLevel = static_cast<GameServices::LogLevel>(-2);

protected:
    PackageExtensionSettings() = default;
};

}  // namespace Foundation::GameServices
