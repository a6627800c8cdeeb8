// The ad service's interstitial and reward loads.
#include "MorrowMediation/Clients/FullScreenLoadedAd.h"
#include "MorrowMediation/Clients/StrategyRelay.h"
#include "MorrowMediation/Clients/UnitRequestFactory.h"
#include "MorrowMediation/Config/AdConfigService.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/RequestContext.h"

namespace MorrowMediation::Config {

// Interstitial and reward loads share one path; the format is not passed on, because everything
// the load needs comes from the context.
void AdConfigService::LoadInterstitial(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                                       OutcomeCallback onResult) {
    LoadFullScreen(std::move(context), std::move(onAd), std::move(onResult));
}

void AdConfigService::LoadReward(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                                 OutcomeCallback onResult) {
    LoadFullScreen(std::move(context), std::move(onAd), std::move(onResult));
}

void AdConfigService::LoadFullScreen(std::shared_ptr<Request::RequestContext> context, AdCallback onAd,
                                     OutcomeCallback onResult) {
    // Both the early failure and the strategy's outcome go through this function, so each is
    // logged before the caller hears of it. It holds the context, which therefore lives until the
    // answer.
    auto answer = [context, onResult = std::move(onResult)](const Core::RequestOutcome& outcome) {
        if (auto ad = outcome.Client()) {
            Core::MediationLog::LogRequest("Out", "onAdLoaded", context.get(), ad->Step().get(), ad->Price(), nullptr,
                                           nullptr);
        } else {
            const auto error = outcome.Error();
            Core::MediationLog::LogRequest("Out", "onAdFailedToLoad", context.get(), nullptr, 0, nullptr, error.get());
        }
        if (onResult) onResult(outcome);
    };
    // A group that belongs to another placement fails at once, inside this call, and no strategy
    // is created.
    if (context->Group().app_placement_id != context->PlacementId()) {
        answer(Core::RequestOutcome::Failed(Core::AdErrorCode::NoMatchedController, context));
    } else {
        Core::StrategyRequest request;
        request.Context = context;
        // The strategy gets its own constant copy of the group.
        request.Group = std::make_shared<const UnitGroupConfig>(context->Group());
        request.Concurrent = context->Group().concurrent;
        request.Factory = std::make_shared<Clients::UnitRequestFactory>(context);
        auto relay = Clients::StrategyRelay::Create(Core::MediationController::Instance().CreateStrategy(request));
        // The relay lives until its strategy has answered.
        relay->Finished().Subscribe([relay, answer](const Core::RequestOutcome& outcome) {
            // The handler holds the relay and the relay's event holds the handler. Clearing the
            // event breaks that cycle; otherwise neither would be freed.
            relay->Finished().Clear();
            relay->AdLoaded().Clear();
            answer(outcome);
        });
        if (onAd) {
            relay->AdLoaded().Subscribe([onAd](const std::shared_ptr<Clients::ILoadedAd>& ad) {
                // The cast gives a null pointer when the ad is not a full-screen one, and onAd is
                // still called with it.
                onAd(std::dynamic_pointer_cast<Clients::FullScreenLoadedAd>(ad));
            });
        }
        // Started only after both subscriptions, so an answer that comes during the start is not
        // missed.
        relay->Start();
    }
    // Runs after a rejected request too. Coming last, it does not hold up the load.
    RefreshIfDue();
}

}  // namespace MorrowMediation::Config
