#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Foundation/IO/ILogAdapter.h"
#include "MorrowMediation/Clients/ClientConf.h"
#include "MorrowMediation/Clients/INativeAdClient.h"
#include "MorrowMediation/Clients/INativeAdListener.h"
#include "MorrowMediation/Clients/IPlatformInitializer.h"
#include "MorrowMediation/Config/IGroupKeyStore.h"
#include "MorrowMediation/Core/ApplicationInfo.h"
#include "MorrowMediation/Core/ICommandChannel.h"
#include "MorrowMediation/Core/NativePlatform.h"

namespace MorrowMediation::Core {

// Anything the factory registry can create by type name.
class RegisteredObject {
public:
    virtual ~RegisteredObject() = default;
};

// The platform-specific side of the engine, one per process, chosen by the engine's platform. The
// slots in order.
class INativeClientFactory : public RegisteredObject {
public:
    // Slot 0.
    virtual Core::NativePlatform NativePlatform() const = 0;
    // Slot 1: the sinks of the mediation log.
    virtual std::vector<std::shared_ptr<Foundation::IO::ILogAdapter>> CreateLogAdapters(std::string_view tag,
                                                                                        std::string_view separator) = 0;
    // Slot 2.
    virtual ApplicationInfo CreateApplicationInfo() = 0;
    // Slot 3.
    virtual std::shared_ptr<ICommandChannel> CreateCommandBridge() = 0;
    // Slot 4: the mediation preferences' store.
    virtual std::shared_ptr<Config::IGroupKeyStore> CreateGroupKeyStore() = 0;
    // Slot 5.
    virtual std::shared_ptr<Clients::IPlatformInitializer> CreatePlatformInitializer() = 0;
    // Slot 6: the native ad client of one engine client, calling back into the listener (held weakly:
    // the engine client owns its native client). Null when the side has none.
    virtual std::shared_ptr<Clients::INativeAdClient> CreateNativeAdClient(
        std::weak_ptr<Clients::INativeAdListener> /*listener*/, const Clients::ClientConf& /*conf*/) {
        return nullptr;
    }
};

}  // namespace MorrowMediation::Core
