#pragma once

#include <memory>

namespace MorrowMediation::Clients {

// What a network reported with a load.
class ILoadPayload {
public:
    virtual ~ILoadPayload() = default;
};

// A payload that carries a revenue.
class IRevenuePayload : public ILoadPayload {
public:
    virtual double GetRevenue() = 0;
};

// The payload of a client that parses none: one shared empty instance.
class EmptyJsonConfig final : public ILoadPayload {
public:
    static const std::shared_ptr<ILoadPayload>& Instance();
};

}  // namespace MorrowMediation::Clients
