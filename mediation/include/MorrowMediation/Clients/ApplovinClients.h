#pragma once

#include <memory>

#include "MorrowMediation/Clients/NativeAdClient.h"
#include "MorrowMediation/Clients/NativeAdClientBase.h"
#include "MorrowMediation/Clients/RevenueValueCache.h"

namespace MorrowMediation::Clients {

// AppLovin's interstitial client: a new one per request; each revenue report a new revenue value.
class ApplovinInterstitialClient final : public NativeAdClientBase {
protected:
    PayloadPtr ParsePayload(const std::string& unitId, const std::string& raw) override;
};

// AppLovin's one rewarded client for the process; its revenue values come through its cache.
class ApplovinRewardClient final : public NativeAdClient {
public:
    static const std::shared_ptr<ApplovinRewardClient>& Shared();

protected:
    PayloadPtr ParseLoadPayload(const std::string& unitId, const std::string& raw) override;

private:
    RevenueValueCache cache_;
};

// The editor's shared rewarded client: a new revenue value from each report.
class EditorRewardClient final : public NativeAdClient {
public:
    static const std::shared_ptr<EditorRewardClient>& Shared();

protected:
    PayloadPtr ParseLoadPayload(const std::string& unitId, const std::string& raw) override;
};

}  // namespace MorrowMediation::Clients
