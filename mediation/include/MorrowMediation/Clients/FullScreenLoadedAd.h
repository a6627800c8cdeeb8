#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "MorrowMediation/Clients/IEventAdClient.h"
#include "MorrowMediation/Clients/IListenerAdClient.h"
#include "MorrowMediation/Clients/LoadedAdBase.h"

namespace MorrowMediation::Clients {

// A loaded interstitial or rewarded ad; the game subscribes its show handlers here. Hide does nothing.
class FullScreenLoadedAd : public LoadedAdBase {
public:
    using LoadedAdBase::LoadedAdBase;
    using Token = Tasks::AtomicEvent<>::Token;

    virtual ErrorEvent& ShowFailedHandlers() = 0;
    virtual Clients::PaidEvent& PaidHandlers() = 0;
    virtual PlainEvent& ImpressionHandlers() = 0;
    virtual PlainEvent& ClickedHandlers() = 0;
    virtual PlainEvent& ClosedHandlers() = 0;
    virtual RewardEvent& RewardedHandlers() = 0;

    void Hide() override {}
};

// The loaded ad of an event-style client: the game's handlers go straight onto the client's events.
class EventClientLoadedAd final : public FullScreenLoadedAd {
public:
    EventClientLoadedAd(std::shared_ptr<Request::IUnitRequest> source, double price,
                        std::shared_ptr<IAdClient> client);

    std::shared_ptr<IAdClient> Client() const override { return client_; }
    bool IsReady() override;
    void Release() override { DestroyAd(); }
    void DestroyAd() override;

    ErrorEvent& ShowFailedHandlers() override { return events_->ShowFailed(); }
    Clients::PaidEvent& PaidHandlers() override { return events_->Paid(); }
    PlainEvent& ImpressionHandlers() override { return events_->Impression(); }
    PlainEvent& ClickedHandlers() override { return events_->Clicked(); }
    PlainEvent& ClosedHandlers() override { return events_->Closed(); }
    RewardEvent& RewardedHandlers() override { return events_->Rewarded(); }

protected:
    void ShowNative(const std::string& scene) override;

private:
    std::shared_ptr<IAdClient> client_;
    IEventAdClient* events_;
};

// The loaded ad of a shared client: it listens to its unit's shows while shown and raises its own
// events. Its state lives in the revenue payload.
class ListenerClientLoadedAd final : public FullScreenLoadedAd,
                                     public IShowListener,
                                     public std::enable_shared_from_this<ListenerClientLoadedAd> {
public:
    ListenerClientLoadedAd(std::shared_ptr<Request::IUnitRequest> source, double price,
                           std::shared_ptr<IAdClient> client);

    std::shared_ptr<IAdClient> Client() const override { return client_; }
    bool IsReady() override;
    void Release() override;
    void DestroyAd() override;
    bool Registered() const noexcept { return registered_; }

    // The payload's state (Unknown without a revenue payload).
    LoadState State() const override;
    // Only AppLovin banner or rewarded ads (else NotSupportedException "Need to be compatible with other
    // platforms."); only Result is stored.
    void SetState(LoadState state) override;

    ErrorEvent& ShowFailedHandlers() override { return showFailed_; }
    Clients::PaidEvent& PaidHandlers() override { return paid_; }
    PlainEvent& ImpressionHandlers() override { return impression_; }
    PlainEvent& ClickedHandlers() override { return clicked_; }
    PlainEvent& ClosedHandlers() override { return closed_; }
    RewardEvent& RewardedHandlers() override { return rewarded_; }

    void OnFailedToShow(std::shared_ptr<const Core::IAdError> error) override { showFailed_.Invoke(std::move(error)); }
    void OnPaid(const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) override { paid_.Invoke(value, info); }
    void OnImpression() override { impression_.Invoke(); }
    void OnClicked() override { clicked_.Invoke(); }
    void OnClosed() override { closed_.Invoke(); }
    void OnRewarded(std::shared_ptr<const RewardItem> reward) override { rewarded_.Invoke(std::move(reward)); }

protected:
    void ShowNative(const std::string& scene) override;

private:
    std::shared_ptr<IAdClient> client_;
    IListenerAdClient* listeners_;
    bool registered_ = false;
    ErrorEvent showFailed_;
    Clients::PaidEvent paid_;
    PlainEvent impression_;
    PlainEvent clicked_;
    PlainEvent closed_;
    RewardEvent rewarded_;
};

}  // namespace MorrowMediation::Clients
