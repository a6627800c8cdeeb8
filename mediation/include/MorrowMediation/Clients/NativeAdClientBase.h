#pragma once

#include "MorrowMediation/Clients/FullScreenClientBase.h"
#include "MorrowMediation/Clients/IEventAdClient.h"

namespace MorrowMediation::Clients {

// The event-style full-screen client: one unit at a time. A load answer is delivered once (both load
// events are cleared by it); a show failure or a close destroys the client.
class NativeAdClientBase : public FullScreenClientBase, public IEventAdClient {
public:
    NativeAdClientBase() : FullScreenClientBase(false) {}

    PayloadEvent& BidLoaded() override { return bidLoaded_; }
    ErrorEvent& BidFailed() override { return bidFailed_; }
    PayloadEvent& Loaded() override { return loaded_; }
    ErrorEvent& LoadFailed() override { return loadFailed_; }
    ErrorEvent& ShowFailed() override { return showFailed_; }
    PlainEvent& Closed() override { return closed_; }
    RewardEvent& Rewarded() override { return rewarded_; }
    PaidEvent& Paid() override { return paid_; }
    PlainEvent& Impression() override { return impression_; }
    PlainEvent& Clicked() override { return clicked_; }

protected:
    void OnBidLoaded(const std::string& unitId, PayloadPtr payload) override;
    void OnBidFailed(const std::string& unitId, ErrorPtr error) override;
    void OnLoaded(const std::string& unitId, PayloadPtr payload) override;
    void OnLoadFailed(const std::string& unitId, ErrorPtr error) override;
    void OnShowFailed(const std::string& unitId, ErrorPtr error) override;
    void OnImpression(const std::string& unitId) override;
    void OnPaid(const std::string& unitId, const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) override;
    void OnClicked(const std::string& unitId) override;
    void OnRewarded(const std::string& unitId, const std::shared_ptr<const RewardItem>& reward) override;
    void OnClosed(const std::string& unitId) override;

private:
    PayloadEvent bidLoaded_;
    ErrorEvent bidFailed_;
    PayloadEvent loaded_;
    ErrorEvent loadFailed_;
    ErrorEvent showFailed_;
    PlainEvent closed_;
    RewardEvent rewarded_;
    PaidEvent paid_;
    PlainEvent impression_;
    PlainEvent clicked_;
};

// An event-style client whose load payloads are revenue values; every payload of one client carries the
// same random value (drawn at construction).
class RevenueReportingClient : public NativeAdClientBase {
public:
    RevenueReportingClient();
    double RandomValue() const noexcept { return randomValue_; }

protected:
    PayloadPtr ParsePayload(const std::string& unitId, const std::string& raw) override;

private:
    double randomValue_;
};

}  // namespace MorrowMediation::Clients
