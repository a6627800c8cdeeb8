#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Foundation/GameServices/IPackageAPI.h"

namespace Sorvex::Extension::UserValueEvent {

// What the purchase service reports of one paid purchase.
struct PurchaseRevenueEventArgs {
    // The amount as decimal text (invariant: a point, no group separators).
    std::string Revenue;
    // ISO 4217.
    std::string IsoCurrencyCode;
};

using PurchaseRevenueHandler = std::function<void(const PurchaseRevenueEventArgs&)>;

// The game's purchase package, as far as the user value extension uses it: its revenue-paid event.
// Registered by the game after the fixed packages; resolved through the service locator.
class IPurchaseService : public virtual Foundation::GameServices::IPackageAPI {
public:
    // Raised on the main thread. Returns the token that unsubscribes.
    virtual std::uint64_t AddOnRevenuePaid(PurchaseRevenueHandler handler) = 0;
    virtual bool RemoveOnRevenuePaid(std::uint64_t token) = 0;
};

}  // namespace Sorvex::Extension::UserValueEvent
