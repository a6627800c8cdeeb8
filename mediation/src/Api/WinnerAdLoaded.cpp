/*
 * Reports the ad that won a request to the game: it reads the ad's step, context and show texts,
 * builds an AdInfo and passes it to the overload that invokes the subscribers. An ad without a
 * step, or one from Facebook, raises nothing.
 */
#include <charconv>

#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Clients/ILoadedAd.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Api {

void MorrowMediation::RaiseWinnerAdLoaded(Clients::ILoadedAd& ad) {
    const auto& step = ad.Step();
    if (!step) return;
    const std::int32_t platform = step->PlatformId();
    if (platform == static_cast<std::int32_t>(Platform::Facebook)) return;
    const Core::CodeText& network = ad.ShowInfo();
    std::int32_t networkId = platform;
    if (platform == static_cast<std::int32_t>(Platform::Applovin)) {
        std::int32_t parsed = 0;
        const std::string& text = network.Text1;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // The whole text must be a number: 12 is taken, 12x stops before the end and is refused.
        // On refusal, or on -1, the platform number stays as the network id.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty() && parsed != -1) {
            networkId = parsed;
        }
    }
    if (!winnerLoaded_.HasSubscribers()) return;
    const auto& context = ad.Context();
    // The price is scaled by 1000 and rounded half to even: 0.0625 gives 62.5 and becomes 62.
    // Without a context the format is UnKnown.
    AdInfo info(context ? context->AdFormat() : AdFormat::UnKnown, platform, step->UnitId(),
                AdValue(static_cast<std::int64_t>(Support::DotNet::RoundHalfToEven(ad.Price() * 1000)), "USD"));
    info.PlacementName = context ? context->PlacementId() : std::string();
    info.NetworkId = networkId;
    info.NetworkName = network.Text2;
    info.NetworkPlacement = network.Text3;
    RaiseWinnerAdLoaded(static_cast<const AdInfo&>(info));
}

}  // namespace MorrowMediation::Api
