#pragma once

#include <string_view>

#include "Foundation/GameServices/IAPI.h"
#include "Foundation/GameServices/IStatus.h"
#include "Sorvex/RemoteConfig/FetchResult.h"
#include "Sorvex/RemoteConfig/Model/ConfigValue.h"
#include "Sorvex/RemoteConfig/RemoteSource.h"
#include "Tasks/Task.h"

namespace Sorvex::RemoteConfig {

// Remote configuration as the other packages read it (resolved through Sorvex::Core::S): await a
// source's fetch, then read values by key. Any thread.
class IRemoteConfig : public virtual Foundation::GameServices::IAPI,
                      public virtual Foundation::GameServices::IStatus {
public:
    // Completes when the source's fetch has ended (on the main thread); Failure at once while the
    // package is not initialised. Throws std::invalid_argument when the source is not enabled.
    virtual Tasks::Task<FetchResult> GetFetchResultAsync(RemoteSource source) = 0;

    // The source's current value for the key (it does not wait for the fetch); the empty value while
    // the package is not initialised. Throws std::invalid_argument when the source is not enabled.
    virtual Model::ConfigValue GetValue(std::string_view key, RemoteSource source) = 0;
};

}  // namespace Sorvex::RemoteConfig
