// The Android and editor native client factories over the native side's stand-in.
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Core/NativeClientFactories.h"
#include "NativeAdClients.h"
#include "Platform/Mediation/NativeMediation.h"

namespace MorrowMediation::Plugins {

namespace {

using Platform::Mediation::NativeMediation;

class NativeCommandChannel final : public Core::ICommandChannel {
public:
    // The receiver goes to a static function of the native side, so channels have no receiver of
    // their own: setting one through any channel reaches the same place.
    void SetReceiver(Receiver receiver) override { NativeMediation::SetCommandReceiver(std::move(receiver)); }
};

class NativeGroupKeyStore final : public Config::IGroupKeyStore {
public:
    void Initialize(bool testMode, bool debugMode, std::shared_ptr<Clients::InitCallback> callback) override {
        // The lambda holds its own reference to the callback, which keeps it alive until the
        // native side answers, even if the caller has let go of it. A null callback is accepted,
        // and the result is then dropped.
        NativeMediation::StoreInitialize(testMode, debugMode, [callback](bool success) {
            if (callback) callback->Invoke(success);
        });
    }
    void Set(std::string_view group, std::string_view key, std::string_view value) override {
        NativeMediation::StoreSet(group, key, value);
    }
    std::optional<std::string> Get(std::string_view group, std::string_view key) override {
        // An absent value is passed on as nullopt, so callers can tell it from an empty string.
        return NativeMediation::StoreGet(group, key);
    }
};

class NativePlatformInitializer final : public Clients::IPlatformInitializer {
public:
    void Initialize(Config::PlatformEntry entry, std::shared_ptr<Clients::InitCallback> callback) override {
        // Flattens the config entry into the plain structure the native side takes. Both the
        // Android and the iOS version names are filled in, whatever the current platform.
        Platform::Mediation::NetworkStart start;
        start.platformId = static_cast<std::int32_t>(entry.platformId);
        // The key is chosen by GetPlatformAppKey from the whole entry, unlike the fields around
        // it, which are plain copies.
        start.appKey = Clients::GetPlatformAppKey(entry);
        start.androidVersionName = entry.androidVersionName;
        start.iosVersionName = entry.iosVersionName;
        start.extraArguments = entry.metaKeys.extraArguments;
        NativeMediation::InitializeNetwork(start, [callback](bool success) {
            if (callback) callback->Invoke(success);
        });
    }
};

// Copies field by field, so a field added to both structures stays at its default in the result
// until it is also added here.
Core::ApplicationInfo ToApplicationInfo(const Platform::Mediation::NativeAppInfo& native) {
    Core::ApplicationInfo info;
    info.OsName = native.osName;
    info.OsVersion = native.osVersion;
    info.VersionCode = native.versionCode;
    info.Brand = native.brand;
    info.Model = native.model;
    info.UserId = native.userId;
    info.AdvertisingId = native.advertisingId;
    info.FirstInstallTime = native.firstInstallTime;
    info.LastUpdateTime = native.lastUpdateTime;
    return info;
}

// Both factories reach the same native side; the Android one refuses to run anywhere else.
class NativeSideFactory : public Core::INativeClientFactory {
public:
    // The editor factory inherits this answer, so it too presents itself as Android.
    Core::NativePlatform NativePlatform() const override { return Core::NativePlatform::Android; }

    std::vector<std::shared_ptr<Foundation::IO::ILogAdapter>> CreateLogAdapters(std::string_view tag,
                                                                                std::string_view separator) override {
        // Each Create method calls Require first, so a factory that refuses throws before the
        // native side is touched or an object is built. A new Create method needs the same call,
        // with its own name for the error text.
        Require("CreateLogAdapters");
        return {std::make_shared<Foundation::IO::LogCatAdapter2>(std::string(tag), std::string(separator))};
    }
    Core::ApplicationInfo CreateApplicationInfo() override {
        Require("CreateApplicationInfo");
        return ToApplicationInfo(NativeMediation::AppInfo());
    }
    std::shared_ptr<Core::ICommandChannel> CreateCommandBridge() override {
        Require("CreateCommandBridge");
        return std::make_shared<NativeCommandChannel>();
    }
    std::shared_ptr<Config::IGroupKeyStore> CreateGroupKeyStore() override {
        Require("CreateGroupKeyStore");
        return std::make_shared<NativeGroupKeyStore>();
    }
    std::shared_ptr<Clients::IPlatformInitializer> CreatePlatformInitializer() override {
        Require("CreatePlatformInitializer");
        return std::make_shared<NativePlatformInitializer>();
    }
    std::shared_ptr<Clients::INativeAdClient> CreateNativeAdClient(std::weak_ptr<Clients::INativeAdListener> listener,
                                                                   const Clients::ClientConf& conf) override {
        Require("CreateNativeAdClient");
        return MakeNativeAdClient(std::move(listener), conf);
    }

protected:
    // Empty by default, which lets the editor factory run on any platform. An override refuses by
    // throwing, as there is no result to return.
    virtual void Require(const char* /*operation*/) const {}
};

class AndroidNativeClientFactory final : public NativeSideFactory {
protected:
    // Checked per operation, not at construction: the factory can be created anywhere, and the
    // first use elsewhere fails with, for example, "Called CreateCommandBridge on non-Android
    // runtime".
    void Require(const char* operation) const override {
        if (Engine::Application::platform() != Engine::RuntimePlatform::Android) {
            throw std::logic_error(std::string("Called ") + operation + " on non-Android runtime");
        }
    }
};

// The editor plays the Android build target against the same stand-in.
class EditorNativeClientFactory final : public NativeSideFactory {};

// The mutex guards creators. The transparent comparator std::less<> lets Create look up a
// string_view without building a string.
struct Registry {
    std::mutex mutex;
    std::map<std::string, Core::NativeClientFactories::Creator, std::less<>> creators;
};

// Takes no lock itself, so the caller must hold the mutex or run before anyone else can reach the
// registry. Assigning through operator[] replaces an existing creator of the same name.
void AddBuiltIns(Registry& registry) {
    registry.creators[Core::NativeClientFactories::EditorTypeName] = [] {
        return std::make_shared<EditorNativeClientFactory>();
    };
    registry.creators[Core::NativeClientFactories::AndroidTypeName] = [] {
        return std::make_shared<AndroidNativeClientFactory>();
    };
}

Registry& TheRegistry() {
    static Registry registry;
    static std::once_flag once;
    // Threads that arrive during the first call wait here until the built-ins are in place, so
    // none sees a half-filled registry. That is why AddBuiltIns can run without the mutex at this
    // point.
    std::call_once(once, [] {
        AddBuiltIns(registry);
        Engine::GameEngine::RegisterProcessReset(&Core::NativeClientFactories::ResetForTests);
    });
    return registry;
}

}  // namespace

}  // namespace MorrowMediation::Plugins

namespace MorrowMediation::Core {

std::string PlatformName(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::Editor:
            return "LinuxEditor";
        case Engine::RuntimePlatform::Android:
            return "Android";
        case Engine::RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case Engine::RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
    }
    // Values outside the listed platforms are printed as their number, which keeps the error text
    // in TypeNameFor usable.
    return std::to_string(static_cast<int>(platform));
}

void NativeClientFactories::Register(std::string typeName, Creator creator) {
    auto& registry = Plugins::TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Registering a name that is already taken, a built-in one included, replaces its creator.
    registry.creators[std::move(typeName)] = std::move(creator);
}

// Having a name does not mean having a creator: iOS gets one here, but AddBuiltIns adds only the
// editor and Android. The Linux player falls to the default branch and throws "Do not support
// LinuxPlayer".
std::string NativeClientFactories::TypeNameFor(Engine::RuntimePlatform platform) {
    switch (platform) {
        case Engine::RuntimePlatform::Editor:
            return EditorTypeName;
        case Engine::RuntimePlatform::IPhonePlayer:
            return IOSTypeName;
        case Engine::RuntimePlatform::Android:
            return AndroidTypeName;
        default:
            break;
    }
    throw std::logic_error("Do not support " + PlatformName(platform));
}

// Failure takes two forms. An unknown name, an empty creator or a creator that returns null gives
// nullptr, while an object that is not a native client factory throws std::bad_cast.
std::shared_ptr<INativeClientFactory> NativeClientFactories::Create(std::string_view typeName) {
    Creator creator;
    {
        auto& registry = Plugins::TheRegistry();
        std::lock_guard lock(registry.mutex);
        const auto it = registry.creators.find(typeName);
        if (it == registry.creators.end()) return nullptr;
        // The creator is copied so that it runs after the lock is released. One that calls
        // Register or Create itself would otherwise block on the same mutex.
        creator = it->second;
    }
    std::shared_ptr<RegisteredObject> made = creator ? creator() : nullptr;
    if (!made) return nullptr;
    auto factory = std::dynamic_pointer_cast<INativeClientFactory>(made);
    if (!factory) throw std::bad_cast();
    return factory;
}

// Throws on a platform without a type name and returns null when the name has no creator, so
// callers face both outcomes.
std::shared_ptr<INativeClientFactory> NativeClientFactories::CreateForCurrentPlatform() {
    return Create(TypeNameFor(Engine::Application::platform()));
}

void NativeClientFactories::ResetForTests() {
    auto& registry = Plugins::TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Clearing and refilling happen under one lock, so a concurrent Create cannot find the
    // registry empty.
    registry.creators.clear();
    Plugins::AddBuiltIns(registry);
}

}  // namespace MorrowMediation::Core
