/*
 * Feeds the Adjust SDK from the attribution module and brings its attribution result back.
 * OnInitializing checks the settings, starts the SDK and only then subscribes the tracking
 * handlers, so nothing the module tracks arrives through them before the start. The handlers turn
 * each item into an SDK record; events, transactions and revenue events are identified by their
 * token. An incoming attribution goes to the campaign event and out again as an analytics event.
 * The push token follows on its own once Firebase is ready.
 */
#include "Sorvex/Analysis/Service/AdjustService.h"

#include <exception>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Platform/Firebase/Messaging.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/FirebaseUtil.h"
#include "Readiness.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::InitResult;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;
namespace Sdk = ::Platform::Adjust;

namespace {

// Gives null both without an analysis setting and without its Adjust part, so callers have one
// pointer to test.
std::shared_ptr<Setting::AdjustSetting> AdjustSettings() {
    auto setting = Core::Utils::PlatformLoggers::Setting();
    return setting ? setting->AdjustSetting : nullptr;
}

// Only an absent text becomes "null"; a present but empty one stays empty.
std::string TextOrNull(const std::optional<std::string>& text) {
    return text ? *text : std::string("null");
}

}  // namespace

bool AdjustService::Enable() const {
    if (MainModule == nullptr) return false;
    auto setting = AdjustSettings();
    return setting && setting->Enable;
}

Foundation::GameServices::ILogger& AdjustService::ServiceLogger() const {
    return Core::Utils::PlatformLoggers::AdjustLogger();
}

// The number is cast only after the range test: 1 and 7 pass, 0 and 8 throw std::out_of_range, so
// the SDK gets no level outside that range.
Sdk::AdjustLogLevel AdjustService::GetAdjustLogLevel(const Setting::AdjustSetting& setting) {
    const auto level = static_cast<std::int32_t>(setting.AdjustLogLevel);
    if (level < 1 || level > 7) throw std::out_of_range("AdjustLogLevel");
    return static_cast<Sdk::AdjustLogLevel>(level);
}

// Same scheme as the log level: 0 and 1 pass, -1 and 2 throw.
Sdk::AdjustEnvironment AdjustService::GetAdjustEnvironment(const Setting::AdjustSetting& setting) {
    const auto environment = static_cast<std::int32_t>(setting.AdjustEnvironment);
    if (environment < 0 || environment > 1) throw std::out_of_range("AdjustEnvironment");
    return static_cast<Sdk::AdjustEnvironment>(environment);
}

void AdjustService::OnInitializing(AttributeModule& module) {
    // A second run would add another SDK component and subscribe the handlers twice, so each event
    // would be tracked double.
    if (adjustInstance_ != nullptr) return;
    CampaignExtensions::Cached(campaignEvent_, AttributionPlatform::Adjust);
    analysis_ = ::Sorvex::Core::S::Resolve<IAnalysis>();
    auto setting = AdjustSettings();
    if (!setting) throw std::out_of_range("AdjustSetting");
    // Both conversions can throw, so they run before the scene object exists. After a throw
    // adjustInstance_ is still null and a later call can start over.
    const Sdk::AdjustLogLevel level = GetAdjustLogLevel(*setting);
    const Sdk::AdjustEnvironment environment = GetAdjustEnvironment(*setting);

    Engine::GameObject* object = Engine::GameObject::Create(SceneObjectName);
    adjustInstance_ = object->AddComponent<Sdk::Adjust>();

    // A missing app token becomes an empty string. The last argument permits the Suppress level,
    // so it is true for that level alone.
    Sdk::AdjustConfig config(setting->AppToken.value_or(""), environment, level == Sdk::AdjustLogLevel::Suppress);
    config.setLogLevel(level);
    config.setSendInBackground(true);
    config.setEventBufferingEnabled(false);
    config.setLaunchDeferredDeeplink(true);
    // The SDK keeps this callback beyond the call, so it owns a copy of the life flag and reads it
    // before touching the service.
    config.setAttributionChangedDelegate(
        [this, life = Life()](const Sdk::AdjustAttribution& attribution) {
            if (life->load(std::memory_order_acquire)) OnAttributionChanged(attribution);
        },
        SceneObjectName);
    Sdk::Adjust::start(config);

    module.AddOnTrackEvent([this](IAttribution* sender, const EventToken& token) { OnTrackEvent(sender, &token); });
    module.AddOnTrackTransaction(
        [this](IAttribution* sender, const Transaction& transaction) { OnTrackTransaction(sender, &transaction); });
    module.AddOnTrackRevenueEvent(
        [this](IAttribution* sender, const RevenueEvent& revenue) { OnTrackRevenueEvent(sender, &revenue); });
    module.AddOnTrackAdjustAdRevenue([this](IAttribution* sender, const std::shared_ptr<const IAdRevenue>& revenue) {
        OnTrackAdRevenue(sender, revenue);
    });
    SetStatus(Status::Initialized);
    // Started last and not awaited: the service already counts as initialized while the push token
    // is still on its way.
    SetPushToken();
}

// Touches no member after its waits, so it does not depend on the service's lifetime. If Firebase
// does not become ready, it ends without setting a token.
Tasks::FireAndForget AdjustService::SetPushToken() {
    const InitResult ready = co_await detail::AwaitReadiness(::Sorvex::Core::Utils::FirebaseUtil::Instance().Initialize());
    if (ready != InitResult::Success) co_return;
    std::optional<std::string> token;
    try {
        auto request = ::Platform::Firebase::Messaging::GetTokenAsync();
        token = co_await request;
    } catch (...) {
        // A failed request is treated like a missing token: nothing is passed to Adjust and the
        // service keeps running.
        token.reset();
    }
    if (token) Sdk::Adjust::setDeviceToken(*token);
}

void AdjustService::OnAttributionChanged(const Sdk::AdjustAttribution& attribution) {
    const std::optional<std::string>& campaign = attribution.campaign;
    CampaignExtensions::Return(campaignEvent_, AttributionPlatform::Adjust, campaign);
    // An empty campaign is logged as null here, while the event below sends it as an empty text.
    Log(std::string(ToString(AttributionPlatform::Adjust)) + " get campaign =>" +
            (campaign && !campaign->empty() ? *campaign : std::string("null")),
        LogLevel::Info);
    if (analysis_ == nullptr) return;
    analysis_->SendEvent("adjust_deeplink", false,
                         {EventParameter("network", TextOrNull(attribution.network)),
                          EventParameter("campaign", TextOrNull(attribution.campaign)),
                          EventParameter("adgroup", TextOrNull(attribution.adgroup)),
                          EventParameter("creative", TextOrNull(attribution.creative)),
                          EventParameter("trackerName", TextOrNull(attribution.trackerName)),
                          EventParameter("trackerToken", TextOrNull(attribution.trackerToken))});
}

// Adjust knows an event by its token, so an item that has a name but no token is skipped here.
void AdjustService::OnTrackEvent(IAttribution*, const EventToken* eventToken) {
    if (eventToken == nullptr || eventToken->Token.empty()) return;
    Log("TRACK_EVENT : " + eventToken->ToString(), LogLevel::Debug);
    Sdk::Adjust::trackEvent(Sdk::AdjustEvent(eventToken->Token));
}

void AdjustService::OnTrackTransaction(IAttribution*, const Transaction* transaction) {
    if (transaction == nullptr || transaction->EventToken.empty()) return;
    Log("TRACK_TRANSACTION : " + transaction->ToString(), LogLevel::Debug);
    Sdk::AdjustEvent event(transaction->EventToken);
    event.setRevenue(transaction->Revenue, transaction->Currency);
    // Transactions carry their id as well; this is what sets the record apart from the one built
    // in OnTrackRevenueEvent.
    event.transactionId = transaction->TransactionId;
    Sdk::Adjust::trackEvent(event);
}

void AdjustService::OnTrackRevenueEvent(IAttribution*, const RevenueEvent* revenueEvent) {
    if (revenueEvent == nullptr || revenueEvent->EventToken.empty()) return;
    Log("TRACK_REVENUE_EVENT : " + revenueEvent->ToString(), LogLevel::Debug);
    Sdk::AdjustEvent event(revenueEvent->EventToken);
    event.setRevenue(revenueEvent->Value, revenueEvent->Currency);
    Sdk::Adjust::trackEvent(event);
}

void AdjustService::OnTrackAdRevenue(IAttribution*, const std::shared_ptr<const IAdRevenue>& adRevenue) {
    if (!adRevenue) return;
    Log("Track ad adRevenue by adjust!", LogLevel::Debug);
    Sdk::AdjustAdRevenue record(adRevenue->Source());
    record.setRevenue(adRevenue->RevenueAmount(), adRevenue->RevenueCurrency());
    record.adRevenueNetwork = adRevenue->RevenueNetworkName();
    record.adRevenueUnit = adRevenue->RevenueUnit();
    record.adRevenuePlacement = adRevenue->Placement();
    Sdk::Adjust::trackAdRevenue(record);
}

// Takes a record already in the SDK's form and passes it on without the field mapping of the
// overload above.
void AdjustService::OnTrackAdRevenue(IAttribution*, const Sdk::AdjustAdRevenue& adRevenue) {
    Sdk::Adjust::trackAdRevenue(adRevenue);
    Log("Track ad adRevenue by adjust!", LogLevel::Debug);
}

}  // namespace Sorvex::Analysis::Service
