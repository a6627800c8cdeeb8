/*
 * Gives attribution services one handler per kind of tracking report, with the sender passed
 * first.
 */
#pragma once

#include <memory>

#include "Sorvex/Analysis/EventToken.h"
#include "Sorvex/Analysis/RevenueEvent.h"
#include "Sorvex/Analysis/Service/IAdRevenue.h"
#include "Sorvex/Analysis/Transaction.h"

namespace Sorvex::Analysis {
// Only pointers to it appear here, so an implementation that calls into the sender needs the full
// definition.
class IAttribution;
}

namespace Sorvex::Analysis::Service {

// A service that turns the attribution module's tracking events into its SDK's calls.
class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual void OnTrackEvent(IAttribution* sender, const EventToken* eventToken) = 0;
    virtual void OnTrackTransaction(IAttribution* sender, const Transaction* transaction) = 0;
    virtual void OnTrackRevenueEvent(IAttribution* sender, const RevenueEvent* revenueEvent) = 0;
    // Shared ownership lets an implementation keep the ad revenue after the call returns; the raw
    // pointers above carry none.
    virtual void OnTrackAdRevenue(IAttribution* sender, const std::shared_ptr<const IAdRevenue>& adRevenue) = 0;
};

}  // namespace Sorvex::Analysis::Service
