#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MediationTestKit.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Config/NetworkPlacement.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/IRequestStrategy.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Platform/AdNetworks/AdNetworks.h"

namespace mediation_test {

using MorrowMediation::Api::AdFormat;
using MorrowMediation::Api::Platform;

inline MorrowMediation::Config::NetworkPlacement Placement(Platform platform, std::string id, float ecpm = 1.5f,
                                                           int order = 0) {
    MorrowMediation::Config::NetworkPlacement placement;
    placement.SetPlatform(platform);
    placement.placement_id = std::move(id);
    placement.placement_app_id = "app-1";
    placement.extra_data.ecpm = ecpm;
    placement.SetOrderIndex(order);
    return placement;
}

inline std::shared_ptr<MorrowMediation::Request::AdStepRecord> StepOf(Platform platform, std::string unitId,
                                                                      float ecpm = 1.5f) {
    return std::make_shared<MorrowMediation::Request::AdStepRecord>(
        MorrowMediation::Clients::PlatformRegistry::Get(platform), unitId, Placement(platform, unitId, ecpm));
}

// A strategy of the tests: it requests the group's units one after the other and answers with the
// first ad (or the last failure's code).
class ScriptedStrategy final : public MorrowMediation::Request::IRequestStrategy {
public:
    ScriptedStrategy(std::shared_ptr<MorrowMediation::Request::RequestContext> context,
                     std::shared_ptr<MorrowMediation::Request::IUnitRequestFactory> factory)
        : context_(std::move(context)), factory_(std::move(factory)) {}

    const std::shared_ptr<MorrowMediation::Request::RequestContext>& Context() const override { return context_; }
    const std::shared_ptr<MorrowMediation::Request::IUnitRequestFactory>& Factory() const override { return factory_; }
    MorrowMediation::Request::AdEvent& Loaded() override { return loaded_; }
    MorrowMediation::Request::OutcomeEvent& Outcome() override { return outcome_; }
    void Start() override { Next(0); }
    void Cancel() override { token_->Cancel(); }

    std::vector<std::shared_ptr<MorrowMediation::Request::IUnitRequest>> requests;

private:
    void Next(std::size_t index) {
        const auto& units = context_->Group().Networks();
        if (index >= units.size()) {
            outcome_.Invoke(MorrowMediation::Core::RequestOutcome::Failed(lastCode_, context_));
            return;
        }
        const auto& unit = units[index];
        auto step = std::make_shared<MorrowMediation::Request::AdStepRecord>(
            MorrowMediation::Clients::PlatformRegistry::Get(unit.Platform()), unit.placement_id, unit);
        auto request = factory_->Create(step, token_);
        requests.push_back(request);
        request->Loaded().Subscribe([this](std::shared_ptr<MorrowMediation::Clients::ILoadedAd> ad) {
            loaded_.Invoke(ad);
            outcome_.Invoke(MorrowMediation::Core::RequestOutcome::Succeeded(ad, context_));
        });
        request->LoadFailed().Subscribe([this, index](std::shared_ptr<const MorrowMediation::Core::IAdError> error) {
            lastCode_ = error->Code();
            Next(index + 1);
        });
        request->Start();
    }

    std::shared_ptr<MorrowMediation::Request::RequestContext> context_;
    std::shared_ptr<MorrowMediation::Request::IUnitRequestFactory> factory_;
    std::shared_ptr<MorrowMediation::Request::CompositeCancelToken> token_ =
        MorrowMediation::Request::CompositeCancelToken::Create();
    MorrowMediation::Request::AdEvent loaded_;
    MorrowMediation::Request::OutcomeEvent outcome_;
    std::int32_t lastCode_ = 30000;
};

inline void RegisterScriptedStrategy(std::vector<std::shared_ptr<ScriptedStrategy>>* made = nullptr) {
    MorrowMediation::Core::MediationController::Instance().RegisterStrategyFactory(
        {MorrowMediation::Core::ConcurrencyKind::BiddingNonBidding,
         [made](const MorrowMediation::Core::StrategyRequest& request) {
             auto strategy = std::make_shared<ScriptedStrategy>(request.Context, request.Factory);
             if (made != nullptr) made->push_back(strategy);
             return strategy;
         }});
}

inline std::size_t CallsOf(Platform network, const char* call) {
    return ::Platform::AdNetworks::AdNetworks::JournalOf(static_cast<std::int32_t>(network)).Count(call);
}

}  // namespace mediation_test
