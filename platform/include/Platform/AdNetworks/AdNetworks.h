#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/AdNetworks/AdNetworkScript.h"
#include "Platform/Common/Journal.h"

namespace Platform::AdNetworks {

// The native side's callbacks of one client: the twelve of the ad-network SDKs, unit id first.
class INativeListener {
public:
    virtual ~INativeListener() = default;
    virtual void OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) = 0;
    virtual void OnAdBiddingFailure(const std::string& unitId, const std::string& error) = 0;
    virtual void OnAdLoaded(const std::string& unitId, const std::string& payload) = 0;
    virtual void OnAdFailedToLoad(const std::string& unitId, const std::string& error) = 0;
    virtual void OnAdFailedToShow(const std::string& unitId, const std::string& error) = 0;
    virtual void OnAdImpression(const std::string& unitId) = 0;
    virtual void OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                          const std::optional<std::string>& info) = 0;
    virtual void OnAdClicked(const std::string& unitId) = 0;
    virtual void OnUserEarnedReward(const std::string& unitId) = 0;
    virtual void OnAdClosed(const std::string& unitId) = 0;
    virtual void OnBannerDetailOpened(const std::string& unitId) = 0;
    virtual void OnBannerDetailClosed(const std::string& unitId) = 0;
};

// One native ad client of a network. Every call is journaled; loads and shows play their unit's script.
// Any thread.
class AdNetworkClient {
public:
    virtual ~AdNetworkClient() = default;
    virtual void Init(std::int32_t format) = 0;
    virtual bool IsAvailable() = 0;
    virtual void Load(const std::string& unitId) = 0;
    virtual void LoadBanner(const std::string& unitId, int width, int height, int position) = 0;
    virtual void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual bool IsReady(const std::string& unitId) = 0;
    virtual void Show(const std::string& unitId) = 0;
    virtual void Hide(const std::string& unitId) = 0;
    virtual void Destroy(const std::string& unitId) = 0;
    virtual void NoticeA(const std::string& unitId) = 0;
    virtual void NoticeB(const std::string& unitId) = 0;
    virtual void SetBidFlag(const std::string& unitId, bool flag) = 0;
    virtual bool IsBidReady(const std::string& unitId) = 0;
    virtual void BidAccept(const std::string& unitId) = 0;
    virtual void BidRelease(const std::string& unitId) = 0;
};

// Stand-ins of the five ad networks' SDKs (Facebook 50001, AdMob 50002, Adx 50025, AppLovin 50027,
// Aps 50030), scripted per unit. Journals (and outbox files) "facebook-audience", "admob", "adx",
// "applovin", "aps". State is cleared when an engine ends.
class AdNetworks {
public:
    // A client of the network calling back into the listener (held weakly); an unknown network
    // raises std::invalid_argument.
    static std::shared_ptr<AdNetworkClient> CreateClient(std::int32_t network, std::weak_ptr<INativeListener> listener);
    // The script of a unit; the empty unit id stands for every unit without its own.
    static void SetLoadScript(std::int32_t network, const std::string& unitId, LoadScript script);
    static void SetShowScript(std::int32_t network, const std::string& unitId, ShowScript script);
    // An unavailable network's clients refuse every load (IsAvailable false).
    static void SetAvailable(std::int32_t network, bool available);
    // The journal's name of a network.
    static std::string ServiceName(std::int32_t network);
    static Platform::Journal& JournalOf(std::int32_t network);
    static void Reset();
};

}  // namespace Platform::AdNetworks
