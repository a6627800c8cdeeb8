#pragma once

#include <memory>
#include <optional>

#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Clients/AdNetworkInfo.h"
#include "MorrowMediation/Clients/IAdClient.h"
#include "MorrowMediation/Clients/ILoadPayload.h"
#include "MorrowMediation/Clients/RewardItem.h"
#include "MorrowMediation/Core/IAdError.h"
#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Clients {

using PayloadEvent = Tasks::AtomicEvent<std::shared_ptr<ILoadPayload>>;
using ErrorEvent = Tasks::AtomicEvent<std::shared_ptr<const Core::IAdError>>;
using PaidEvent = Tasks::AtomicEvent<Api::AdValue, std::optional<AdNetworkInfo>>;
using RewardEvent = Tasks::AtomicEvent<std::shared_ptr<const RewardItem>>;
using PlainEvent = Tasks::AtomicEvent<>;

// An event-style client: one unit at a time, its own ten events (any thread may subscribe). Its
// operations are those of its IAdClient.
class IEventAdClient {
public:
    virtual ~IEventAdClient() = default;
    virtual PayloadEvent& BidLoaded() = 0;
    virtual ErrorEvent& BidFailed() = 0;
    virtual PayloadEvent& Loaded() = 0;
    virtual ErrorEvent& LoadFailed() = 0;
    virtual ErrorEvent& ShowFailed() = 0;
    virtual PlainEvent& Closed() = 0;
    virtual RewardEvent& Rewarded() = 0;
    virtual PaidEvent& Paid() = 0;
    virtual PlainEvent& Impression() = 0;
    virtual PlainEvent& Clicked() = 0;
};

}  // namespace MorrowMediation::Clients
