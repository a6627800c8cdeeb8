#pragma once

#include <memory>
#include <string>

#include "MorrowMediation/Clients/ILoadPayload.h"
#include "MorrowMediation/Clients/ILoadedAd.h"

namespace MorrowMediation::Clients {

// The common base of loaded ads: where the fill came from, its price, times, payload and state, and the
// AppLovin show extras and Facebook bid operations. Main thread.
class LoadedAdBase : public ILoadedAd {
public:
    static constexpr std::int64_t LifetimeMs = 1799999;

    LoadedAdBase(std::shared_ptr<Request::IUnitRequest> source, double price);

    Tasks::AtomicEvent<>& OnFirstShow() override { return onFirstShow_; }
    Tasks::AtomicEvent<WaitMode>& OnBidWon() override { return onBidWon_; }
    Tasks::AtomicEvent<LoadState, LoadState>& OnStateChanged() override { return onStateChanged_; }
    const std::shared_ptr<Request::IUnitRequest>& Source() const override { return source_; }
    const std::shared_ptr<Request::RequestContext>& Context() const override { return context_; }
    const std::shared_ptr<Request::AdStepRecord>& Step() const override { return step_; }
    Core::CodeText& ShowInfo() override { return showInfo_; }
    std::int64_t CreatedAt() const override { return createdAt_; }
    std::int64_t ShownAt() const override { return shownAt_; }
    bool IsShown() const noexcept { return isShown_; }
    bool IsExpired() const override;
    double Price() const override { return price_; }
    LoadState State() const override { return state_; }
    void SetState(LoadState state) override;
    std::string Describe() const override;
    std::string ToString() const;
    void Show(const std::string& scene) override;
    const std::string& Scene() const override { return scene_; }
    bool IsBidReady() override;
    void BidWon(WaitMode mode) override;
    void BidRelease() override;
    void NoticeA(const std::string& unitId) override;
    void NoticeB(const std::string& unitId) override;

    const std::shared_ptr<ILoadPayload>& Payload() const noexcept { return payload_; }
    // Keeps it; an AppLovin revenue payload fills ShowInfo's three texts (network id, name, placement).
    void SetPayload(std::shared_ptr<ILoadPayload> payload);

    virtual std::shared_ptr<IAdClient> Client() const = 0;

protected:
    virtual void ShowNative(const std::string& scene) = 0;
    // Raises OnStateChanged when the state becomes Result.
    void RaiseIfResult(LoadState oldState, LoadState newState);
    // The step's platform is Facebook.
    bool IsFacebook() const;
    const std::string& UnitId() const;

private:
    std::shared_ptr<Request::IUnitRequest> source_;
    std::shared_ptr<Request::RequestContext> context_;
    std::shared_ptr<Request::AdStepRecord> step_;
    std::int64_t createdAt_;
    std::int64_t shownAt_ = 0;
    bool isShown_ = false;
    std::string scene_;
    double price_;
    Core::CodeText showInfo_;
    std::shared_ptr<ILoadPayload> payload_;
    LoadState state_ = LoadState::Unknown;
    Tasks::AtomicEvent<> onFirstShow_;
    Tasks::AtomicEvent<WaitMode> onBidWon_;
    Tasks::AtomicEvent<LoadState, LoadState> onStateChanged_;
};

// The price of a fill: a revenue payload's revenue, else the unit's configured returnECpm while the ad
// monitor is on, else its configured ecpm.
class PayloadPrice {
public:
    static double PriceOf(const std::shared_ptr<ILoadPayload>& payload, const Request::AdStepRecord& step);
};

}  // namespace MorrowMediation::Clients
