/*
 * Gives the request engine and the loaders one view of a filled ad, whichever kind of client
 * produced it. Showing, readiness, state and bid outcome all go through this interface, and its
 * three events let outside code follow the ad without polling. The bid notices come in from the
 * base, so a concrete ad must implement those too.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "MorrowMediation/Clients/IAdClient.h"
#include "MorrowMediation/Clients/LoadState.h"
#include "MorrowMediation/Core/CodeText.h"
#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Request {
class IUnitRequest;
class RequestContext;
class AdStepRecord;
}  // namespace MorrowMediation::Request

namespace MorrowMediation::Clients {

// A fill as the request engine and the loaders see it.
class ILoadedAd : public IBidNotice {
public:
    virtual Tasks::AtomicEvent<>& OnFirstShow() = 0;
    virtual Tasks::AtomicEvent<WaitMode>& OnBidWon() = 0;
    virtual Tasks::AtomicEvent<LoadState, LoadState>& OnStateChanged() = 0;
    virtual const std::shared_ptr<Request::IUnitRequest>& Source() const = 0;
    virtual const std::shared_ptr<Request::RequestContext>& Context() const = 0;
    virtual const std::shared_ptr<Request::AdStepRecord>& Step() const = 0;
    virtual Core::CodeText& ShowInfo() = 0;
    virtual bool IsReady() = 0;
    virtual std::int64_t CreatedAt() const = 0;
    virtual std::int64_t ShownAt() const = 0;
    virtual bool IsExpired() const = 0;
    virtual double Price() const = 0;
    virtual LoadState State() const = 0;
    // Can throw or drop the value: ListenerClientLoadedAd takes only AppLovin banner or rewarded
    // ads and stores only Result, so State() need not return what was just set.
    virtual void SetState(LoadState state) = 0;
    virtual std::string Describe() const = 0;
    virtual void Show(const std::string& scene) = 0;
    // Full-screen ads give this an empty body.
    virtual void Hide() = 0;
    // May end the ad: EventClientLoadedAd forwards this straight to DestroyAd.
    virtual void Release() = 0;
    virtual void DestroyAd() = 0;
    virtual const std::string& Scene() const = 0;
    virtual bool IsBidReady() = 0;
    virtual void BidWon(WaitMode mode) = 0;
    virtual void BidRelease() = 0;
};

}  // namespace MorrowMediation::Clients
