#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Clients/AdNetworkInfo.h"
#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Clients {
class ILoadedAd;
}

namespace MorrowMediation::Api {

// Handlers of the two public events; a handler that throws goes to the unhandled-error sink and the
// later handlers still run.
using AdInfoEvent = Tasks::AtomicEvent<const AdInfo&>;

// The game's entry to the ad-mediation engine. One instance per process (per engine in tests).
class MorrowMediation {
public:
    static MorrowMediation& Instance();

    // Starts the engine (main thread). onCompleted runs once when the network start-up ends, success
    // or not; a second call does nothing and its callback is never called.
    void InitializeAsync(std::function<void()> onCompleted);
    // A debug package or the test-runner app.
    bool TestMode() const;
    // Switches the mediation log (and the trigger-callback lines) on or off.
    void SetDebugMode(bool debug);
    bool IsPadDevice() const;

    bool AdaptiveBanner() const;
    void SetAdaptiveBanner(bool adaptive);
    std::int32_t GetAdaptiveBannerHeightInPx() const;

    bool UmpPrivacyOptionsRequired() const;
    void ShowUmpPrivacyOptionsForm();

    // Subscribe returns the token that unsubscribes. Any thread.
    AdInfoEvent::Token SubscribeAdRevenuePaid(std::function<void(const AdInfo&)> handler);
    bool UnsubscribeAdRevenuePaid(AdInfoEvent::Token token);
    AdInfoEvent::Token SubscribeWinnerAdLoaded(std::function<void(const AdInfo&)> handler);
    bool UnsubscribeWinnerAdLoaded(AdInfoEvent::Token token);

    // Engine-internal: a network reported a paid event. In test mode a value of at most 100000 is
    // raised to 100000 in the caller's object. Raised on the calling thread.
    void RaiseAdRevenuePaid(const std::string& unitId, AdFormat format, std::int32_t platform, AdValue& adValue,
                            const std::optional<Clients::AdNetworkInfo>& networkInfo);
    // Engine-internal: the winning ad of a request has loaded. Raised on the calling thread.
    void RaiseWinnerAdLoaded(const AdInfo& info);
    // Engine-internal: a load returned this ad (Facebook ads raise nothing). The value is the price x
    // 1000, halves to even, in "USD"; AppLovin reports its sub-network's id when it has one.
    void RaiseWinnerAdLoaded(Clients::ILoadedAd& ad);

    static void ResetForTests();

private:
    MorrowMediation() = default;

    AdInfoEvent revenuePaid_;   // OnAdRevenuePaidEvent
    AdInfoEvent winnerLoaded_;  // OnWinnerAdLoadedEvent
};

}  // namespace MorrowMediation::Api
