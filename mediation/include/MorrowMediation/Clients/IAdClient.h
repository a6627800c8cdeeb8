#pragma once

namespace MorrowMediation::Clients {

// An ad client a network makes for one unit request; its operations join with the ad clients.
class IAdClient {
public:
    virtual ~IAdClient() = default;
};

}  // namespace MorrowMediation::Clients
