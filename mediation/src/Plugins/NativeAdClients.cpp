// The native ad clients over the ad-network stand-ins (the native factory's slot 6).
#include "NativeAdClients.h"

#include "Platform/AdNetworks/AdNetworks.h"

namespace MorrowMediation::Plugins {

namespace {

namespace Networks = ::Platform::AdNetworks;

// The native side's callbacks reach the engine client, while it lives.
class ListenerBridge final : public Networks::INativeListener {
public:
    // Takes a weak reference, so a network client that holds on to this bridge does not keep the
    // engine client alive.
    explicit ListenerBridge(std::weak_ptr<Clients::INativeAdListener> target) : target_(std::move(target)) {}

    void OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) override {
        // lock() yields a shared pointer for the length of the call, so the listener cannot be
        // destroyed halfway through it. Once the listener is gone the event is dropped silently.
        // The other callbacks follow the same pattern.
        if (auto target = target_.lock()) target->OnAdBiddingSuccess(unitId, payload);
    }
    void OnAdBiddingFailure(const std::string& unitId, const std::string& error) override {
        // The network side reports errors as plain text, while the listener expects an error
        // object, so the bidding, load and show failures are each wrapped in RawError.
        if (auto target = target_.lock()) target->OnAdBiddingFailure(unitId, Clients::RawError(error));
    }
    void OnAdLoaded(const std::string& unitId, const std::string& payload) override {
        if (auto target = target_.lock()) target->OnAdLoaded(unitId, payload);
    }
    void OnAdFailedToLoad(const std::string& unitId, const std::string& error) override {
        if (auto target = target_.lock()) target->OnAdFailedToLoad(unitId, Clients::RawError(error));
    }
    void OnAdFailedToShow(const std::string& unitId, const std::string& error) override {
        if (auto target = target_.lock()) target->OnAdFailedToShow(unitId, Clients::RawError(error));
    }
    void OnAdImpression(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnAdImpression(unitId);
    }
    void OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                  const std::optional<std::string>& info) override {
        // The value and its currency go through unchanged, with no unit conversion here, and a
        // missing info stays nullopt.
        if (auto target = target_.lock()) target->OnAdPaid(unitId, value, currency, info);
    }
    void OnAdClicked(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnAdClicked(unitId);
    }
    void OnUserEarnedReward(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnUserEarnedReward(unitId);
    }
    void OnAdClosed(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnAdClosed(unitId);
    }
    void OnBannerDetailOpened(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnBannerDetailOpened(unitId);
    }
    void OnBannerDetailClosed(const std::string& unitId) override {
        if (auto target = target_.lock()) target->OnBannerDetailClosed(unitId);
    }

private:
    std::weak_ptr<Clients::INativeAdListener> target_;
};

// Adapts the engine's client interface to a network client. It caches nothing and checks nothing:
// unit ids go straight through, and readiness is asked of the network client on each call.
class StandInNativeClient final : public Clients::INativeAdClient {
public:
    // Both pointers are expected to be set, as the forwarding methods use client_ without a null
    // check.
    StandInNativeClient(std::shared_ptr<ListenerBridge> bridge, std::shared_ptr<Networks::AdNetworkClient> client)
        : bridge_(std::move(bridge)), client_(std::move(client)) {}

    // The same for each instance, so this id cannot tell two clients apart.
    std::int64_t Id() const override { return 0; }
    // Only the ad format is passed on; the platform was already used in MakeNativeAdClient to
    // create client_.
    void Init(const Clients::ClientConf& conf) override { client_->Init(static_cast<std::int32_t>(conf.Format)); }
    void LoadBanner(const std::string& unitId, const Core::AdSize& size, Api::AdPosition position) override {
        // The size is split into width and height and the position is sent as its integer value.
        // Renumbering AdPosition would therefore change what the network side receives.
        client_->LoadBanner(unitId, size.Width, size.Height, static_cast<int>(position));
    }
    void Load(const std::string& unitId) override { client_->Load(unitId); }
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override {
        client_->SetExtraParameter(unitId, key, value);
    }
    bool IsReady(const std::string& unitId) override { return client_->IsReady(unitId); }
    void Show(const std::string& unitId) override { client_->Show(unitId); }
    void Hide(const std::string& unitId) override { client_->Hide(unitId); }
    void Destroy(const std::string& unitId) override { client_->Destroy(unitId); }
    // Destroy acts on a single unit, so the client as a whole does not turn into a destroyed one
    // and this stays false.
    bool IsDestroyed() const override { return false; }
    void NoticeA(const std::string& unitId) override { client_->NoticeA(unitId); }
    void NoticeB(const std::string& unitId) override { client_->NoticeB(unitId); }
    void SetBidFlag(const std::string& unitId, bool flag) override { client_->SetBidFlag(unitId, flag); }
    bool IsBidReady(const std::string& unitId) override { return client_->IsBidReady(unitId); }
    void BidAccept(const std::string& unitId) override { client_->BidAccept(unitId); }
    void BidRelease(const std::string& unitId) override { client_->BidRelease(unitId); }
    bool IsAvailable() override { return client_->IsAvailable(); }

private:
    // Shared ownership keeps the bridge alive for at least as long as this client, however the
    // network client holds its listener.
    std::shared_ptr<ListenerBridge> bridge_;
    std::shared_ptr<Networks::AdNetworkClient> client_;
};

}  // namespace

// Builds the chain from network client to bridge to listener, and wraps it for calls in the other
// direction. Of the configuration only the platform is used here. Init is not called, so that is
// left to the caller.
std::shared_ptr<Clients::INativeAdClient> MakeNativeAdClient(std::weak_ptr<Clients::INativeAdListener> listener,
                                                             const Clients::ClientConf& conf) {
    auto bridge = std::make_shared<ListenerBridge>(std::move(listener));
    // The bridge must exist before this call, which receives it as the listener. It is passed as a
    // copy because the next line still needs the pointer to move from.
    auto client = Networks::AdNetworks::CreateClient(static_cast<std::int32_t>(conf.Platform), bridge);
    return std::make_shared<StandInNativeClient>(std::move(bridge), std::move(client));
}

}  // namespace MorrowMediation::Plugins
