/*
 * Sits between the native side and an engine client, so native code holds a plain listener while
 * the facade does the work. Payloads, errors and paid values pass through as raw text or variants,
 * which leaves parsing to the facade.
 */
#pragma once

#include <memory>

#include "MorrowMediation/Clients/AdClientFacade.h"

namespace MorrowMediation::Clients {

// Forwards the twelve native callbacks to a facade unchanged; nothing without one. Records the
// facade's format and whether it is a shared client.
class ListenerRelay final : public INativeAdListener {
public:
    explicit ListenerRelay(std::shared_ptr<AdClientFacade> facade);

    // Answered from the stored copy, so it works without a facade too.
    Api::AdFormat Format() const noexcept { return format_; }
    bool IsSharedClient() const noexcept { return shared_; }

    void OnAdBiddingSuccess(const std::string& unitId, const std::string& payload) override;
    void OnAdBiddingFailure(const std::string& unitId, const RawError& error) override;
    void OnAdLoaded(const std::string& unitId, const std::string& payload) override;
    void OnAdFailedToLoad(const std::string& unitId, const RawError& error) override;
    void OnAdFailedToShow(const std::string& unitId, const RawError& error) override;
    void OnAdImpression(const std::string& unitId) override;
    // An absent info reaches the facade as an empty optional, not as empty text.
    void OnAdPaid(const std::string& unitId, std::int64_t value, const std::string& currency,
                  const std::optional<std::string>& info) override;
    void OnAdClicked(const std::string& unitId) override;
    void OnUserEarnedReward(const std::string& unitId) override;
    void OnAdClosed(const std::string& unitId) override;
    void OnBannerDetailOpened(const std::string& unitId) override;
    void OnBannerDetailClosed(const std::string& unitId) override;

private:
    // Shared ownership keeps the facade alive as long as the relay. No lock guards it, so
    // reassigning it after construction would race with callbacks from native threads.
    std::shared_ptr<AdClientFacade> facade_;
    Api::AdFormat format_ = Api::AdFormat::UnKnown;
    bool shared_ = false;
};

}  // namespace MorrowMediation::Clients
