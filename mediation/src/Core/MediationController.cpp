#include "MorrowMediation/Core/MediationController.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Async/Dispatcher/CallbackOperation.h"
#include "Async/Dispatcher/CountOperation.h"
#include "Async/Dispatcher/CoroutineExtensions.h"
#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Engine/Screen.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Config/AdFillRecordStore.h"
#include "MorrowMediation/Config/ConfigQueryBuilder.h"
#include "MorrowMediation/Config/ConfigResponse.h"
#include "MorrowMediation/Config/DeviceInfoCache.h"
#include "MorrowMediation/Config/MediationConfigFetcher.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Core/AnalyticsBridge.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/LanguageCodes.h"
#include "MorrowMediation/Core/ConsentManager.h"
#include "MorrowMediation/Core/MediationCommon.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Core/NativeClientFactories.h"
#include "MorrowMediation/Debug/CommandBridge.h"
#include "Runtime/EngineRuntime.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Core {

namespace {

using Foundation::GameServices::MainThreadSyncContext;

// The class-wide values, made at first use in their fixed order.
struct ClassValues {
    std::filesystem::path persistentDataPath;
    std::filesystem::path cacheConfigPath;
    std::filesystem::path monitorConfigPath;
    std::shared_ptr<INativeClientFactory> factory;
    std::shared_ptr<ICommandChannel> commandBridge;
    std::string defaultConfigName;
};

std::mutex g_mutex;  // the class-wide values
std::unique_ptr<ClassValues> g_values;
std::mutex g_instanceMutex;  // the instance (its construction may read the class-wide values)
std::atomic<MediationController*> g_instance{nullptr};
std::unique_ptr<MediationController> g_instanceOwner;

void RegisterReset() {
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset(&MediationController::ResetForTests);
        return true;
    }();
    (void)registered;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const ClassValues& Values() {
    RegisterReset();
    std::lock_guard lock(g_mutex);
    if (!g_values) {
        auto values = std::make_unique<ClassValues>();
        values->persistentDataPath = Engine::Application::persistentDataPath();
        values->cacheConfigPath = values->persistentDataPath / "_cache_m";
        values->monitorConfigPath = values->persistentDataPath / "_monitor_config_m.json";
        const std::string typeName = NativeClientFactories::TypeNameFor(Engine::Application::platform());
        values->factory = NativeClientFactories::Create(typeName);
        if (!values->factory) {
            // Without a factory nothing of the engine can reach the native side: fail clearly at the
            // first use instead of on a missing object later.
            throw std::logic_error("No native client factory is registered as " + typeName);
        }
        values->commandBridge = values->factory->CreateCommandBridge();
        if (values->commandBridge) {
            values->commandBridge->SetReceiver(
                [](const std::string& command) { return Debug::CommandBridge::HandleCommand(command); });
        }
        values->defaultConfigName = "mediation_default_controller_" + Lower(ToString(values->factory->NativePlatform()));
        g_values = std::move(values);
    }
    return *g_values;
}

// The order in which the strategy factories are asked.
constexpr ConcurrencyKind StrategyOrder[] = {
    ConcurrencyKind::BiddingNonBidding, ConcurrencyKind::CsMax, ConcurrencyKind::CsMaxV5, ConcurrencyKind::CsMaxV7,
    ConcurrencyKind::CsV10,             ConcurrencyKind::CsV11, ConcurrencyKind::Parallel,
};

}  // namespace

const std::filesystem::path& MediationController::PersistentDataPath() {
    return Values().persistentDataPath;
}
const std::filesystem::path& MediationController::CacheConfigPath() {
    return Values().cacheConfigPath;
}
const std::filesystem::path& MediationController::MonitorConfigPath() {
    return Values().monitorConfigPath;
}
INativeClientFactory& MediationController::Factory() {
    return *Values().factory;
}
const std::shared_ptr<ICommandChannel>& MediationController::CommandBridge() {
    return Values().commandBridge;
}
const std::string& MediationController::DefaultConfigName() {
    return Values().defaultConfigName;
}

MediationController* MediationController::Existing() noexcept {
    return g_instance.load(std::memory_order_acquire);
}

MediationController& MediationController::Instance() {
    if (MediationController* existing = Existing()) return *existing;
    Values();  // the class-wide values come first
    std::lock_guard lock(g_instanceMutex);
    if (!g_instanceOwner) {
        g_instanceOwner.reset(new MediationController());
        g_instance.store(g_instanceOwner.get(), std::memory_order_release);
    }
    return *g_instanceOwner;
}

MediationController::MediationController()
    : defaultAdService_(std::make_shared<Config::AdConfigService>()),
      firstOpen_(Config::MediationKeyStore::IsFirstOpen()),
      debugPackage_(Runtime::EngineRuntime::IsDebugPackage() || IsTestRunner()),
      debugBuild_(Engine::Application::isDebugBuild()) {
    // Made on the main thread: the dispatcher's hidden object exists from here on.
    MainThreadDispatcher::Current();
}

void MediationController::ResetForTests() {
    std::unique_ptr<MediationController> owner;
    std::unique_ptr<ClassValues> values;
    {
        std::lock_guard lock(g_instanceMutex);
        g_instance.store(nullptr, std::memory_order_release);
        owner = std::move(g_instanceOwner);
    }
    {
        std::lock_guard lock(g_mutex);
        values = std::move(g_values);
    }
}

bool MediationController::IsFinished() const noexcept {
    const MediationInitState state = State();
    return state == MediationInitState::Initialized || state == MediationInitState::InitializeFailed;
}

std::shared_ptr<const Config::MediationSettings> MediationController::Settings() const {
    std::lock_guard lock(settingsMutex_);
    return settings_;
}

std::exception_ptr MediationController::CoreFailure() const {
    std::lock_guard lock(settingsMutex_);
    return coreFailure_;
}

MainThreadDispatcher& MediationController::Dispatcher() const {
    return MainThreadDispatcher::Current();
}

NativePlatform MediationController::NativePlatform() const {
    return Factory().NativePlatform();
}

bool MediationController::HasPlatform(Api::Platform platform) const {
    return platforms_.count(platform) != 0;
}

std::shared_ptr<Clients::IPlatformClient> MediationController::GetPlatform(Api::Platform platform) const {
    const auto it = platforms_.find(platform);
    return it == platforms_.end() ? nullptr : it->second;
}

bool MediationController::IsPlatformReady(Api::Platform platform) const {
    return GetPlatform(platform) != nullptr;
}

std::shared_ptr<Config::IAdService> MediationController::AdService() const {
    if (adServiceOverride_) return adServiceOverride_;
    return defaultAdService_;
}

void MediationController::SetAdServiceOverride(std::shared_ptr<Config::IAdService> service) {
    if (service == adServiceOverride_) return;
    adServiceOverride_ = std::move(service);
}

Tasks::Task<std::string> MediationController::BuildConfigUrl() {
    if (!settingsSet_.load(std::memory_order_acquire)) {
        auto awaiter = Async::Dispatcher::CoroutineExtensions::GetAwaiter(
            Engine::WaitUntil([this] { return settingsSet_.load(std::memory_order_acquire); }));
        co_await awaiter;
    }
    const std::string domain = Config::MediationConfigFetcher::ConfigDomainCheck(*Settings());
    const Config::ConfigQueryBuilder query(appId_, LanguageCodes::Current());
    co_return "https://" + domain + "/Api/getConfigList?" + query.BuildQuery();
}

const IDeviceInfo& MediationController::CurrentDeviceInfo() const {
    if (deviceInfoOverride_) return *deviceInfoOverride_;
    return defaultDeviceInfo_;
}

void MediationController::SetDeviceInfoOverride(std::shared_ptr<IDeviceInfo> provider) {
    deviceInfoOverride_ = std::move(provider);
}

void MediationController::SetAdaptiveBanner(bool adaptive) {
    Config::MediationPrefs::SetAdaptiveBanner(adaptive);
}

bool MediationController::AdaptiveBanner() const {
    return Config::MediationPrefs::IsAdaptiveBanner();
}

bool MediationController::IsPortrait() const {
    return Engine::Screen::height() >= Engine::Screen::width();
}

bool MediationController::IsAppLovin(std::int32_t platformId) noexcept {
    return platformId == static_cast<std::int32_t>(Api::Platform::Applovin);
}

bool MediationController::IsAppLovinBannerOrReward(std::int32_t platformId, Api::AdFormat format) noexcept {
    return IsAppLovin(platformId) && (format == Api::AdFormat::Banner || format == Api::AdFormat::Reward);
}

bool MediationController::IsTestRunner() {
    return Engine::Application::identifier() == TestRunnerId;
}

void MediationController::RegisterStrategyFactory(StrategyFactory factory) {
    // One factory per kind: a later registration replaces the earlier one.
    for (auto& existing : strategyFactories_) {
        if (existing.Kind == factory.Kind) {
            existing = std::move(factory);
            return;
        }
    }
    strategyFactories_.push_back(std::move(factory));
}

std::shared_ptr<Request::IRequestStrategy> MediationController::CreateStrategy(const StrategyRequest& request) const {
    const StrategyFactory* fallback = nullptr;
    for (const ConcurrencyKind kind : StrategyOrder) {
        for (const auto& factory : strategyFactories_) {
            if (factory.Kind != kind || !factory.Create) continue;
            if (kind == ConcurrencyKind::BiddingNonBidding) fallback = &factory;
            if (static_cast<std::int32_t>(kind) == request.Concurrent) return factory.Create(request);
        }
    }
    if (fallback == nullptr) {
        throw std::logic_error("No request strategy is registered for " +
                               ToString(ConcurrencyKind::BiddingNonBidding));
    }
    return fallback->Create(request);
}

// ---- start-up ----

void MediationController::InitializeAsync(std::function<void()> onCompleted) {
    MainThreadSyncContext::CheckMainThread();
    if (started_.exchange(true, std::memory_order_acq_rel)) return;
    MediationLog::Info("InitializeAsync -> 开始");
    onCompleted_ = std::move(onCompleted);

    Tasks::Task<std::shared_ptr<const Config::MediationSettings>> core = CoreStepAsync();
    core.OnCompleted([this, core] {
        if (core.IsCompletedSuccessfully()) {
            {
                std::lock_guard lock(settingsMutex_);
                settings_ = core.Result();
            }
            settingsSet_.store(true, std::memory_order_release);
            return;
        }
        // Remembered, so the plug-in step stops waiting, and reported on the main thread.
        {
            std::lock_guard lock(settingsMutex_);
            coreFailure_ = core.Exception();
        }
        coreFailed_.store(true, std::memory_order_release);
        MediationCommon::RethrowOnMainThread(core);
    });

    RequestConsent(true);
}

Tasks::Task<std::shared_ptr<const Config::MediationSettings>> MediationController::CoreStepAsync() {
    MainThreadSyncContext::CheckMainThread();
    MediationLog::Info("InitializeAsync 初始化Core模块 -> 开始");
    ExceptionMonitorStep(debugPackage_, DebugBuild());
    FirstOpenStep();
    // Step 4: the callback dispatcher's service wrapper joins with the callback dispatcher.
    Config::AdFillRecordStore::Instance().Initialize();

    Tasks::Task<std::shared_ptr<Config::MediationSettings>> load = Config::MediationSettings::LoadAsync();
    std::shared_ptr<const Config::MediationSettings> settings = co_await load;
    appId_ = settings->GetAppId(NativePlatform());
    MediationLog::Info("Mediation AppId : " + appId_);

    Tasks::Task<Config::ConfigData> loading = LoadConfigurationAsync();
    const Config::ConfigData configuration = co_await loading;
    defaultAdService_->ApplyConfig(configuration.controller, configuration.config_global);
    Tasks::Task<> monitorConfig = MonitorConfigStepAsync();
    co_await monitorConfig;
    Config::MediationPrefs::SaveApplovinPlacementIds(defaultAdService_->UnitGroups());
    // What the refresh fetches is used from the next start.
    defaultAdService_->RefreshAndReport();

    MediationLog::Info("InitializeAsync 初始化Core模块 -> 结束");
    co_return settings;
}

void MediationController::FirstOpenStep() {
    if (!firstOpen_) return;
    const std::int64_t now = EpochTime::NowMillis();
    Config::MediationKeyStore::SetFirstOpenDone();
    Config::MediationKeyStore::SetFirstOpenTime(now);
    AnalyticsBridge::Send("lib_ad_fot", {{"first_install_time", Config::DeviceInfoCache::Snapshot().FirstInstallTime},
                                         {"first_open_time", now}});
}

Tasks::Task<Config::ConfigData> MediationController::LoadConfigurationAsync() {
    Tasks::Task<std::optional<Config::ConfigData>> cachedLoad = Config::MediationConfigFetcher::LoadCachedAsync();
    std::optional<Config::ConfigData> cached = co_await cachedLoad;
    if (cached && !cached->controller.empty()) co_return std::move(*cached);

    MediationLog::Info("未发现Mediation缓存配置,读取缺省配置");
    const std::string& name = DefaultConfigName();
    auto request = Engine::Resources::LoadAsync(name);
    auto awaiter = Async::Dispatcher::CoroutineExtensions::GetAwaiter(request);
    const Async::Dispatcher::LoadedAsset loaded = co_await awaiter;
    auto asset = std::dynamic_pointer_cast<Engine::TextAsset>(loaded);
    if (!asset) {
        throw std::runtime_error("Assets/AdMediation/Resources/" + name +
                                 ".json does not exist, please use the menu of Mediation/导入缺省配置 to import it");
    }
    const std::string text = asset->text();
    asset.reset();  // released before the checks
    if (text.empty()) throw std::runtime_error("Default mediation config file's content is null!");
    MediationLog::Info("开始解析缺省Mediation配置");
    std::optional<Config::ConfigResponse> response = Config::ConfigResponse::Parse(text);
    if (!response || !response->data) throw std::runtime_error("Default mediation config file parse failed!");
    Config::ConfigData data = std::move(*response->data);
    if (data.app_id != appId_) {
        throw std::runtime_error("Default mediation config file's appId is not matched settings file!");
    }
    data.config_global.SetAdxSwitch(Config::SwitchState::NONE);
    co_return data;
}

void MediationController::RequestConsent(bool fromInitialize) {
    if (!Started()) return;
    const std::string prefix = fromInitialize ? "InitializeAsync " : "";
    MediationLog::Info(prefix + "初始化UMP模块 -> 开始");
    ConsentManager::Gather(firstOpen_, [this, prefix](const std::optional<FormError>& error) {
        const bool canRequest = ConsentManager::CanRequestAds();
        MediationLog::Info(prefix + "初始化UMP模块 -> 结束(结果 => canRequestAd=" +
                           Support::DotNet::FormatBool(canRequest) +
                           ", consentStatus=" + std::to_string(ConsentManager::ConsentStatus()) +
                           ", errorCode=" + (error ? std::to_string(error->ErrorCode) : std::string()) +
                           ", errorMsg=" + (error ? error->Message : std::string()) + ")");
        if (!canRequest) return;  // nothing more until the consent step runs again
        PluginStep();
    });
}

void MediationController::Finish(MediationInitState state) {
    state_.store(state, std::memory_order_release);
    MediationLog::Info("InitializeAsync -> 结束");
    std::function<void()> completed = std::exchange(onCompleted_, nullptr);
    if (!completed) return;
    try {
        completed();
    } catch (...) {
        Tasks::ReportUnhandled(std::current_exception());
    }
}

// The plug-in step is a chain of callbacks rather than a suspended coroutine: a network that never
// reports then leaves nothing behind but its own callback.
void MediationController::PluginStep() {
    MainThreadSyncContext::CheckMainThread();
    const MediationInitState current = State();
    if (current == MediationInitState::Initializing || current == MediationInitState::Initialized) return;
    state_.store(MediationInitState::Initializing, std::memory_order_release);
    try {
        MediationLog::Info("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 开始");
        MediationLog::Info("调用平台插件初始化");
        Async::Dispatcher::CallbackOperation reported(true);
        auto pluginCallback = std::make_shared<Clients::InitCallback>();
        auto once = std::make_shared<std::atomic<bool>>(false);
        pluginCallback->Subscribe([reported, once](bool) {
            if (once->exchange(true)) return;  // the manager reports once; a repeat changes nothing
            MediationLog::Info("平台插件初始化完成");
            reported.Callback();
        });
        // Continues on the main thread once the manager has reported.
        reported.Listen([this] { Guarded([this] { AfterPluginManager(); }); });
        Config::MediationPrefs::Initialize(debugPackage_, DebugBuild(), pluginCallback);
    } catch (...) {
        FailPluginStep(std::current_exception());
    }
}

void MediationController::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        FailPluginStep(std::current_exception());
    }
}

void MediationController::FailPluginStep(std::exception_ptr error) {
    // A failed plug-in step ends the start-up as failed, once, and is still reported.
    if (!IsFinished()) Finish(MediationInitState::InitializeFailed);
    Tasks::ReportUnhandled(std::move(error));
}

Engine::Routine MediationController::WaitForSettings(MediationController* controller) {
    co_yield Engine::WaitUntil([controller] {
        return controller->settingsSet_.load(std::memory_order_acquire) ||
               controller->coreFailed_.load(std::memory_order_acquire);
    });
    controller->Guarded([controller] {
        if (!controller->settingsSet_.load(std::memory_order_acquire)) {
            controller->Finish(MediationInitState::InitializeFailed);
            return;
        }
        controller->StartNetworks(controller->Settings());
    });
}

void MediationController::AfterPluginManager() {
    MediationLog::Info("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 结束");
    // Until the core step has its settings, or has failed: checked once per frame.
    Dispatcher().StartCoroutine(WaitForSettings(this));
}

void MediationController::StartNetworks(std::shared_ptr<const Config::MediationSettings> settings) {
    MediationLog::Info("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 开始");
    const std::vector<Config::PlatformEntry> entries = settings->GetEnabledPlatforms(NativePlatform());

    auto started = std::make_shared<StartedNetworks>();
    const bool inEditor = Engine::Application::isEditor();
    const auto reportFailure = [inEditor](Api::Platform platform, const std::exception_ptr& error) {
        MediationLog::Info(Api::ToString(platform) + "初始化失败:" + Tasks::DescribeException(error));
        if (inEditor) std::rethrow_exception(error);
    };

    // Networks that do not report their start count as started once their start call returns.
    std::vector<Config::PlatformEntry> reporting;
    for (const auto& entry : entries) {
        try {
            if (Clients::PlatformRegistry::HasPlatformConfiguration(entry.platformId)) {
                reporting.push_back(entry);
                continue;
            }
            auto client = Clients::PlatformRegistry::Get(entry.platformId);
            client->Initialize(entry, nullptr);
            started->Add(entry.platformId, client);
        } catch (...) {
            reportFailure(entry.platformId, std::current_exception());
        }
    }
    if (reporting.empty()) {
        CompleteNetworks(*started);
        return;
    }

    // Completes on the main thread after one count per reporting network.
    Async::Dispatcher::CountOperation count(static_cast<int>(reporting.size()), true, true);
    count.Listen([this, started] { Guarded([this, started] { CompleteNetworks(*started); }); });
    for (const auto& entry : reporting) {
        // Each network counts once: its first report, or its throwing start as a failure.
        auto counted = std::make_shared<std::atomic<bool>>(false);
        try {
            auto client = Clients::PlatformRegistry::Get(entry.platformId);
            const Api::Platform platform = entry.platformId;
            client->Initialize(entry, [started, counted, count, platform, client](bool success) {
                if (counted->exchange(true)) return;
                if (success) started->Add(platform, client);
                count.Sync();
            });
        } catch (...) {
            const bool first = !counted->exchange(true);
            reportFailure(entry.platformId, std::current_exception());
            if (first) count.Sync();
        }
    }
}

void MediationController::CompleteNetworks(StartedNetworks& started) {
    std::vector<std::pair<Api::Platform, std::shared_ptr<Clients::IPlatformClient>>> list;
    {
        std::lock_guard lock(started.mutex);
        list = started.list;
    }
    MediationLog::Info("所有平台初始化完成.初始化成功的平台数为：" + std::to_string(list.size()));
    if (list.empty()) {
        MediationLog::Info("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化失败，无成功平台)");
        Finish(MediationInitState::InitializeFailed);
        return;
    }
    MediationLog::Info("InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化成功)");
    for (auto& [platform, client] : list) platforms_[platform] = client;
    Finish(MediationInitState::Initialized);
}

}  // namespace MorrowMediation::Core
