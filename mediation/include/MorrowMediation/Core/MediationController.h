#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Clients/IPlatformClient.h"
#include "MorrowMediation/Config/AdConfigService.h"
#include "MorrowMediation/Config/IAdService.h"
#include "MorrowMediation/Config/MediationSettings.h"
#include "MorrowMediation/Core/DeviceInfo.h"
#include "MorrowMediation/Core/ICommandChannel.h"
#include "MorrowMediation/Core/INativeClientFactory.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "MorrowMediation/Core/MediationInitState.h"
#include "MorrowMediation/Core/NativePlatform.h"
#include "MorrowMediation/Core/StrategyFactory.h"
#include "Engine/Routine.h"
#include "Tasks/Task.h"

namespace MorrowMediation::Core {

// The single object behind MorrowMediation::InitializeAsync. It brings the engine up in three
// overlapping steps on the main thread: the core step (settings file, configuration, key store, fill
// records), the consent step, and the plug-in step that starts the ad networks once consent allows
// ads. It keeps the state, the started networks and the strategy factories.
//
// Still to join: the callback dispatcher's service wrapper of step 4,
// the loads (LoadBanner, LoadInterstitial, LoadReward) with the request engine.
class MediationController {
public:
    static constexpr const char* SdkVersionName = "7.5.0-beta.3";
    static constexpr std::int32_t SdkVersionCode = 2175;
    static constexpr const char* SettingsName = "morrow_mediation_config";
    static constexpr const char* TestRunnerId = "com.EngineTestRunner.EngineTestRunner";

    // Class-wide values, made at first use in this order (the factory is chosen by the engine's
    // platform: "Do not support {0}" for a platform outside the table). Main thread at first use.
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& CacheConfigPath();    // "_cache_m"
    static const std::filesystem::path& MonitorConfigPath();  // "_monitor_config_m.json"
    static INativeClientFactory& Factory();
    static const std::shared_ptr<ICommandChannel>& CommandBridge();
    // "mediation_default_controller_" + the factory's platform kind in lower case.
    static const std::string& DefaultConfigName();
    static MediationController& Instance();
    // The instance when it has been made, else null. Any thread.
    static MediationController* Existing() noexcept;

    // Starts the engine; see the class comment. Main thread.
    void InitializeAsync(std::function<void()> onCompleted);
    // The consent step: nothing before InitializeAsync. Starts the plug-in step once consent allows ads.
    void RequestConsent(bool fromInitialize);

    MediationInitState State() const noexcept { return state_.load(std::memory_order_acquire); }
    bool IsInitialized() const noexcept { return State() == MediationInitState::Initialized; }
    bool IsFinished() const noexcept;
    bool Started() const noexcept { return started_.load(std::memory_order_acquire); }
    // The settings file once the core step has completed, else null. Any thread.
    std::shared_ptr<const Config::MediationSettings> Settings() const;
    // The core step's failure once it has failed, else null.
    std::exception_ptr CoreFailure() const;

    bool DebugPackage() const noexcept { return debugPackage_; }
    bool DebugBuild() const noexcept { return debugBuild_.load(std::memory_order_acquire); }
    void SetDebugBuild(bool debug) noexcept { debugBuild_.store(debug, std::memory_order_release); }
    // The key store's "first_open" as it was when the controller was made; handed to consent.
    bool FirstOpen() const noexcept { return firstOpen_; }
    const std::string& AppId() const noexcept { return appId_; }
    MainThreadDispatcher& Dispatcher() const;
    Core::NativePlatform NativePlatform() const;

    // The networks that started, filled once at the end of the plug-in step. Main thread.
    const std::map<Api::Platform, std::shared_ptr<Clients::IPlatformClient>>& Platforms() const noexcept {
        return platforms_;
    }
    bool HasPlatform(Api::Platform platform) const;
    std::shared_ptr<Clients::IPlatformClient> GetPlatform(Api::Platform platform) const;
    bool IsPlatformReady(Api::Platform platform) const;

    // The service that holds the applied configuration, and the one loads go through (the override
    // when set, else the default). Main thread.
    const std::shared_ptr<Config::AdConfigService>& DefaultAdService() const noexcept { return defaultAdService_; }
    std::shared_ptr<Config::IAdService> AdService() const;
    // Ignored when it is the service already set.
    void SetAdServiceOverride(std::shared_ptr<Config::IAdService> service);

    // Waits (once per frame) until the settings are loaded, then yields the configuration endpoint's
    // address: https, the settings' configuration domain, "Api/getConfigList", the configuration query.
    // Fails with the domain check's message when the settings name no domain. Main thread.
    Tasks::Task<std::string> BuildConfigUrl();

    const IDeviceInfo& CurrentDeviceInfo() const;
    void SetDeviceInfoOverride(std::shared_ptr<IDeviceInfo> provider);

    void SetAdaptiveBanner(bool adaptive);
    bool AdaptiveBanner() const;
    // The screen is taller than wide (the reference axis of the dp conversion).
    bool IsPortrait() const;

    static bool IsAppLovin(std::int32_t platformId) noexcept;
    static bool IsAppLovinBannerOrReward(std::int32_t platformId, Api::AdFormat format) noexcept;
    static bool IsTestRunner();
    // The ad monitor's IsOn and IsTemplateMode.
    static bool IsAdMonitorOn();
    static bool IsAdMonitorTemplateMode();

    // Interstitial and reward loads: a request context of the scene and placement, "CallByUser" from the
    // options; the ad service's load once Initialized, else the result callback gets NotInitMediation
    // (10000) at once. Main thread.
    void LoadInterstitial(std::string scene, std::string placementId, Config::IAdService::AdCallback onAd,
                          Config::IAdService::OutcomeCallback onResult, const std::map<std::string, std::any, std::less<>>* extras = nullptr);
    void LoadReward(std::string scene, std::string placementId, Config::IAdService::AdCallback onAd,
                    Config::IAdService::OutcomeCallback onResult, const std::map<std::string, std::any, std::less<>>* extras = nullptr);
    // The request engine registers the strategy of each concurrency kind here.
    void RegisterStrategyFactory(StrategyFactory factory);
    const std::vector<StrategyFactory>& StrategyFactories() const noexcept { return strategyFactories_; }
    // Asks the factories in the order BiddingNonBidding, CsMax, CsMaxV5, CsMaxV7, CsV10, CsV11,
    // Parallel for the request's kind; any other kind (CsMaxV6 1031 included) gets BiddingNonBidding.
    // std::logic_error when no factory answers at all.
    std::shared_ptr<Request::IRequestStrategy> CreateStrategy(const StrategyRequest& request) const;

    // The engine's end forgets the controller and its class-wide values.
    static void ResetForTests();

private:
    MediationController();
    Tasks::Task<std::shared_ptr<const Config::MediationSettings>> CoreStepAsync();
    // Core step 3: the first open is stored and reported once per installation.
    void FirstOpenStep();
    // Core step 2: the exception monitor's listener, in a debug package's development build.
    static void ExceptionMonitorStep(bool debugPackage, bool debugBuild);
    // Core step 9: the monitor configuration replaces the applied one while the ad monitor is on.
    Tasks::Task<> MonitorConfigStepAsync();
    // Core steps 6 and 7: the cached configuration with groups, else the default resource.
    Tasks::Task<Config::ConfigData> LoadConfigurationAsync();
    struct StartedNetworks {
        std::mutex mutex;
        std::vector<std::pair<Api::Platform, std::shared_ptr<Clients::IPlatformClient>>> list;
        void Add(Api::Platform platform, std::shared_ptr<Clients::IPlatformClient> client) {
            std::lock_guard lock(mutex);
            list.emplace_back(platform, std::move(client));
        }
    };
    void PluginStep();
    void AfterPluginManager();
    static Engine::Routine WaitForSettings(MediationController* controller);
    void StartNetworks(std::shared_ptr<const Config::MediationSettings> settings);
    void CompleteNetworks(StartedNetworks& started);
    // Runs a step of the plug-in step; an exception fails it.
    void Guarded(const std::function<void()>& step);
    void FailPluginStep(std::exception_ptr error);
    void Finish(MediationInitState state);

    std::shared_ptr<IDeviceInfo> deviceInfoOverride_;
    DeviceInfo defaultDeviceInfo_;
    std::map<Api::Platform, std::shared_ptr<Clients::IPlatformClient>> platforms_;
    std::vector<StrategyFactory> strategyFactories_;
    std::shared_ptr<Config::AdConfigService> defaultAdService_;
    std::shared_ptr<Config::IAdService> adServiceOverride_;
    bool firstOpen_ = true;
    std::atomic<MediationInitState> state_{MediationInitState::Uninitialize};
    std::function<void()> onCompleted_;
    std::atomic<bool> started_{false};
    mutable std::mutex settingsMutex_;
    std::shared_ptr<const Config::MediationSettings> settings_;
    std::exception_ptr coreFailure_;
    std::atomic<bool> settingsSet_{false};
    std::atomic<bool> coreFailed_{false};
    bool debugPackage_ = false;
    std::atomic<bool> debugBuild_{false};
    std::string appId_;
};

}  // namespace MorrowMediation::Core
