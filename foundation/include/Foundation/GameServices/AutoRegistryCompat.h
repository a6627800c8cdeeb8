#pragma once

#include <functional>

#include "Engine/GameEngine.h"

namespace Foundation::GameServices {

// The callbacks a generated registry would run at the two start-up stages. This system has none; a host
// that has one installs its entry here instead of the registry being looked up by name.
class AutoRegistryCompat {
public:
    using Entry = std::function<void(Engine::LoadPhase)>;

    static void SetAutoRegistry(Entry entry);
    static bool HasAutoRegistry();
    // Runs the installed entry for the phase, if any.
    static void CallWithLoadType(Engine::LoadPhase phase);

    static void ResetForTests();
};

}  // namespace Foundation::GameServices
