#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "Foundation/GameServices/Status.h"
#include "Platform/Adjust/Adjust.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/Service/AttributeServiceBase.h"
#include "Sorvex/Analysis/Service/IAttributionService.h"
#include "Sorvex/Analysis/Service/ICampaignService.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"
#include "Tasks/Task.h"

namespace Sorvex::Analysis::Service {

// The bridge to the Adjust SDK: configures and starts it on the scene object "Adjust", hands it the
// Firebase push token, reports its attribution's campaign ("adjust_deeplink") and sends the module's
// tracking requests. Lines "|[Attribution]:" on the Adjust logger. Main thread.
class AdjustService final : public AttributeServiceBase, public ICampaignService, public IAttributionService {
public:
    static constexpr const char* SceneObjectName = "Adjust";

    using AttributeServiceBase::AttributeServiceBase;

    // The service has a module and the Adjust settings are enabled.
    bool Enable() const override;

    std::uint64_t AddCampaignEvent(CampaignCallback callback) override { return campaignEvent_.Add(std::move(callback)); }
    bool RemoveCampaignEvent(std::uint64_t token) override { return campaignEvent_.Remove(token); }

    void OnTrackEvent(IAttribution* sender, const EventToken* eventToken) override;
    void OnTrackTransaction(IAttribution* sender, const Transaction* transaction) override;
    void OnTrackRevenueEvent(IAttribution* sender, const RevenueEvent* revenueEvent) override;
    void OnTrackAdRevenue(IAttribution* sender, const std::shared_ptr<const IAdRevenue>& adRevenue) override;
    // The SDK's own record, sent as received.
    void OnTrackAdRevenue(IAttribution* sender, const ::Platform::Adjust::AdjustAdRevenue& adRevenue);

    // Once Firebase is ready, hands its messaging token to the SDK.
    static Tasks::FireAndForget SetPushToken();
    // Raise std::out_of_range for a level outside 1..7 or an environment outside 0..1.
    static ::Platform::Adjust::AdjustLogLevel GetAdjustLogLevel(const Setting::AdjustSetting& setting);
    static ::Platform::Adjust::AdjustEnvironment GetAdjustEnvironment(const Setting::AdjustSetting& setting);

    ::Platform::Adjust::Adjust* AdjustInstance() const noexcept { return adjustInstance_; }

    // The SDK's attribution callback.
    void OnAttributionChanged(const ::Platform::Adjust::AdjustAttribution& attribution);

protected:
    void OnInitializing(AttributeModule& module) override;
    Foundation::GameServices::ILogger& ServiceLogger() const override;
    std::string_view Prefix() const override { return "|[Attribution]:"; }

private:
    CampaignListeners campaignEvent_;
    ::Platform::Adjust::Adjust* adjustInstance_ = nullptr;
    IAnalysis* analysis_ = nullptr;
};

}  // namespace Sorvex::Analysis::Service
