#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Foundation/GameServices/Benchmark/PackageModuleBenchmark.h"
#include "Sorvex/RemoteConfig/Module/IRemoteConfigModule.h"
#include "Sorvex/RemoteConfig/Setting/RemoteConfigSetting.h"

namespace Sorvex::RemoteConfig::Service {
class DebugService;
class FirebaseService;
}  // namespace Sorvex::RemoteConfig::Service

namespace Sorvex::RemoteConfig::Module {

// The remote-configuration package, registered second at start-up. Init starts the Debug service (only
// with the settings' Debug on) and the Firebase service (with FirebaseEnable on) and is Initialized at
// once; the Firebase fetch goes on in the background, once per process.
class RemoteConfigModule final
    : public Foundation::GameServices::Benchmark::PackageModuleBenchmark<Setting::RemoteConfigSetting>,
      public virtual IRemoteConfigModule {
public:
    static constexpr const char* ModuleId = "RemoteConfigModule";

    RemoteConfigModule();
    ~RemoteConfigModule() override;

    std::optional<std::string> Id() const override { return std::string(ModuleId); }

    Tasks::Task<FetchResult> GetFetchResultAsync(RemoteSource source) override;
    Model::ConfigValue GetValue(std::string_view key, RemoteSource source) override;
    void Register(RemoteSource source, Service::IRemoteConfigService* service) override;

    const Setting::RemoteConfigSetting& Settings() const noexcept { return *PackageSettings; }

    // The services, once Init made them (nullptr before).
    Service::DebugService* Debug() const noexcept { return debugService_.get(); }
    Service::FirebaseService* Firebase() const noexcept { return firebaseService_.get(); }

protected:
    void Init() override;

private:
    // The service that answers `source`, or the not-initialised / not-enabled outcome.
    Service::IRemoteConfigService* ServiceFor(RemoteSource source);

    std::unique_ptr<Service::DebugService> debugService_;
    std::unique_ptr<Service::FirebaseService> firebaseService_;

    mutable std::mutex mutex_;
    std::map<RemoteSource, Service::IRemoteConfigService*> RemoteConfigServiceDict;
};

}  // namespace Sorvex::RemoteConfig::Module
