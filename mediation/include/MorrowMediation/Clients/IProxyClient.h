#pragma once

#include <memory>

#include "MorrowMediation/Clients/INativeAdClient.h"

namespace MorrowMediation::Clients {

// A client that stands for a native client (the unit requests reach it through this).
class IProxyClient {
public:
    virtual ~IProxyClient() = default;
    virtual std::shared_ptr<INativeAdClient> Inner() const = 0;
};

}  // namespace MorrowMediation::Clients
