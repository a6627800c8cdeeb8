#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Clients/AdNetworkInfo.h"
#include "MorrowMediation/Clients/ILoadPayload.h"
#include "MorrowMediation/Clients/INativeAdListener.h"
#include "MorrowMediation/Clients/IProxyClient.h"
#include "MorrowMediation/Clients/IUnitIdMap.h"
#include "MorrowMediation/Clients/RewardItem.h"
#include "MorrowMediation/Config/SequenceCounter.h"
#include "Tasks/UniqueFunction.h"

namespace MorrowMediation::Clients {

// The engine-side client of one network for one format. It forwards every operation to its native
// client on the main thread, and receives the native side's twelve callbacks (any thread), moves each
// to the main thread, decodes it and calls one typed hook. Made with std::make_shared only.
class AdClientFacade : public IAdClient,
                       public INativeAdListener,
                       public IBidNotice,
                       public IBidControl,
                       public IProxyClient,
                       public std::enable_shared_from_this<AdClientFacade> {
public:
    // sharedClient: one client serving many units (it refuses Destroy; debug packages map its ids
    // through a dictionary).
    explicit AdClientFacade(bool sharedClient);
    ~AdClientFacade() override;

    static Config::SequenceCounter& ClientIds();

    std::int64_t Id() const override { return id_; }
    void Init(const ClientConf& immutableConf) override;
    void LoadBanner(const std::string& unitId, const Core::AdSize& size, Api::AdPosition position) override;
    void Load(const std::string& unitId) override;
    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    bool IsReady(const std::string& unitId) override;
    void Show(const std::string& unitId) override;
    void Hide(const std::string& unitId) override;
    void Destroy(const std::string& unitId) override;
    bool IsDestroyed() const override { return destroyed_.load(std::memory_order_acquire); }
    void NoticeA(const std::string& unitId) override;
    void NoticeB(const std::string& unitId) override;
    void SetBidFlag(const std::string& unitId, bool flag) override;
    bool IsBidReady(const std::string& unitId) override;
    void BidAccept(const std::string& unitId) override;
    void BidRelease(const std::string& unitId) override;

    void RecordRequest(const Request::RequestContext& context, const Request::AdStepRecord& step);
    std::string MapUnitId(const std::string& unitId) const;
    std::shared_ptr<INativeAdClient> Inner() const override;
    Api::AdFormat Format() const noexcept { return format_.load(std::memory_order_acquire); }
    Api::Platform Platform() const noexcept { return platform_.load(std::memory_order_acquire); }
    bool IsSharedClient() const noexcept { return shared_; }
    bool Initialized() const noexcept { return initialized_; }
    // False for a shared client (a debug build writes "SingleAdClient can not be destroy.").
    bool CanDestroy() const;

    // The native callbacks.
    void OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) override;
    void OnAdBiddingFailure(const std::string& unitId, const RawError& error) override;
    void OnAdLoaded(const std::string& unitId, const std::string& payload) override;
    void OnAdFailedToLoad(const std::string& unitId, const RawError& error) override;
    void OnAdFailedToShow(const std::string& unitId, const RawError& error) override;
    void OnAdImpression(const std::string& unitId) override;
    void OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                  const std::optional<std::string>& info) override;
    void OnAdClicked(const std::string& unitId) override;
    void OnUserEarnedReward(const std::string& unitId) override;
    void OnAdClosed(const std::string& unitId) override;
    void OnBannerDetailOpened(const std::string& unitId) override;
    void OnBannerDetailClosed(const std::string& unitId) override;

protected:
    using ErrorPtr = std::shared_ptr<const Core::IAdError>;
    using PayloadPtr = std::shared_ptr<ILoadPayload>;

    virtual void DestroyNative(const std::string& unitId);
    // The default: the shared empty payload.
    virtual PayloadPtr ParsePayload(const std::string& unitId, const std::string& raw);
    virtual void OnBidLoaded(const std::string& unitId, PayloadPtr payload) = 0;
    virtual void OnBidFailed(const std::string& unitId, ErrorPtr error) = 0;
    virtual void OnLoaded(const std::string& unitId, PayloadPtr payload) = 0;
    virtual void OnLoadFailed(const std::string& unitId, ErrorPtr error) = 0;
    virtual void OnShowFailed(const std::string& unitId, ErrorPtr error) = 0;
    virtual void OnImpression(const std::string& unitId) = 0;
    virtual void OnPaid(const std::string& unitId, const Api::AdValue& value,
                        const std::optional<AdNetworkInfo>& info) = 0;
    virtual void OnClicked(const std::string& unitId) = 0;
    virtual void OnRewarded(const std::string& unitId, const std::shared_ptr<const RewardItem>& reward) = 0;
    virtual void OnClosed(const std::string& unitId) = 0;
    virtual void OnDetailOpened(const std::string& unitId) = 0;
    virtual void OnDetailClosed(const std::string& unitId) = 0;

    // Runs the action on the main thread (now when already there); its failure goes to the
    // unhandled-error sink. The client stays alive until it has run.
    void OnMain(std::function<void(AdClientFacade&)> action);
    std::shared_ptr<INativeAdClient> Native() const;

private:
    // Checks, then the hop; a failure of either goes to the sink (fire-and-forget operations).
    void Forward(const std::string& unitId, std::function<void(INativeAdClient&)> call);
    void DoLoad(const std::string& unitId, std::function<void(INativeAdClient&)> call);

    const std::int64_t id_;
    const bool shared_;
    std::unique_ptr<IUnitIdMap> unitIds_;
    mutable std::mutex nativeMutex_;
    std::shared_ptr<INativeAdClient> native_;
    bool initialized_ = false;
    std::atomic<Api::AdFormat> format_{Api::AdFormat::UnKnown};
    std::atomic<Api::Platform> platform_{Api::Platform::CoreFramework};
    std::atomic<bool> destroyed_{false};
};

}  // namespace MorrowMediation::Clients
