#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Foundation/GameServices/IAwaitInit.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Sorvex/Analysis/EventToken.h"
#include "Sorvex/Analysis/RevenueEvent.h"
#include "Sorvex/Analysis/Service/IAdRevenue.h"
#include "Sorvex/Analysis/Transaction.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis {

class IAttribution;

using TrackEventHandler = std::function<void(IAttribution* sender, const EventToken& eventToken)>;
using TrackTransactionHandler = std::function<void(IAttribution* sender, const Transaction& transaction)>;
using TrackRevenueEventHandler = std::function<void(IAttribution* sender, const RevenueEvent& revenueEvent)>;
using TrackAdRevenueHandler =
    std::function<void(IAttribution* sender, const std::shared_ptr<const Service::IAdRevenue>& adRevenue)>;

// The attribution package: tracking requests for the attribution SDKs and the campaign that brought
// this user. Main thread; never blocks.
class IAttribution : public virtual Foundation::GameServices::IPackageAPI,
                     public virtual Foundation::GameServices::IAwaitInit {
public:
    // Held until the package has started (the token comes first).
    virtual void TrackEvent(std::string eventToken, std::string eventName) = 0;
    virtual void TrackTransaction(std::string eventName, std::string eventToken, std::string transactionId,
                                  double revenue, std::string currency) = 0;
    virtual void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) = 0;
    virtual void TrackAdRevenue(std::shared_ptr<const Service::IAdRevenue> adRevenue) = 0;

    // The best campaign, waiting (at most 5 s of unscaled time) for the platforms in priority order.
    virtual Tasks::Task<std::optional<std::string>> GetCampaign() = 0;
    // The best campaign now.
    virtual std::optional<std::string> GetCampaignDirectly() = 0;

    // Any thread may add or remove; a throwing listener goes to the unhandled-error sink and the others
    // still run. Returns the token that removes it.
    virtual std::uint64_t AddOnTrackEvent(TrackEventHandler handler) = 0;
    virtual bool RemoveOnTrackEvent(std::uint64_t token) = 0;
    virtual std::uint64_t AddOnTrackTransaction(TrackTransactionHandler handler) = 0;
    virtual bool RemoveOnTrackTransaction(std::uint64_t token) = 0;
    virtual std::uint64_t AddOnTrackRevenueEvent(TrackRevenueEventHandler handler) = 0;
    virtual bool RemoveOnTrackRevenueEvent(std::uint64_t token) = 0;
    virtual std::uint64_t AddOnTrackAdjustAdRevenue(TrackAdRevenueHandler handler) = 0;
    virtual bool RemoveOnTrackAdjustAdRevenue(std::uint64_t token) = 0;
};

}  // namespace Sorvex::Analysis
