#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Clients/ClientRequest.h"
#include "MorrowMediation/Clients/IAdClient.h"
#include "MorrowMediation/Config/MediationSettings.h"

namespace MorrowMediation::Clients {

// How the registry hands out a network's platform client.
class IPlatformClient {
public:
    virtual ~IPlatformClient() = default;
    // The network's built-in (test) app id, or nothing.
    virtual std::optional<std::string> GetAppId() const = 0;
    // Starts the network's SDK with its settings entry; the callback (may be empty) gets the flag.
    virtual void Initialize(const Config::PlatformEntry& entry, std::function<void(bool)> callback) = 0;
    // The native client of one unit request, or none.
    virtual std::shared_ptr<IAdClient> CreateClient(const ClientRequest& request) = 0;
    virtual std::string GetTestUnitId(Api::AdFormat format, const std::string& unitId) const = 0;
};

}  // namespace MorrowMediation::Clients
