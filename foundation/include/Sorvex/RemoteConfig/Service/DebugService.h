#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Foundation/GameServices/PackageService.h"
#include "Sorvex/RemoteConfig/Service/IRemoteConfigService.h"

namespace Sorvex::RemoteConfig::Module {
class RemoteConfigModule;
}

namespace Sorvex::RemoteConfig::Service {

// The local table: the settings' ConfigList as values of source Local. Ready, and fetched with
// Success, as soon as it starts. Enabled only with the settings' Debug on.
class DebugService final : public Foundation::GameServices::PackageService<Module::RemoteConfigModule>,
                           public virtual IRemoteConfigService {
public:
    explicit DebugService(Module::RemoteConfigModule* module);

    bool Enable() const override;
    Tasks::Task<FetchResult> OnGetFetchResultAsync(RemoteSource source) override;
    // The stored value; a key not in the table gives zero-length data with source None.
    Model::ConfigValue OnGetConfigValue(std::string_view key) override;

    Tasks::TaskCompletionSource<FetchResult> FetchTaskCompletionSource;

protected:
    void OnInitializing(Module::RemoteConfigModule& module) override;

private:
    // Filled once on the main thread before the module is Initialized; read-only afterwards.
    std::map<std::string, Model::ConfigValue, std::less<>> ConfigDict;
};

}  // namespace Sorvex::RemoteConfig::Service
