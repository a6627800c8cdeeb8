#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/IService.h"
#include "Sorvex/Analysis/IAttribution.h"
#include "Sorvex/Analysis/Service/CampaignObj.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Analysis {

// The attribution package ("AttributeModule", registered fourth): after the first frame it makes the
// Firebase referrer, Facebook deep-link, Meta referrer, Adjust and AppsFlyer services, subscribes to
// every campaign service before any starts, starts the enabled ones and is Initialized. A service
// whose start raises is logged at Error and ends InitializeFailed; the others still start.
// Tracking requests made before then are held until the package has left Initializing. Main thread.
class AttributeModule final : public Foundation::GameServices::Benchmark::PackageExtension,
                              public virtual IAttribution {
public:
    static constexpr const char* ModuleId = "AttributeModule";
    // Unscaled seconds GetCampaign waits for the platforms.
    static constexpr double CampaignWaitSeconds = 5.0;

    AttributeModule();
    ~AttributeModule() override;

    std::optional<std::string> Id() const override { return std::string(ModuleId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override { return logger_.get(); }

    void TrackEvent(std::string eventToken, std::string eventName) override;
    void TrackTransaction(std::string eventName, std::string eventToken, std::string transactionId, double revenue,
                          std::string currency) override;
    void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) override;
    void TrackAdRevenue(std::shared_ptr<const Service::IAdRevenue> adRevenue) override;

    Tasks::Task<std::optional<std::string>> GetCampaign() override;
    std::optional<std::string> GetCampaignDirectly() override;

    std::uint64_t AddOnTrackEvent(TrackEventHandler handler) override;
    bool RemoveOnTrackEvent(std::uint64_t token) override;
    std::uint64_t AddOnTrackTransaction(TrackTransactionHandler handler) override;
    bool RemoveOnTrackTransaction(std::uint64_t token) override;
    std::uint64_t AddOnTrackRevenueEvent(TrackRevenueEventHandler handler) override;
    bool RemoveOnTrackRevenueEvent(std::uint64_t token) override;
    std::uint64_t AddOnTrackAdjustAdRevenue(TrackAdRevenueHandler handler) override;
    bool RemoveOnTrackAdjustAdRevenue(std::uint64_t token) override;

    // The services in start order, after start-up. Main thread.
    const std::vector<std::unique_ptr<Foundation::GameServices::IService>>& Services() const noexcept {
        return services_;
    }
    template <class T>
    T* FindService() const {
        for (const auto& service : services_) {
            if (auto* found = dynamic_cast<T*>(service.get())) return found;
        }
        return nullptr;
    }
    // Every campaign report of this run, in arrival order. Main thread.
    const std::vector<Service::CampaignObj>& CampaignObjs() const noexcept { return shared_->campaignObjs; }

    // The module's campaign listener.
    void OnCampaignChanged(const Service::CampaignObj& obj);

protected:
    void Init() override;

private:
    struct Shared {
        std::vector<Service::CampaignObj> campaignObjs;
        bool alive = true;
    };

    Tasks::Task<> StartAsync(std::shared_ptr<Shared> shared);
    void RegisterFirebaseService();
    void RegisterFacebookService();
    void RegisterAdjustService();
    void RegisterAppsFlyerService();
    // Raises now when Initialized, else once the start-up has ended.
    void WhenStarted(std::function<void()> raise);
    static std::optional<std::string> Best(const std::vector<Service::CampaignObj>& objs);

    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
    std::vector<std::unique_ptr<Foundation::GameServices::IService>> services_;
    std::shared_ptr<Shared> shared_;
    Tasks::AtomicEvent<IAttribution*, const EventToken&> onTrackEvent_;
    Tasks::AtomicEvent<IAttribution*, const Transaction&> onTrackTransaction_;
    Tasks::AtomicEvent<IAttribution*, const RevenueEvent&> onTrackRevenueEvent_;
    Tasks::AtomicEvent<IAttribution*, const std::shared_ptr<const Service::IAdRevenue>&> onTrackAdjustAdRevenue_;
};

}  // namespace Sorvex::Analysis
