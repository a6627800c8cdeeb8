/*
 * Gives the game one process-wide entry point that passes settings and start-up to the mediation
 * controller and consent manager, and hands out two ad events. Game handlers are wrapped when they
 * subscribe, so an exception from one ends at the unhandled-error sink and does not reach the code
 * that raises the event. The raise methods are called from the ad side: paid revenue is adjusted
 * and logged in test mode, then packed into an AdInfo for the subscribers. The instance is made at
 * first use and dropped by the engine's process reset.
 */
#include "MorrowMediation/Api/MorrowMediation.h"

#include <exception>
#include <memory>
#include <mutex>

#include "Engine/GameEngine.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Core/ConsentManager.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "Support/DotNet.h"
#include "Tasks/Unhandled.h"

namespace MorrowMediation::Api {

namespace {
std::mutex g_mutex;
std::unique_ptr<MorrowMediation> g_instance;

Core::MediationController& Controller() {
    return Core::MediationController::Instance();
}

// Each handler on its own: one that throws goes to the sink and the later ones still run.
std::function<void(const AdInfo&)> Guarded(std::function<void(const AdInfo&)> handler) {
    return [handler = std::move(handler)](const AdInfo& info) {
        try {
            handler(info);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    };
}
}  // namespace

MorrowMediation& MorrowMediation::Instance() {
    std::lock_guard lock(g_mutex);
    // Checked and made under the lock, so two threads that call at once get the same object.
    if (!g_instance) {
        // The static runs its lambda once per process. A reset lets a second instance be made
        // here, but the hook is not registered again.
        static const bool registered = [] {
            Engine::GameEngine::RegisterProcessReset(&MorrowMediation::ResetForTests);
            return true;
        }();
        (void)registered;
        g_instance.reset(new MorrowMediation());
    }
    return *g_instance;
}

void MorrowMediation::ResetForTests() {
    // Declared before the lock, so it is destroyed after the lock is released. The old instance
    // and the handlers it holds are torn down without g_mutex, and a destructor that calls
    // Instance() does not deadlock.
    std::unique_ptr<MorrowMediation> old;
    std::lock_guard lock(g_mutex);
    old = std::move(g_instance);
}

void MorrowMediation::InitializeAsync(std::function<void()> onCompleted) {
    Controller().InitializeAsync(std::move(onCompleted));
}

bool MorrowMediation::TestMode() const {
    // Asks for DebugPackage, whereas SetDebugMode goes through SetDebugBuild.
    return Controller().DebugPackage();
}

void MorrowMediation::SetDebugMode(bool debug) {
    Controller().SetDebugBuild(debug);
}

bool MorrowMediation::IsPadDevice() const {
    return Controller().CurrentDeviceInfo().IsPad();
}

bool MorrowMediation::AdaptiveBanner() const {
    return Controller().AdaptiveBanner();
}

void MorrowMediation::SetAdaptiveBanner(bool adaptive) {
    Controller().SetAdaptiveBanner(adaptive);
}

std::int32_t MorrowMediation::GetAdaptiveBannerHeightInPx() const {
    return Config::MediationPrefs::AdaptiveBannerHeightInPx();
}

bool MorrowMediation::UmpPrivacyOptionsRequired() const {
    return Core::ConsentManager::PrivacyOptionsRequired();
}

void MorrowMediation::ShowUmpPrivacyOptionsForm() {
    // The result is just logged; with no error both the code and the message are left blank.
    Core::ConsentManager::ShowPrivacyOptionsForm([](const std::optional<Core::FormError>& error) {
        Core::MediationLog::Debug("Ump ShowPrivacyOptionsForm 结果：errorCode=" +
                                  (error ? std::to_string(error->ErrorCode) : std::string()) +
                                  " errorMsg=" + (error ? error->Message : std::string()));
    });
}

AdInfoEvent::Token MorrowMediation::SubscribeAdRevenuePaid(std::function<void(const AdInfo&)> handler) {
    // An empty handler is not subscribed and gets token 0. Wrapped, it would throw at each event.
    if (!handler) return 0;
    return revenuePaid_.Subscribe(Guarded(std::move(handler)));
}

bool MorrowMediation::UnsubscribeAdRevenuePaid(AdInfoEvent::Token token) {
    return revenuePaid_.Unsubscribe(token);
}

AdInfoEvent::Token MorrowMediation::SubscribeWinnerAdLoaded(std::function<void(const AdInfo&)> handler) {
    if (!handler) return 0;
    return winnerLoaded_.Subscribe(Guarded(std::move(handler)));
}

bool MorrowMediation::UnsubscribeWinnerAdLoaded(AdInfoEvent::Token token) {
    return winnerLoaded_.Unsubscribe(token);
}

void MorrowMediation::RaiseAdRevenuePaid(const std::string& unitId, AdFormat format, std::int32_t platform,
                                         AdValue& adValue, const std::optional<Clients::AdNetworkInfo>& networkInfo) {
    // The network id defaults to the platform's own number. AppLovin's info may replace it: a
    // NetworkId of 7 is reported as 7, while -1 leaves the platform number in place.
    const bool appLovinInfo = networkInfo && platform == static_cast<std::int32_t>(Platform::Applovin);
    std::int32_t networkId = platform;
    if (appLovinInfo && networkInfo->NetworkId != -1) networkId = networkInfo->NetworkId;

    if (TestMode()) {
        const std::int64_t origin = adValue.Value;
        // Test mode lifts small values to a floor: 2500 becomes 100000, while 250000 stays.
        // adValue is a reference, so the caller's object changes too, and origin keeps the 2500
        // for the log line.
        if (adValue.Value <= 100000) adValue.Value = 100000;
        std::string line = "Uac broadcast => adFormat:" + ToString(format) +
                           ",platform:" + ToString(static_cast<Platform>(platform)) +
                           ",value:" + std::to_string(adValue.Value) +
                           ",originValue:" + Support::DotNet::FormatDouble(static_cast<double>(origin));
        if (appLovinInfo) {
            line += ",networkId:" + std::to_string(networkId) + ",networkName:" + networkInfo->NetworkName +
                    ",networkPlacement:" + networkInfo->NetworkPlacement +
                    ",PlacementName:" + networkInfo->PlacementName;
        }
        Core::MediationLog::Info(line);
    }

    // Placed after the test-mode block, so the value is adjusted and logged even when nobody
    // listens.
    if (!revenuePaid_.HasSubscribers()) return;
    AdInfo info(format, platform, unitId, adValue);
    // The names are copied for whichever platform supplied info; the AppLovin condition above
    // governs just the id.
    if (networkInfo) {
        info.PlacementName = networkInfo->PlacementName;
        info.NetworkName = networkInfo->NetworkName;
        info.NetworkPlacement = networkInfo->NetworkPlacement;
    }
    info.NetworkId = networkId;
    revenuePaid_.Invoke(info);
}

void MorrowMediation::RaiseWinnerAdLoaded(const AdInfo& info) {
    winnerLoaded_.Invoke(info);
}

}  // namespace MorrowMediation::Api
