/*
 * Lets a strategy drive one network unit's load without knowing its client: it listens to the
 * events, calls Start and may call Cancel. Bid results and load results have separate events.
 */
#pragma once

#include <memory>

#include "MorrowMediation/Clients/ILoadedAd.h"
#include "MorrowMediation/Core/IAdError.h"
#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Request {

// Forward declarations are enough, since only shared pointers to these types appear here.
class RequestContext;
class AdStepRecord;

using AdEvent = Tasks::AtomicEvent<std::shared_ptr<Clients::ILoadedAd>>;
using UnitErrorEvent = Tasks::AtomicEvent<std::shared_ptr<const Core::IAdError>>;

// The load of one network unit through one client, answered exactly once.
class IUnitRequest {
public:
    virtual ~IUnitRequest() = default;
    virtual Tasks::AtomicEvent<>& Started() = 0;
    virtual AdEvent& BidSucceeded() = 0;
    virtual UnitErrorEvent& BidFailed() = 0;
    virtual AdEvent& Loaded() = 0;
    virtual UnitErrorEvent& LoadFailed() = 0;
    virtual Tasks::AtomicEvent<>& Finished() = 0;
    virtual const std::shared_ptr<RequestContext>& Context() const = 0;
    virtual const std::shared_ptr<AdStepRecord>& Step() const = 0;
    virtual void Start() = 0;
    // In AdUnitRequest a cancel yields error 40000, or 40001 after a time-out, unless an ad is
    // already at hand.
    virtual void Cancel() = 0;
    virtual bool CancelledByCaller() const = 0;
    virtual bool IsFinished() const = 0;
};

}  // namespace MorrowMediation::Request
