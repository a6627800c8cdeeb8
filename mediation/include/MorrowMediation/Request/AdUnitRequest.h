#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

#include "MorrowMediation/Clients/IAdClient.h"
#include "MorrowMediation/Clients/IProxyClient.h"
#include "MorrowMediation/Request/CompositeCancelToken.h"
#include "MorrowMediation/Request/IUnitRequest.h"
#include "MorrowMediation/Request/RequestTimeoutGuard.h"

namespace MorrowMediation::Request {

// The base of every unit request: one start, one answer (loaded or failed, whichever comes first from
// any thread), the time-out (600000 ms for AppLovin, 30000 ms otherwise) and cancellation (40000, or
// 40001 on time-out, unless an ad is already at hand). Events, lines and state on the main thread.
// Made with std::make_shared only.
class AdUnitRequest : public IUnitRequest, public std::enable_shared_from_this<AdUnitRequest> {
public:
    static constexpr std::int64_t AppLovinTimeoutMs = 600000;
    static constexpr std::int64_t DefaultTimeoutMs = 30000;

    // A client that is not a proxy client raises std::invalid_argument
    // "{0} must be Implement the interface of IProxyClient!".
    AdUnitRequest(std::shared_ptr<Clients::IAdClient> client, std::shared_ptr<RequestContext> context,
                  std::shared_ptr<AdStepRecord> step, std::shared_ptr<CompositeCancelToken> parent);
    ~AdUnitRequest() override;

    Tasks::AtomicEvent<>& Started() override { return started_; }
    AdEvent& BidSucceeded() override { return bidSucceeded_; }
    UnitErrorEvent& BidFailed() override { return bidFailed_; }
    AdEvent& Loaded() override { return loaded_; }
    UnitErrorEvent& LoadFailed() override { return loadFailed_; }
    Tasks::AtomicEvent<>& Finished() override { return finished_; }
    const std::shared_ptr<RequestContext>& Context() const override { return context_; }
    const std::shared_ptr<AdStepRecord>& Step() const override { return step_; }
    // Main thread; a second start raises std::logic_error "Request had already started!".
    void Start() override;
    void Cancel() override;
    bool CancelledByCaller() const override { return cancelledByCaller_.load(std::memory_order_acquire); }
    bool IsFinished() const override { return isFinished_.load(std::memory_order_acquire); }
    const std::shared_ptr<Clients::IAdClient>& Client() const noexcept { return client_; }
    const std::shared_ptr<Clients::INativeAdClient>& Native() const noexcept { return native_; }
    bool Answered() const noexcept { return answered_.load(std::memory_order_acquire); }
    // The guard's timer while the request runs (tests read its kind).
    const RequestTimeoutGuard* Guard() const noexcept { return guard_.get(); }

    // The kinds' handlers; any thread.
    void OnBidSucceeded(std::shared_ptr<Clients::ILoadedAd> ad);
    void OnBidFailed(std::shared_ptr<const Core::IAdError> error);
    void OnLoaded(std::shared_ptr<Clients::ILoadedAd> ad);
    virtual void OnLoadFailed(std::shared_ptr<const Core::IAdError> error);

protected:
    // Is an ad already at hand (asked when cancelled)?
    virtual std::pair<bool, std::shared_ptr<Clients::ILoadedAd>> TryLateResult() { return {false, nullptr}; }
    virtual void LoadNative() = 0;
    std::int64_t TimeoutMs() const;

private:
    void OnCancelled();
    void FinishOnce();
    void DisposeGuard();

    Tasks::AtomicEvent<> started_;
    AdEvent bidSucceeded_;
    UnitErrorEvent bidFailed_;
    AdEvent loaded_;
    UnitErrorEvent loadFailed_;
    Tasks::AtomicEvent<> finished_;
    std::atomic<bool> cancelledByCaller_{false};
    std::atomic<bool> isFinished_{false};
    std::atomic<bool> finishRaised_{false};
    bool startCalled_ = false;
    std::unique_ptr<RequestTimeoutGuard> guard_;
    std::shared_ptr<CompositeCancelToken> parent_;
    std::atomic<bool> answered_{false};
    std::atomic<bool> answeredWithAd_{false};
    std::shared_ptr<Clients::IAdClient> client_;
    std::shared_ptr<Clients::INativeAdClient> native_;
    std::shared_ptr<RequestContext> context_;
    std::shared_ptr<AdStepRecord> step_;
};

}  // namespace MorrowMediation::Request
