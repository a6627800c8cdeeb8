#include "Foundation/GameServices/Manifest.h"

#include <mutex>
#include <utility>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/AutoRegistryCompat.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/Launcher.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"

namespace Foundation::GameServices {

namespace {

struct Configuration {
    std::mutex mutex;
    bool configured = false;
    std::function<void()> injectSettings;
    std::vector<Manifest::PackageFactory> packages;
};

Configuration& GetConfiguration() {
    static Configuration configuration;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { Manifest::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return configuration;
}

// The load hooks outlive engines; a stage runs only in an engine whose host configured the start-up.
bool IsConfigured() {
    auto& configuration = GetConfiguration();
    std::lock_guard lock(configuration.mutex);
    return configuration.configured;
}

}  // namespace

void Manifest::Configure(std::function<void()> injectSettings, std::vector<PackageFactory> packages) {
    auto& configuration = GetConfiguration();
    std::lock_guard lock(configuration.mutex);
    configuration.configured = true;
    configuration.injectSettings = std::move(injectSettings);
    configuration.packages = std::move(packages);
}

void Manifest::InstallLoadHooks() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::GameEngine::RegisterLoadHook(Engine::LoadPhase::AfterAssembliesLoaded, [] {
            if (IsConfigured()) Manifest::Boost();
        });
        Engine::GameEngine::RegisterLoadHook(Engine::LoadPhase::BeforeSplashScreen, [] {
            if (IsConfigured()) Launcher::StartApplication();
        });
    });
}

void Manifest::Install(std::function<void()> injectSettings, std::vector<PackageFactory> packages) {
    Configure(std::move(injectSettings), std::move(packages));
    InstallLoadHooks();
}

void Manifest::Boost() {
    MainThreadSyncContext::Install();
    GameContext::Boost();
    std::function<void()> injectSettings;
    std::vector<PackageFactory> packages;
    {
        auto& configuration = GetConfiguration();
        std::lock_guard lock(configuration.mutex);
        injectSettings = configuration.injectSettings;
        packages = configuration.packages;
    }
    // Package constructors load their settings, so the settings come first.
    if (injectSettings) injectSettings();
    for (const auto& make : packages) {
        if (make) GameContext::RegisterPackage(make());
    }
    AutoRegistryCompat::CallWithLoadType(Engine::LoadPhase::AfterAssembliesLoaded);
}

void Manifest::ResetForTests() {
    std::function<void()> injectSettings;
    std::vector<PackageFactory> packages;
    auto& configuration = GetConfiguration();
    std::lock_guard lock(configuration.mutex);
    configuration.configured = false;
    injectSettings.swap(configuration.injectSettings);
    packages.swap(configuration.packages);
}

}  // namespace Foundation::GameServices
