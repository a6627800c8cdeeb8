#pragma once

#include <functional>
#include <memory>

#include "MorrowMediation/Core/RequestOutcome.h"

namespace MorrowMediation::Clients {
class FullScreenLoadedAd;
}
namespace MorrowMediation::Request {
class RequestContext;
}

namespace MorrowMediation::Config {

// The engine's ad service, through which the controller starts banner, interstitial and reward
// loads. The banner load joins with the banner loaders.
class IAdService {
public:
    using AdCallback = std::function<void(std::shared_ptr<Clients::FullScreenLoadedAd>)>;
    using OutcomeCallback = std::function<void(const Core::RequestOutcome&)>;

    virtual ~IAdService() = default;
    // Both callbacks may be empty; the result callback is called once.
    virtual void LoadInterstitial(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                                  OutcomeCallback onResult) = 0;
    virtual void LoadReward(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                            OutcomeCallback onResult) = 0;
};

}  // namespace MorrowMediation::Config
