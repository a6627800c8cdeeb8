#pragma once

#include <string_view>

#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/LogLevel.h"
#include "Sorvex/Core/CoreLogger.h"

namespace Sorvex::Core {

// The framework's static entry: the service locator, the inner-debug flag and the core logger.
class S {
public:
    // Same answer as GameContext::Resolve (a pointer owned by the registry, nullptr when nothing fits).
    template <class T>
    static T* Resolve() {
        return Foundation::GameServices::GameContext::Resolve<T>();
    }

    // The app's package identifier ends with "inner" (fixed at first use).
    static bool IsInnerDebug();
    static CoreLogger& Logger();
    static void Log(std::string_view message, Foundation::GameServices::LogLevel level);

    static void ResetForTests();
};

}  // namespace Sorvex::Core
