/*
 * Maps an ad platform to the client object that serves it and works out the app key for it. Get
 * keeps one client per platform in a process-wide cache guarded by g_mutex, and Create picks the
 * editor client or the device class by runtime. GetPlatformAppKey tries a debug test id, then the
 * configured app id, then the entry's own keys. The process reset empties the cache.
 */
#include "MorrowMediation/Clients/PlatformRegistry.h"

#include <map>
#include <mutex>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "MorrowMediation/Clients/PlatformClient.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationUtils.h"

namespace MorrowMediation::Clients {

namespace {
std::mutex g_mutex;
std::map<Api::Platform, std::shared_ptr<IPlatformClient>> g_clients;

void RegisterReset() {
    // The static's initializer runs once, so repeated Get calls do not register the reset again.
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&PlatformRegistry::ResetForTests);
        return true;
    }();
    (void)registered;
}

bool OnDevice() {
    const auto platform = Engine::Application::platform();
    return platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhonePlayer;
}
}  // namespace

std::shared_ptr<IPlatformClient> PlatformRegistry::Get(Api::Platform platform) {
    RegisterReset();
    {
        // The lock ends before Create, so a client is built without g_mutex held; a constructor
        // that came back to Get would otherwise deadlock.
        std::lock_guard lock(g_mutex);
        if (const auto it = g_clients.find(platform); it != g_clients.end()) return it->second;
    }
    auto made = Create(platform);
    std::lock_guard lock(g_mutex);
    return g_clients.emplace(platform, std::move(made)).first->second;  // a racing first use keeps one
}

std::shared_ptr<IPlatformClient> PlatformRegistry::Create(Api::Platform platform) {
    // The editor client takes whatever platform it is given, so CoreFramework throws on a device
    // but not here.
    if (OnDevice()) return CreateForDevice(platform);
    return std::make_shared<EditorPlatformClient>(platform);
}

std::shared_ptr<IPlatformClient> PlatformRegistry::CreateForDevice(Api::Platform platform) {
    switch (platform) {
        case Api::Platform::Facebook:
            return std::make_shared<FacebookPlatformClient>();
        case Api::Platform::Admob:
            return std::make_shared<AdmobPlatformClient>();
        case Api::Platform::Adx:
            return std::make_shared<AdxPlatformClient>();
        case Api::Platform::Applovin:
            return std::make_shared<ApplovinPlatformClient>();
        case Api::Platform::Aps:
            return std::make_shared<ApsPlatformClient>();
        // Has no client class, and shares the exception below with values outside the enumeration.
        case Api::Platform::CoreFramework:
            break;
    }
    throw std::runtime_error("Dot support for platform " + Api::ToString(platform));
}

std::optional<PlatformConfiguration> PlatformRegistry::ConfigurationOf(Api::Platform platform) {
    switch (platform) {
        case Api::Platform::Facebook:
        case Api::Platform::Admob:
            return PlatformConfiguration{false};
        case Api::Platform::Applovin:
        case Api::Platform::Aps:
        case Api::Platform::Adx:
            return PlatformConfiguration{true};
        case Api::Platform::CoreFramework:
            break;
    }
    return std::nullopt;
}

bool PlatformRegistry::HasPlatformConfiguration(Api::Platform platform) {
    // The result is the ReportsStart flag, not whether a configuration exists: Admob gives false,
    // Aps gives true, and CoreFramework, which has no configuration, throws.
    const auto configuration = ConfigurationOf(platform);
    if (!configuration) {
        throw KeyNotFoundException("Don't found PlatformConfiguration Annotation for platform " +
                                   Api::ToString(platform));
    }
    return configuration->ReportsStart;
}

std::optional<std::string> PlatformRegistry::TestAppIdOf(Api::Platform platform) {
    std::shared_ptr<IPlatformClient> client;
    // The client is made just for this question and does not enter the cache. An unsupported
    // platform becomes an empty result, but GetAppId runs outside the try, so what it throws
    // reaches the caller.
    try {
        // In the editor the device rules decide, unless a player build is running.
        client = Engine::Application::isEditor() && !Core::MediationUtils::IsBuildingPlayer() ? CreateForDevice(platform)
                                                                                            : Create(platform);
    } catch (const std::runtime_error&) {
        return std::nullopt;  // no network object for this value
    }
    return client ? client->GetAppId() : std::nullopt;
}

void PlatformRegistry::ResetForTests() {
    // g_mutex is taken first and the test id mutex inside the AppLovin call. Code that takes both
    // in the opposite order could deadlock with this.
    std::lock_guard lock(g_mutex);
    g_clients.clear();
    ApplovinPlatformClient::ResetForTests();
}

std::string GetPlatformAppKey(const Config::PlatformEntry& entry) {
    Core::MediationController& controller = Core::MediationController::Instance();
    // Debug packages prefer the network's test id; a missing or blank one falls through to the
    // configured id.
    if (controller.DebugPackage()) {
        const auto testId = PlatformRegistry::TestAppIdOf(entry.platformId);
        if (testId && !Core::MediationCommon::IsBlank(*testId)) return *testId;
    }
    // Then the app id the applied configuration names for the platform.
    const auto configured = controller.DefaultAdService()->GetPlacementAppId(entry.platformId);
    // An empty configured id counts as not set, so the entry's key for the running system is used
    // instead.
    if (configured && !configured->empty()) return *configured;
    switch (controller.NativePlatform()) {
        case Core::NativePlatform::IOS:
            return entry.metaKeys.iOS;
        case Core::NativePlatform::Android:
            return entry.metaKeys.android;
    }
    return "";
}

}  // namespace MorrowMediation::Clients
