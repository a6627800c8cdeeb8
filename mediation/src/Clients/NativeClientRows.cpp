// Which client each network makes for an interstitial or rewarded request.
#include "MorrowMediation/Clients/ApplovinClients.h"
#include "MorrowMediation/Clients/NativeAdClientBase.h"
#include "MorrowMediation/Clients/PlatformClient.h"
#include "MorrowMediation/Core/MediationController.h"

namespace MorrowMediation::Clients {

namespace {

bool OnIPhone() {
    return Core::MediationController::Instance().NativePlatform() == Core::NativePlatform::IOS;
}

bool IsFullScreen(Api::AdFormat format) {
    return format == Api::AdFormat::Interstitial || format == Api::AdFormat::Reward;
}

// Facebook and Adx: a revenue-reporting client per request.
std::shared_ptr<IAdClient> RandomizedFullScreen(const ClientRequest& request) {
    // A null client ends as an UnsupportedUnitRequest in UnitRequestFactory, so on iOS, and for
    // formats that are not full screen, the request reports a failure and does not throw here.
    if (OnIPhone() || !IsFullScreen(request.Format)) return nullptr;
    return std::make_shared<RevenueReportingClient>();
}

}  // namespace

std::shared_ptr<IAdClient> FacebookPlatformClient::CreateNativeClient(const ClientRequest& request) {
    return RandomizedFullScreen(request);
}

std::shared_ptr<IAdClient> AdxPlatformClient::CreateNativeClient(const ClientRequest& request) {
    return RandomizedFullScreen(request);
}

std::shared_ptr<IAdClient> AdmobPlatformClient::CreateNativeClient(const ClientRequest& request) {
    // Same conditions as for Facebook and Adx, but with the plain NativeAdClientBase.
    if (OnIPhone() || !IsFullScreen(request.Format)) return nullptr;
    return std::make_shared<NativeAdClientBase>();
}

std::shared_ptr<IAdClient> ApplovinPlatformClient::CreateNativeClient(const ClientRequest& request) {
    // Interstitial requests get a new client, while rewarded ones go through Shared(). Unlike the
    // networks above, there is no iOS check.
    switch (request.Format) {
        case Api::AdFormat::Interstitial:
            return std::make_shared<ApplovinInterstitialClient>();
        case Api::AdFormat::Reward:
            return ApplovinRewardClient::Shared();
        default:
            return nullptr;
    }
}

std::shared_ptr<IAdClient> EditorPlatformClient::CreateNativeClient(const ClientRequest& request) {
    // Tested first because the general rule below also accepts the rewarded format and would make
    // a separate client per request. UnitPlatform is needed here since in the editor one class
    // stands in for several networks.
    if (request.UnitPlatform == Api::Platform::Applovin && request.Format == Api::AdFormat::Reward) {
        return EditorRewardClient::Shared();
    }
    if (!IsFullScreen(request.Format)) return nullptr;
    return std::make_shared<NativeAdClientBase>();
}

}  // namespace MorrowMediation::Clients
