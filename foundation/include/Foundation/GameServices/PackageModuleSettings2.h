#pragma once

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/SerializableSettings.h"

namespace Foundation::GameServices {

// The fields every module's plain settings record has.
template <class T>
class PackageModuleSettings2 : public SerializableSettings<T> {
public:
    bool AutoInit = true;
    bool Enable = true;
    GameServices::LogLevel LogLevel = static_cast<GameServices::LogLevel>(-2);
    bool Debug = false;

protected:
    PackageModuleSettings2() = default;
};

}  // namespace Foundation::GameServices
