#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Foundation/GameServices/IPackageAPI.h"

namespace Foundation::GameServices {

// Stage 1 of the start-up: main thread, generated settings, packages.
class Manifest {
public:
    using PackageFactory = std::function<std::shared_ptr<IPackageAPI>()>;

    // What the host links: the generated settings' Inject and the packages in their fixed order.
    // Kept until the engine ends.
    static void Configure(std::function<void()> injectSettings, std::vector<PackageFactory> packages);

    // Hooks Boost to the engine's after-assemblies-loaded phase and Launcher::StartApplication to its
    // before-splash-screen phase. Load hooks are process-wide: the first call registers, later ones
    // do nothing.
    static void InstallLoadHooks();

    // Configure, then InstallLoadHooks.
    static void Install(std::function<void()> injectSettings, std::vector<PackageFactory> packages);

    // Installs the main thread, clears the editor hooks, injects the settings, constructs and registers
    // the packages in order, then runs the generated registry's after-assemblies-loaded entry.
    static void Boost();

    static void ResetForTests();
};

}  // namespace Foundation::GameServices
