#pragma once

#include <memory>

#include "MorrowMediation/Clients/InitCallback.h"
#include "MorrowMediation/Config/MediationSettings.h"

namespace MorrowMediation::Clients {

// The native side's SDK initialiser: starts one network with a copy of its settings entry and raises
// the callback with the success flag when the SDK has started (possibly from its own thread).
class IPlatformInitializer {
public:
    virtual ~IPlatformInitializer() = default;
    virtual void Initialize(Config::PlatformEntry entry, std::shared_ptr<InitCallback> callback) = 0;
};

}  // namespace MorrowMediation::Clients
