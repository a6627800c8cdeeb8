/*
 * Keeps the process-wide registry of packages, their extensions and the application context,
 * starts the packages in registration order and connects the context to engine events.
 * Registration normally stores a package, and Initialize later walks the stored ones once; in the
 * editor outside play, an installed hook can take the package instead. One non-recursive mutex
 * guards the registry, so hooks, package initialisation and log calls run after it is released.
 * The lookup generation tells callers that cache a lookup when to ask again.
 */
#include "Foundation/GameServices/GameContext.h"

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/GameServices/GameServiceLogger.h"
#include "Foundation/GameServices/GameServiceSettings.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/TypeName.h"
#include "Tasks/ThreadId.h"

namespace Foundation::GameServices {

namespace {

using PackageHook = std::function<void(const std::shared_ptr<IPackageAPI>&)>;
using ApplicationHook = std::function<void(const std::shared_ptr<IAppContext>&)>;

// The vectors keep registration order and the maps give each id its position in them. Entries are
// never removed singly, so a stored position holds until the whole registry is reset.
struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::shared_ptr<IPackageAPI>>> packages;
    std::unordered_map<std::string, std::size_t> packageIndex;
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<IPackageExtension>>>> extensions;
    std::unordered_map<std::string, std::size_t> extensionIndex;
    // Packages replaced under their Id: Resolve may have handed them out.
    std::vector<std::shared_ptr<IPackageAPI>> replaced;
    std::shared_ptr<IAppContext> context;
    PackageHook onPackageInjection;
    ApplicationHook onApplication;
    std::optional<bool> isEditor;
};

// Set before the first package is started, so true means that initialisation has begun, not that
// it has finished.
std::atomic<bool> g_initialized{false};
// Starts above the slots' initial 0 and only grows, so a slot filled under an earlier engine misses.
std::atomic<std::uint64_t> g_lookupGeneration{1};

Registry& GetRegistry() {
    static Registry registry;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { GameContext::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return registry;
}

bool InEditorOutsidePlay() {
    if (!LogUtils::InEditor()) return false;
    // A failing isPlaying counts as being in play, so registration then takes the normal path.
    try {
        return !Engine::Application::isPlaying();
    } catch (...) {
        return false;
    }
}

// "注册模块包" reads "registered module package", "注册扩展包" "registered extension package".
std::string PackageLine(const std::string& name) {
    return GameContext::IsEditor() ? "注册模块包 <color=#68A017>[" + name + "]</color>."
                                   : "注册模块包[" + name + "].";
}

std::string ExtensionLine(const std::string& name) {
    return GameContext::IsEditor() ? "注册扩展包 <color=#68A017>[" + name + "]</color>."
                                   : "注册扩展包 [" + name + "].";
}

void StorePackage(const std::shared_ptr<IPackageAPI>& api) {
    // Asked before the lock is taken, since this virtual call may itself reach the registry.
    std::optional<std::string> id = api->Id();
    if (!id) throw std::invalid_argument("A package needs an Id to be registered.");
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    if (auto it = registry.packageIndex.find(*id); it != registry.packageIndex.end()) {
        // A package with a known id takes over the old position, so the order stays as it was:
        // after A and B, a second A gives new A at 0 and B at 1.
        auto& slot = registry.packages[it->second].second;
        registry.replaced.push_back(std::move(slot));
        slot = api;
        // Cached answers may name the replaced package.
        g_lookupGeneration.fetch_add(1, std::memory_order_acq_rel);
        return;
    }
    // The size before the append is the new position, so a third package gets 2. The id is copied
    // into the map first because the next line moves it away.
    registry.packageIndex.emplace(*id, registry.packages.size());
    registry.packages.emplace_back(std::move(*id), api);
}

// Null marks the end of the list. The shared pointer keeps the package alive while the caller uses
// it without the lock.
std::shared_ptr<IPackageAPI> PackageAt(std::size_t index) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    return index < registry.packages.size() ? registry.packages[index].second : nullptr;
}

}  // namespace

void GameContext::RegisterPackage(std::shared_ptr<IPackageAPI> api) {
    if (!api) return;
    // Here the hook replaces storing altogether; with no hook set, the package is registered as it
    // would be in play.
    if (InEditorOutsidePlay()) {
        PackageHook hook;
        {
            auto& registry = GetRegistry();
            std::lock_guard lock(registry.mutex);
            hook = registry.onPackageInjection;
        }
        if (hook) {
            hook(api);
            return;
        }
    }
    if (auto extension = std::dynamic_pointer_cast<IPackageExtension>(api)) {
        RegisterExtension(std::move(extension));
        return;
    }
    StorePackage(api);
    GameServiceLogger::Default().Log(PackageLine(TypeNameOf(*api)), LogLevel::Info);
}

void GameContext::RegisterExtension(std::shared_ptr<IPackageExtension> extension) {
    if (!extension) return;
    // An extension that names a package is filed under that package's id and stays out of the list
    // that Initialize walks. One that names none is stored as a package in its own right, and
    // StorePackage then throws if it has no Id.
    if (std::optional<std::string> packageId = extension->PackageId()) {
        auto& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        auto it = registry.extensionIndex.find(*packageId);
        if (it == registry.extensionIndex.end()) {
            // The group's position is the number of groups so far, so the index entry must be made
            // before the vector grows. The package itself need not be registered yet.
            it = registry.extensionIndex.emplace(*packageId, registry.extensions.size()).first;
            registry.extensions.emplace_back(*packageId, std::vector<std::shared_ptr<IPackageExtension>>{});
        }
        registry.extensions[it->second].second.push_back(extension);
    } else {
        StorePackage(extension);
    }
    GameServiceLogger::Default().Log(ExtensionLine(TypeNameOf(*extension)), LogLevel::Info);
}

std::vector<std::shared_ptr<IPackageExtension>> GameContext::GetPackageExtensions(const IPackageAPI& module) {
    std::optional<std::string> id = module.Id();
    if (!id) return {};
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.extensionIndex.find(*id);
    if (it == registry.extensionIndex.end()) return {};
    // Returns a copy, so the caller can walk the extensions while others register more.
    return registry.extensions[it->second].second;
}

// Starts one package if it wants automatic initialisation, is enabled and the caller is on the
// main thread, tested in that order. The first test that fails is logged and ends the call.
void GameContext::InitAuto(IPackageAPI* api) {
    if (api == nullptr) return;
    const std::string name = TypeNameOf(*api);
    ILogger& log = GameServiceLogger::Default();
    // The trailing blank of each line is part of it.
    if (!api->AutoInit()) {
        log.Log("[" + name + "] 未开启自动初始化. ", LogLevel::Warn);  // automatic initialisation not enabled
        return;
    }
    if (!api->Enable()) {
        log.Log("[" + name + "] 模块未启用. ", LogLevel::Warn);  // module not enabled
        return;
    }
    if (!MainThreadSyncContext::IsMainThread()) {
        // Not on the main thread, or called before the before-splash-screen phase.
        log.Log("[" + name + "] 未在主线程初始化或当前调用时机早于BeforeSplashScreen.当前线程Id:" +
                    std::to_string(Tasks::ManagedThreadId()) + ". ",
                LogLevel::Error);
        return;
    }
    // An exception is logged and goes no further, so one failing package does not keep the later
    // ones from starting.
    try {
        api->InitAPI();
    } catch (const std::exception& error) {
        log.Log("[" + name + "] 模块初始化报错. " + error.what(), LogLevel::Error);  // initialisation error
    } catch (...) {
        log.Log("[" + name + "] 模块初始化报错. Unknown exception", LogLevel::Error);
    }
}

void GameContext::InitializeAutomatically() {
    GameServiceLogger::Default().Log("AutoInitialized", LogLevel::Info);
    Initialize();
}

void GameContext::Initialize() {
    // The exchange lets exactly one caller through; others return at once, even while the first is
    // still walking the list.
    if (g_initialized.exchange(true, std::memory_order_acq_rel)) return;
    // By index, so a package registered meanwhile is still reached.
    for (std::size_t i = 0;; ++i) {
        // The lock is held only for this lookup, so a package may register others while it starts.
        // With two packages, one registered by the second is found at index 2, and index 3 ends
        // the loop.
        std::shared_ptr<IPackageAPI> package = PackageAt(i);
        if (!package) break;
        InitAuto(package.get());
    }
}

void GameContext::Boost() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // Drops both hooks and keeps all else, so later registrations are stored and RunApplication
    // takes its normal path.
    registry.onPackageInjection = nullptr;
    registry.onApplication = nullptr;
}

void GameContext::RunApplication(std::shared_ptr<IAppContext> appContext) {
    ApplicationHook hook;
    {
        auto& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        // Stored before any test, so passing null clears the current context, and the hook may
        // receive null too.
        registry.context = appContext;
        hook = registry.onApplication;
    }
    if (hook && InEditorOutsidePlay()) {
        hook(appContext);
        return;
    }
    if (!appContext) return;
    const auto settings = GameServiceSettings::LoadSettings();
    std::optional<std::string_view> arguments;
    // This is a view into the settings' string, so settings must stay alive until AppConfig has
    // copied the words out of it.
    if (settings->StartupArguments) arguments = *settings->StartupArguments;
    // OnCreate comes before the subscriptions, so the context gets no pause, focus or quit call
    // until it has been created.
    appContext->OnCreate(AppConfig(arguments));

    EngineHandlerContext* handler = EngineHandlerContext::Instance();
    // Each closure holds the shared pointer, so the subscriptions keep the context alive even
    // after the registry lets go of it.
    handler->OnApplicationPauseEvent.Subscribe([appContext](bool paused) {
        if (paused) {
            appContext->OnPaused();
        } else {
            appContext->OnResumed();
        }
    });
    handler->OnApplicationFocusEvent.Subscribe(
        [appContext](bool hasFocus) { appContext->OnFocusChanged(hasFocus); });
    handler->OnApplicationQuitEvent.Subscribe([appContext] { appContext->OnDestroy(); });
}

bool GameContext::IsEditor() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // The answer is found once and kept until the registry is reset.
    if (!registry.isEditor) registry.isEditor = LogUtils::InEditor();
    return *registry.isEditor;
}

bool GameContext::IsInitialized() noexcept {
    return g_initialized.load(std::memory_order_acquire);
}

IAppContext* GameContext::Context() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    // The pointer does not own the context; it may dangle once another context is set or the
    // registry is reset.
    return registry.context.get();
}

void GameContext::SetOnPackageInjectionDelegate(
    std::function<void(const std::shared_ptr<IPackageAPI>&)> hook) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.onPackageInjection = std::move(hook);
}

void GameContext::SetOnApplicationDelegate(std::function<void(const std::shared_ptr<IAppContext>&)> hook) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.onApplication = std::move(hook);
}

std::vector<std::shared_ptr<IPackageAPI>> GameContext::Packages() {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::shared_ptr<IPackageAPI>> packages;
    packages.reserve(registry.packages.size());
    for (const auto& entry : registry.packages) packages.push_back(entry.second);
    return packages;
}

// A cached lookup is good only while this number equals the one read when it was cached. Replacing
// a package or resetting raises it; adding a new package does not.
std::uint64_t GameContext::LookupGeneration() noexcept {
    return g_lookupGeneration.load(std::memory_order_acquire);
}

// Packages are tried before extensions, each in the order held, and the first match wins. The
// matcher runs under the registry lock, so it must not call back into GameContext. The result is
// not owned by the caller; a package replaced later stays alive in the replaced list until a
// reset.
IPackageAPI* GameContext::FindImplementation(bool (*matches)(IPackageAPI&)) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    for (const auto& entry : registry.packages) {
        if (matches(*entry.second)) return entry.second.get();
    }
    for (const auto& entry : registry.extensions) {
        for (const auto& extension : entry.second) {
            if (matches(*extension)) return extension.get();
        }
    }
    return nullptr;
}

// Does not look at the initialized flag, so it can start a package before or after Initialize has
// run.
void GameContext::InitBeforeStart(IPackageAPI* api) {
    // An extension of another package is started by that package only.
    if (const auto* extension = dynamic_cast<const IPackageExtension*>(api);
        extension && extension->PackageId()) {
        return;
    }
    InitAuto(api);
}

void GameContext::ResetForTests() {
    // Declared outside the locked block so that it is destroyed after the lock guard.
    Registry released;
    {
        auto& registry = GetRegistry();
        std::lock_guard lock(registry.mutex);
        released.packages.swap(registry.packages);
        released.extensions.swap(registry.extensions);
        released.replaced.swap(registry.replaced);
        released.context.swap(registry.context);
        registry.packageIndex.clear();
        registry.extensionIndex.clear();
        registry.onPackageInjection = nullptr;
        registry.onApplication = nullptr;
        registry.isEditor.reset();
        // Lets the next Initialize walk the list again.
        g_initialized.store(false, std::memory_order_release);
        g_lookupGeneration.fetch_add(1, std::memory_order_acq_rel);
    }
    // The packages go outside the lock: their destructors may call back in.
}

}  // namespace Foundation::GameServices
