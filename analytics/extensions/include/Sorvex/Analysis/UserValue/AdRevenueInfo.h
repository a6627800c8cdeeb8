#pragma once

#include <optional>
#include <string>

#include "MorrowMediation/Api/AdInfo.h"
#include "Sorvex/Analysis/Service/IAdRevenue.h"

namespace Sorvex::Extension::UserValueEvent {

// One paid ad as the attribution package tracks it.
class AdRevenueInfo final : public Analysis::Service::IAdRevenue {
public:
    explicit AdRevenueInfo(const MorrowMediation::Api::AdInfo& info);

    // "TradPlus" for the platform 50026, else "applovin_max_sdk".
    std::optional<std::string> Source() const override { return source_; }
    // Micro units × 0.000001 in single precision, widened.
    double RevenueAmount() const override { return amount_; }
    std::string RevenueCurrency() const override { return currency_; }
    std::string RevenueNetworkName() const override { return networkName_; }
    std::string RevenueUnit() const override { return unit_; }
    std::string Placement() const override { return placement_; }

private:
    std::string source_;
    double amount_;
    std::string currency_;
    std::string networkName_;
    std::string unit_;
    std::string placement_;
};

}  // namespace Sorvex::Extension::UserValueEvent
