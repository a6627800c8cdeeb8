// The controller's interstitial and reward loads.
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Request/RequestContext.h"

namespace MorrowMediation::Core {

namespace {

// Shared path of both full-screen loads. It builds the request context, refuses when mediation is
// not initialised, and otherwise hands the context and callbacks to the ad service.
void LoadFullScreen(MediationController& controller, Api::AdFormat format, std::string scene, std::string placementId,
                    Config::IAdService::AdCallback onAd, Config::IAdService::OutcomeCallback onResult,
                    const Request::LoadOptions* extras) {
    auto context = std::make_shared<Request::RequestContext>(format, std::move(scene), std::move(placementId));
    // Options are applied before the initialisation check, so the context in a failed outcome
    // carries them too.
    context->FromOptions(extras);
    if (!controller.IsInitialized()) {
        // The failure is reported before this call returns, and onAd is not called. Without
        // onResult the load ends silently.
        if (onResult) onResult(RequestOutcome::Failed(AdErrorCode::NotInitMediation, context));
        return;
    }
    auto service = controller.AdService();
    if (format == Api::AdFormat::Interstitial) {
        service->LoadInterstitial(std::move(context), std::move(onAd), std::move(onResult));
    } else {
        service->LoadReward(std::move(context), std::move(onAd), std::move(onResult));
    }
}

}  // namespace

void MediationController::LoadInterstitial(std::string scene, std::string placementId,
                                           Config::IAdService::AdCallback onAd,
                                           Config::IAdService::OutcomeCallback onResult,
                                           const Request::LoadOptions* extras) {
    // The strings and callbacks are taken by value and moved on, so nothing here depends on the
    // caller's copies.
    LoadFullScreen(*this, Api::AdFormat::Interstitial, std::move(scene), std::move(placementId), std::move(onAd),
                   std::move(onResult), extras);
}

void MediationController::LoadReward(std::string scene, std::string placementId, Config::IAdService::AdCallback onAd,
                                     Config::IAdService::OutcomeCallback onResult, const Request::LoadOptions* extras) {
    LoadFullScreen(*this, Api::AdFormat::Reward, std::move(scene), std::move(placementId), std::move(onAd),
                   std::move(onResult), extras);
}

}  // namespace MorrowMediation::Core
