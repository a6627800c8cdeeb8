#pragma once

#include <string_view>

#include "Foundation/GameServices/IService.h"
#include "Sorvex/RemoteConfig/FetchResult.h"
#include "Sorvex/RemoteConfig/Model/ConfigValue.h"
#include "Sorvex/RemoteConfig/RemoteSource.h"
#include "Tasks/Task.h"

namespace Sorvex::RemoteConfig::Service {

// One source of values behind the module. Any thread.
class IRemoteConfigService : public virtual Foundation::GameServices::IService {
public:
    // The service's fetch task (the same task for every call).
    virtual Tasks::Task<FetchResult> OnGetFetchResultAsync(RemoteSource source) = 0;
    virtual Model::ConfigValue OnGetConfigValue(std::string_view key) = 0;
};

}  // namespace Sorvex::RemoteConfig::Service
