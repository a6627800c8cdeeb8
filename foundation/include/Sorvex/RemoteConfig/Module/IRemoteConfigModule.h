#pragma once

#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Sorvex/RemoteConfig/RemoteSource.h"
#include "Sorvex/RemoteConfig/Service/IRemoteConfigService.h"

namespace Sorvex::RemoteConfig::Module {

// What the module offers its services.
class IRemoteConfigModule : public virtual IRemoteConfig {
public:
    // Logs "Register <source>" and adds the service; a second one for the same source is ignored. The
    // service must live as long as the module.
    virtual void Register(RemoteSource source, Service::IRemoteConfigService* service) = 0;
};

}  // namespace Sorvex::RemoteConfig::Module
