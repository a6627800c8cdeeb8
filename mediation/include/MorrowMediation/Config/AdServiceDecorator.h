#pragma once

#include <memory>

#include "MorrowMediation/Config/IAdService.h"

namespace MorrowMediation::Config {

// A service that wraps the controller's current ad service (the override when set, else the
// default), taken when the decorator is made.
class AdServiceDecorator : public IAdService {
public:
    AdServiceDecorator();
    explicit AdServiceDecorator(std::shared_ptr<IAdService> inner) : inner_(std::move(inner)) {}

    const std::shared_ptr<IAdService>& Inner() const noexcept { return inner_; }
    void LoadInterstitial(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                          OutcomeCallback onResult) override {
        inner_->LoadInterstitial(std::move(context), std::move(onAd), std::move(onResult));
    }
    void LoadReward(std::shared_ptr<Request::RequestContext> context, AdCallback onAd, OutcomeCallback onResult) override {
        inner_->LoadReward(std::move(context), std::move(onAd), std::move(onResult));
    }

protected:
    std::shared_ptr<IAdService> inner_;
};

}  // namespace MorrowMediation::Config
