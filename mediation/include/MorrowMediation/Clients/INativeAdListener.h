#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Clients {

// A native error: its JSON text {"code":..,"message":..}, or an error value.
using RawError = std::variant<std::string, std::shared_ptr<const Core::IAdError>>;

// The native side's twelve callbacks, each with the unit id first; any thread. Payloads are JSON texts.
class INativeAdListener {
public:
    virtual ~INativeAdListener() = default;
    virtual void OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) = 0;
    virtual void OnAdBiddingFailure(const std::string& unitId, const RawError& error) = 0;
    virtual void OnAdLoaded(const std::string& unitId, const std::string& payload) = 0;
    virtual void OnAdFailedToLoad(const std::string& unitId, const RawError& error) = 0;
    virtual void OnAdFailedToShow(const std::string& unitId, const RawError& error) = 0;
    virtual void OnAdImpression(const std::string& unitId) = 0;
    // value in the units of AdValue; info is the network information's JSON text.
    virtual void OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                          const std::optional<std::string>& info) = 0;
    virtual void OnAdClicked(const std::string& unitId) = 0;
    virtual void OnUserEarnedReward(const std::string& unitId) = 0;
    virtual void OnAdClosed(const std::string& unitId) = 0;
    virtual void OnBannerDetailOpened(const std::string& unitId) = 0;
    virtual void OnBannerDetailClosed(const std::string& unitId) = 0;
};

}  // namespace MorrowMediation::Clients
