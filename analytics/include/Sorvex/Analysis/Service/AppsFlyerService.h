#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/MonoBehaviour.h"
#include "Platform/AppsFlyer/AppsFlyer.h"
#include "Sorvex/Analysis/Service/AttributeServiceBase.h"
#include "Sorvex/Analysis/Service/IAttributionService.h"
#include "Sorvex/Analysis/Service/ICampaignService.h"
#include "Sorvex/Analysis/Setting/AppsFlyerSetting.h"

namespace Sorvex::Analysis::Service {

// The receiver of AppsFlyer's conversion data, on the scene object "AppsFlyer": reports the campaign
// and sends "appsflyer_deeplink". Main thread.
class AppsFlyerComponent final : public Engine::MonoBehaviour, public ::Platform::AppsFlyer::IAppsFlyerConversionData {
public:
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    std::uint64_t AddOnCampaignEvent(CampaignCallback callback) { return OnCampaignEvent.Add(std::move(callback)); }
    bool RemoveOnCampaignEvent(std::uint64_t token) { return OnCampaignEvent.Remove(token); }
    // Offers the stored AppsFlyer campaign again.
    void CheckCampaign();

    CampaignListeners OnCampaignEvent;

    // The text form of a conversion-data value: texts as given, integers in decimal, other numbers by
    // the analytics number rule, booleans "True"/"False", objects and arrays compact, null "null".
    static std::string ValueText(const nlohmann::json& value);

protected:
    void OnDestroy() override;
};

// The bridge to the AppsFlyer SDK and its ad-revenue SDK. Lines "|[Attribution]:" on the AppsFlyer
// logger. Main thread.
class AppsFlyerService final : public AttributeServiceBase, public ICampaignService, public IAttributionService {
public:
    static constexpr const char* SceneObjectName = "AppsFlyer";

    explicit AppsFlyerService(AttributeModule* module);
    ~AppsFlyerService() override;

    // The analysis settings have an AppsFlyer record and it is enabled.
    bool Enable() const override;

    // Before the component exists the listeners wait here; the deferred start moves them.
    std::uint64_t AddCampaignEvent(CampaignCallback callback) override;
    bool RemoveCampaignEvent(std::uint64_t token) override;

    void OnTrackEvent(IAttribution* sender, const EventToken* eventToken) override;
    void OnTrackTransaction(IAttribution* sender, const Transaction* transaction) override;
    void OnTrackRevenueEvent(IAttribution* sender, const RevenueEvent* revenueEvent) override;
    void OnTrackAdRevenue(IAttribution* sender, const std::shared_ptr<const IAdRevenue>& adRevenue) override;

    // Exactly "TradPlus" is the Tradplus type; anything else (none too) ApplovinMax.
    static ::Platform::AppsFlyer::AppsFlyerAdRevenue::MediationNetwork ToAppsFlyMediationType(
        const std::optional<std::string>& networkName);
    // The Debug bit of the settings' level mask.
    bool DebugFlag() const;

    AppsFlyerComponent* Component() const noexcept { return component_; }
    // Listeners added before the component existed (empty after the deferred start).
    std::size_t WaitingListeners() const noexcept { return campaignDelegate_.size(); }

protected:
    void OnInitializing(AttributeModule& module) override;
    Foundation::GameServices::ILogger& ServiceLogger() const override;
    std::string_view Prefix() const override { return "|[Attribution]:"; }

private:
    void DeferredStart();

    std::shared_ptr<Setting::AppsFlyerSetting> setting_;
    AppsFlyerComponent* component_ = nullptr;
    // Main thread: (our token, listener) waiting for the component; then our token -> its token.
    std::vector<std::pair<std::uint64_t, CampaignCallback>> campaignDelegate_;
    std::map<std::uint64_t, std::uint64_t> movedTokens_;
    std::uint64_t nextToken_ = 1;
    std::uint64_t firstFrameToken_ = 0;
};

}  // namespace Sorvex::Analysis::Service
