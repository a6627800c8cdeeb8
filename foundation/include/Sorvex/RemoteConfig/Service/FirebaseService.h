#pragma once

#include <memory>
#include <string_view>

#include "Foundation/GameServices/PackageService.h"
#include "Sorvex/RemoteConfig/Service/IRemoteConfigService.h"
#include "Sorvex/RemoteConfig/Setting/RemoteConfigSetting.h"

namespace Platform::Firebase {
class RemoteConfig;
}
namespace Sorvex::RemoteConfig::Module {
class RemoteConfigModule;
}

namespace Sorvex::RemoteConfig::Service {

// Firebase Remote Config behind the module: waits for Firebase readiness, sets the local defaults,
// fetches once and activates. Its fetch task completes on the main thread with Success only after a
// successful fetch and activation. Enabled with the settings' FirebaseEnable on.
class FirebaseService final : public Foundation::GameServices::PackageService<Module::RemoteConfigModule>,
                              public virtual IRemoteConfigService {
public:
    explicit FirebaseService(Module::RemoteConfigModule* module);
    ~FirebaseService() override;

    bool Enable() const override;
    Tasks::Task<FetchResult> OnGetFetchResultAsync(RemoteSource source) override;
    // Whatever Firebase holds for the key now (it does not wait for the fetch).
    Model::ConfigValue OnGetConfigValue(std::string_view key) override;

    Tasks::TaskCompletionSource<FetchResult> FetchTaskCompletionSource;

protected:
    void OnInitializing(Module::RemoteConfigModule& module) override;

private:
    struct Life;

    Tasks::Task<> InitializeAsync(std::shared_ptr<Life> life);
    Tasks::Task<> FetchDataAsync(std::shared_ptr<Life> life, Setting::TimeSpan cacheExpiration);
    Tasks::Task<> FetchComplete(std::shared_ptr<Life> life, Tasks::Task<> fetch);
    static Tasks::FireAndForget Run(FirebaseService* self, std::shared_ptr<Life> life);

    static Platform::Firebase::RemoteConfig& Sdk();

    // Cleared when the service goes, so work that ends later does not touch it.
    std::shared_ptr<Life> life_;
};

}  // namespace Sorvex::RemoteConfig::Service
