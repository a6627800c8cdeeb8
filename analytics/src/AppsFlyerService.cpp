/*
 * Connects the attribution module to the AppsFlyer SDK: tracked items go out by event name, and
 * the conversion data comes back to AppsFlyerComponent. OnInitializing sets the user id and debug
 * flag, then leaves the rest to DeferredStart, which creates the component, starts the SDK and
 * subscribes to the module. Campaign callbacks registered before the component exists wait in
 * campaignDelegate_ and are moved over later, while their tokens stay valid. The component passes
 * the campaign to these callbacks and sends the conversion data as an analytics event.
 */
#include "Sorvex/Analysis/Service/AppsFlyerService.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/Core/Utils/PlatformLoggers.h"
#include "Sorvex/Analysis/FormatDecimal.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"
#include "Sorvex/Core/S.h"
#include "PrefixedLog.h"
#include "Support/DotNet.h"

namespace Sorvex::Analysis::Service {

using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;
namespace Sdk = ::Platform::AppsFlyer;

namespace {

Foundation::GameServices::ILogger& AppsFlyerLogger() {
    return Core::Utils::PlatformLoggers::AppsFlyerLogger();
}

void LogAppsFlyer(std::string_view text, LogLevel level) {
    detail::LogPrefixed(AppsFlyerLogger(), "|[Attribution]:", text, level);
}

constexpr const char* kConversionKeys[] = {"adgroup",        "adset",        "af_cpi",     "af_status",
                                           "agency",         "campaign",     "cost_cents_USD",
                                           "install_time",   "match_type",   "media_source", "orig_cost"};

// Two decimals and a point, whatever the process locale.
std::string Money(double value) {
    return FormatDecimal(value, 2).ToString();
}

}  // namespace

// --- AppsFlyerComponent ---

std::string AppsFlyerComponent::ValueText(const nlohmann::json& value) {
    // Strings are returned bare, since dump would put them in quotes. The JSON parser stores 5 as
    // unsigned and -5 as a signed integer, hence the two integer cases. Arrays and objects end up
    // as JSON text.
    switch (value.type()) {
        case nlohmann::json::value_t::string: return value.get<std::string>();
        case nlohmann::json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float: return Support::DotNet::FormatDouble(value.get<double>());
        case nlohmann::json::value_t::boolean: return Support::DotNet::FormatBool(value.get<bool>());
        case nlohmann::json::value_t::null: return "null";
        default: return value.dump();
    }
}

void AppsFlyerComponent::onConversionDataSuccess(const std::string& conversionData) {
    LogAppsFlyer("onConversionDataSuccess: " + conversionData, LogLevel::Debug);
    const std::map<std::string, nlohmann::json> data = Sdk::AppsFlyer::CallbackStringToDictionary(conversionData);
    // A missing key and a JSON null both give an absent text, so the "null" that ValueText would
    // return does not get into the event or the campaign.
    auto textOf = [&data](const char* key) -> std::optional<std::string> {
        auto it = data.find(key);
        if (it == data.end() || it->second.is_null()) return std::nullopt;
        return ValueText(it->second);
    };
    const std::optional<std::string> campaign = textOf("campaign");
    if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) {
        std::vector<EventParameter> parameters;
        parameters.reserve(std::size(kConversionKeys));
        // The event has the same eleven parameters each time. With
        // {"campaign":"summer","af_cpi":null} only campaign has a text and the other ten are
        // absent.
        for (const char* key : kConversionKeys) parameters.emplace_back(key, textOf(key));
        analysis->SendEvent("appsflyer_deeplink", false, std::move(parameters));
    }
    CampaignExtensions::Return(OnCampaignEvent, AttributionPlatform::AppsFlyer, campaign);
}

void AppsFlyerComponent::onConversionDataFail(const std::string& error) {
    // Failure is an outcome as well: the campaign event is given an absent campaign instead of
    // being left without a result.
    CampaignExtensions::Return(OnCampaignEvent, AttributionPlatform::AppsFlyer, std::nullopt);
    LogAppsFlyer("onConversionDataFail:" + error, LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttribution(const std::string& attributionData) {
    LogAppsFlyer("onAppOpenAttribution: This method was replaced by UDL. This is a fake call." + attributionData,
                 LogLevel::Info);
}

void AppsFlyerComponent::onAppOpenAttributionFailure(const std::string& error) {
    LogAppsFlyer("onAppOpenAttributionFailure: This method was replaced by UDL. This is a fake call." + error,
                 LogLevel::Info);
}

void AppsFlyerComponent::CheckCampaign() {
    CampaignExtensions::Cached(OnCampaignEvent, AttributionPlatform::AppsFlyer);
}

void AppsFlyerComponent::OnDestroy() {
    // The SDK was handed this component as a raw pointer in initSDK, so it has to let go of it
    // before the component disappears.
    Sdk::AppsFlyer::Forget(this);
}

// --- AppsFlyerService ---

AppsFlyerService::AppsFlyerService(AttributeModule* module)
    : AttributeServiceBase(module), setting_(Setting::AnalysisSetting::LoadSettings()->AppsFlyerSetting) {}

AppsFlyerService::~AppsFlyerService() {
    // The subscribed lambda captures this, so it must not be left behind. Token 0 means that
    // nothing was subscribed.
    if (firstFrameToken_ != 0) Foundation::Initializer::EngineContext::Instance().UnsubscribeFirstFrame(firstFrameToken_);
}

// Asks the current analysis setting, not setting_, which was taken in the constructor; a missing
// AppsFlyer part counts as disabled.
bool AppsFlyerService::Enable() const {
    auto setting = Core::Utils::PlatformLoggers::Setting();
    return setting && setting->AppsFlyerSetting && setting->AppsFlyerSetting->Enable;
}

Foundation::GameServices::ILogger& AppsFlyerService::ServiceLogger() const {
    return AppsFlyerLogger();
}

bool AppsFlyerService::DebugFlag() const {
    return setting_ && Foundation::GameServices::HasAnyLevel(setting_->LogLevel, LogLevel::Debug);
}

std::uint64_t AppsFlyerService::AddCampaignEvent(CampaignCallback callback) {
    if (!callback) return 0;
    // Callers get a token of the service, not of the component, so it stays the same when the
    // callback moves. If service token 7 is registered with the component as 3, movedTokens_ holds
    // 7 -> 3.
    const std::uint64_t token = nextToken_++;
    if (component_ != nullptr) {
        movedTokens_.emplace(token, component_->AddOnCampaignEvent(std::move(callback)));
    } else {
        campaignDelegate_.emplace_back(token, std::move(callback));
    }
    return token;
}

bool AppsFlyerService::RemoveCampaignEvent(std::uint64_t token) {
    // Looks first among the callbacks already handed to the component, then among those still
    // waiting. An unknown token matches neither and gives false.
    if (auto it = movedTokens_.find(token); it != movedTokens_.end()) {
        const bool removed = component_ != nullptr && component_->RemoveOnCampaignEvent(it->second);
        movedTokens_.erase(it);
        return removed;
    }
    return std::erase_if(campaignDelegate_, [token](const auto& entry) { return entry.first == token; }) != 0;
}

void AppsFlyerService::OnInitializing(AttributeModule&) {
    if (component_ != nullptr) return;
    // The id and the debug flag are set ahead of the subscription below, because that call may run
    // DeferredStart, and with it the SDK start, before it returns.
    if (std::optional<std::string> clientId = Utils::ApplicationExtension::GetClientId(); clientId && !clientId->empty()) {
        Sdk::AppsFlyer::setCustomerUserId(*clientId);
    }
    Sdk::AppsFlyer::setIsDebug(DebugFlag());
    // Runs at once when the first frame has begun, which it always has by now.
    firstFrameToken_ = Foundation::Initializer::EngineContext::Instance().SubscribeFirstFrame([this] { DeferredStart(); });
    SetStatus(Status::Initialized);
}

void AppsFlyerService::DeferredStart() {
    // A second run would add another component and subscribe the tracking handlers again, so items
    // would be sent twice.
    if (component_ != nullptr) return;
    Log("开始初始化AppsFlyer SDK.", LogLevel::Debug);
    Engine::GameObject* object = Engine::GameObject::Create(SceneObjectName);
    component_ = object->AddComponent<AppsFlyerComponent>();
    Foundation::Initializer::EngineContext::Instance().AttachChild(object, true);
    // The waiting callbacks move to the component before Cached is given its event and before the
    // SDK starts, so they are in place for whatever either one reports. Their service tokens are
    // mapped to the new ones on the way.
    for (auto& [token, callback] : campaignDelegate_) {
        movedTokens_.emplace(token, component_->AddOnCampaignEvent(std::move(callback)));
    }
    campaignDelegate_.clear();
    CampaignExtensions::Cached(component_->OnCampaignEvent, AttributionPlatform::AppsFlyer);
    std::optional<std::string> appId;
    // The app id is passed on iOS only; elsewhere it stays absent.
    if (Engine::Application::platform() == Engine::RuntimePlatform::IPhonePlayer && setting_) appId = setting_->AppId;
    // The component goes along as the receiver of the conversion callbacks, so it has to exist by
    // now. Without settings or a key, the SDK gets an empty key.
    Sdk::AppsFlyer::initSDK(setting_ ? setting_->DevKey.value_or("") : std::string(), appId, component_);
    Sdk::AppsFlyer::startSDK();
    // Subscribed after startSDK, so items tracked by the module reach these handlers only once the
    // SDK has been started.
    if (AttributeModule* module = MainModule) {
        module->AddOnTrackEvent([this](IAttribution* sender, const EventToken& token) { OnTrackEvent(sender, &token); });
        module->AddOnTrackTransaction(
            [this](IAttribution* sender, const Transaction& transaction) { OnTrackTransaction(sender, &transaction); });
        module->AddOnTrackRevenueEvent(
            [this](IAttribution* sender, const RevenueEvent& revenue) { OnTrackRevenueEvent(sender, &revenue); });
        module->AddOnTrackAdjustAdRevenue(
            [this](IAttribution* sender, const std::shared_ptr<const IAdRevenue>& revenue) {
                OnTrackAdRevenue(sender, revenue);
            });
    }
    Sdk::AppsFlyerAdRevenue::setIsDebug(DebugFlag());
    Sdk::AppsFlyerAdRevenue::start();
}

Sdk::AppsFlyerAdRevenue::MediationNetwork AppsFlyerService::ToAppsFlyMediationType(
    const std::optional<std::string>& networkName) {
    // The comparison is exact: "TradPlus" gives Tradplus, while "tradplus", any other name and an
    // absent one give ApplovinMax.
    return networkName && *networkName == "TradPlus" ? Sdk::AppsFlyerAdRevenue::MediationNetwork::Tradplus
                                                     : Sdk::AppsFlyerAdRevenue::MediationNetwork::ApplovinMax;
}

void AppsFlyerService::OnTrackEvent(IAttribution*, const EventToken* eventToken) {
    // AppsFlyer identifies events by name, Adjust by token. An item with a token but no name is
    // therefore skipped here and still goes out through AdjustService.
    if (eventToken == nullptr || eventToken->EventName.empty()) return;
    Log("TRACK_EVENT : " + eventToken->ToString(), LogLevel::Debug);
    Sdk::AppsFlyer::sendEvent(eventToken->EventName, {});
}

void AppsFlyerService::OnTrackTransaction(IAttribution*, const Transaction* transaction) {
    if (transaction == nullptr || transaction->EventName.empty()) return;
    Log("TRACK_TRANSACTION : " + transaction->ToString(), LogLevel::Debug);
    // The values are texts, with the revenue going through Money: 4.99 is sent as "4.99". The
    // quantity is fixed at 1, as a Transaction has no count of its own.
    Sdk::AppsFlyer::sendEvent(transaction->EventName, {{"af_currency", transaction->Currency},
                                                       {"af_revenue", Money(transaction->Revenue)},
                                                       {"af_quantity", "1"},
                                                       {"af_transaction_id", transaction->TransactionId}});
}

void AppsFlyerService::OnTrackRevenueEvent(IAttribution*, const RevenueEvent* revenueEvent) {
    if (revenueEvent == nullptr || revenueEvent->EventName.empty()) return;
    Log("TRACK_REVENUE_EVENT : " + revenueEvent->ToString(), LogLevel::Debug);
    Sdk::AppsFlyer::sendEvent(revenueEvent->EventName,
                              {{"af_currency", revenueEvent->Currency}, {"af_revenue", Money(revenueEvent->Value)}});
}

void AppsFlyerService::OnTrackAdRevenue(IAttribution*, const std::shared_ptr<const IAdRevenue>& adRevenue) {
    if (!adRevenue) return;
    Log("Track ad adRevenue by appsFlyer!", LogLevel::Debug);
    // Two different names are used here: the revenue network is passed as it is, while the source
    // decides the mediation type. The amount stays a number, unlike the revenue texts of the
    // events above.
    Sdk::AppsFlyerAdRevenue::logAdRevenue(adRevenue->RevenueNetworkName(), ToAppsFlyMediationType(adRevenue->Source()),
                                          adRevenue->RevenueAmount(), adRevenue->RevenueCurrency(),
                                          {{"ad_unit", adRevenue->RevenueUnit()}, {"placement", adRevenue->Placement()}});
}

}  // namespace Sorvex::Analysis::Service
