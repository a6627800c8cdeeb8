#pragma once

#include <optional>
#include <string>

namespace Sorvex::Analysis::Service {

// The revenue of one paid ad, as the user-value extension reports it.
class IAdRevenue {
public:
    virtual ~IAdRevenue() = default;
    // The mediation source ("applovin_max_sdk", "TradPlus"); may be absent.
    virtual std::optional<std::string> Source() const = 0;
    virtual double RevenueAmount() const = 0;
    virtual std::string RevenueCurrency() const = 0;
    virtual std::string RevenueNetworkName() const = 0;
    virtual std::string RevenueUnit() const = 0;
    virtual std::string Placement() const = 0;
};

}  // namespace Sorvex::Analysis::Service
