#pragma once

namespace MorrowMediation::Config {

// The engine's ad service, through which the controller starts banner, interstitial and reward
// loads. The three loads join with the request engine's contexts.
class IAdService {
public:
    virtual ~IAdService() = default;
};

}  // namespace MorrowMediation::Config
