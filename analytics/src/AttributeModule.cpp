/*
 * Starts the attribution services, gathers the campaigns they report and passes tracking calls on
 * to subscribers. Start-up is a coroutine that fills services_, hooks their campaign events into
 * one shared list and then initializes them. That list feeds both the immediate campaign lookup
 * and the waiting one, which rank its entries by platform. Tracking calls made before the status
 * is Initialized are held back and raised later. The list and the alive flag sit in a shared block
 * that the coroutines also hold, so they can outlast the module and still notice that it is gone.
 */
#include "Sorvex/Analysis/AttributeModule.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Engine/Time.h"
#include "Engine/YieldInstruction.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/WaitUntilExtension.h"
#include "Foundation/Initializer/InitializerUtils.h"
#include "Foundation/TypeName.h"
#include "Guarded.h"
#include "Sorvex/Analysis/Service/AdjustService.h"
#include "Sorvex/Analysis/Service/AppsFlyerService.h"
#include "Sorvex/Analysis/Service/FacebookCampaignService.h"
#include "Sorvex/Analysis/Service/FirebaseCampaignService.h"
#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis {

using Foundation::GameServices::IService;
using Foundation::GameServices::LogLevel;
using Foundation::GameServices::Status;
using Service::AttributionPlatform;
using Service::CampaignObj;
using Service::CampaignState;

AttributeModule::AttributeModule()
    : logger_(Foundation::GameServices::LogUtils::Provide(ModuleId, LogLevel::Warn | LogLevel::Error)),
      shared_(std::make_shared<Shared>()) {}

AttributeModule::~AttributeModule() {
    // Stops a suspended StartAsync, the campaign listeners and the wait in GetCampaign. They own a
    // reference to the shared block, so the flag stays readable after the module is destroyed.
    shared_->alive = false;
}

void AttributeModule::Init() {
    RunInitAsync(StartAsync(shared_));
}

// Takes shared by value because the coroutine frame must own it across the wait.
Tasks::Task<> AttributeModule::StartAsync(std::shared_ptr<Shared> shared) {
    auto firstFrame = Foundation::Initializer::InitializerUtils::WaitForMonoFirstStarted();
    co_await firstFrame;
    // Must come before the first use of a member, as the module may have been destroyed while the
    // first frame was awaited.
    if (!shared->alive) co_return;
    // A repeated start begins from empty lists, so services and their answers are not doubled.
    services_.clear();
    shared->campaignObjs.clear();
    RegisterFirebaseService();
    RegisterFacebookService();
    RegisterAdjustService();
    RegisterAppsFlyerService();
    // Every listener is in place before any service starts, so no report is missed.
    for (const auto& service : services_) {
        if (auto* campaigns = dynamic_cast<Service::ICampaignService*>(service.get())) {
            campaigns->AddCampaignEvent([this, shared](const CampaignObj& obj) {
                if (shared->alive) OnCampaignChanged(obj);
            });
        }
    }
    for (const auto& service : services_) {
        if (!service->Enable()) continue;
        try {
            service->Init();
        } catch (...) {
            // One service's broken start does not keep the others (or held tracking) waiting.
            if (logger_) {
                // typeid on a reference to a polymorphic object gives its dynamic type, so the log
                // names the concrete service.
                const IService& failedService = *service;
                logger_->Log("服务启动失败 " + Foundation::ShortTypeName(typeid(failedService)) + ": " +
                                 Tasks::DescribeException(std::current_exception()),
                             LogLevel::Error);
            }
            if (auto* failed = dynamic_cast<Service::AttributeServiceBase*>(service.get())) failed->FailStart();
        }
    }
    // Comes last because WhenStarted raises directly from this point on. Init has been called on
    // the enabled services by then, though those that start asynchronously may still be waiting
    // for their SDK.
    SetStatus(Status::Initialized);
}

void AttributeModule::RegisterFirebaseService() {
    services_.push_back(std::make_unique<Service::FirebaseCampaignService>(this));
}

void AttributeModule::RegisterFacebookService() {
    services_.push_back(std::make_unique<Service::FacebookCampaignService>(this));
    services_.push_back(std::make_unique<Service::FacebookMetaReferrerService>(this));
}

void AttributeModule::RegisterAdjustService() {
    services_.push_back(std::make_unique<Service::AdjustService>(this));
}

void AttributeModule::RegisterAppsFlyerService() {
    services_.push_back(std::make_unique<Service::AppsFlyerService>(this));
}

// Appends and never replaces, so one platform may have a cached entry followed by the SDK's
// answer. GetCampaign relies on the growing size to notice news.
void AttributeModule::OnCampaignChanged(const CampaignObj& obj) {
    shared_->campaignObjs.push_back(obj);
}

// Entries without a campaign are passed over, whatever their platform. For Adjust "a" followed by
// Adjust "b" the strict comparison keeps "a"; a list with no usable campaign gives nullopt.
std::optional<std::string> AttributeModule::Best(const std::vector<CampaignObj>& objs) {
    const CampaignObj* best = nullptr;
    for (const CampaignObj& obj : objs) {
        if (!obj.Campaign || obj.Campaign->empty()) continue;
        // The highest platform wins; among equals the earliest.
        if (best == nullptr || obj.Platform > best->Platform) best = &obj;
    }
    if (best == nullptr) return std::nullopt;
    return best->Campaign;
}

std::optional<std::string> AttributeModule::GetCampaignDirectly() {
    return Best(shared_->campaignObjs);
}

// Returns at once if a campaign is known, a cached one included. Otherwise it waits until the
// watched platform supplies one, all four have answered without one, CampaignWaitSeconds have
// passed or the module dies. The result is then Best over the whole list, so after a timeout a
// campaign from a platform not being watched still counts.
Tasks::Task<std::optional<std::string>> AttributeModule::GetCampaign() {
    std::shared_ptr<Shared> shared = shared_;
    if (auto best = Best(shared->campaignObjs)) co_return best;

    // State kept between checks: the platforms yet to answer, the one watched now, and the list
    // size already examined.
    struct Wait {
        std::vector<AttributionPlatform> waitList{AttributionPlatform::Facebook, AttributionPlatform::Firebase,
                                                  AttributionPlatform::Adjust, AttributionPlatform::AppsFlyer};
        AttributionPlatform current = AttributionPlatform::Facebook;
        double start = 0;
        std::size_t length = 0;
    };
    auto wait = std::make_shared<Wait>();
    wait->start = Engine::Time::unscaledTime();
    // The entries present now hold no campaign, so scanning begins once another one arrives.
    wait->length = shared->campaignObjs.size();

    auto until = Foundation::GameServices::WaitUntilExtension::GetAwaiter(Engine::WaitUntil([shared, wait] {
        if (!shared->alive) return true;
        // Unscaled time keeps the limit running even when the game's time scale is zero.
        if (Engine::Time::unscaledTime() - wait->start > CampaignWaitSeconds) return true;
        const std::vector<CampaignObj>& objs = shared->campaignObjs;
        if (objs.size() == wait->length) return false;
        // The watched platform is settled by an SDK answer, with or without a campaign, or by a
        // cached campaign.
        auto found = std::find_if(objs.begin(), objs.end(), [&](const CampaignObj& obj) {
            return obj.Platform == wait->current &&
                   (obj.CampaignState == CampaignState::SdkReturned || (obj.Campaign && !obj.Campaign->empty()));
        });
        if (found == objs.end()) {
            wait->length = objs.size();
            return false;
        }
        if (found->Campaign && !found->Campaign->empty()) return true;
        // Answered without a campaign: move down; the next check looks again at once.
        std::erase(wait->waitList, wait->current);
        if (wait->waitList.empty()) return true;
        // Example: length is 0 and Facebook answers without a campaign, making the size 1.
        // Facebook leaves waitList, current becomes the highest of the other three, and length
        // stays 0, so the next check scans the list again for the new platform.
        wait->current = *std::max_element(wait->waitList.begin(), wait->waitList.end());
        return false;
    }));
    co_await until;
    co_return Best(shared->campaignObjs);
}

// Runs raise synchronously once start-up is complete, otherwise hands it to
// ContinueWhenInitFinished. Callers move their arguments into the closure because it may run after
// their own call has returned.
void AttributeModule::WhenStarted(std::function<void()> raise) {
    if (CurrentStatus() == Status::Initialized) {
        raise();
        return;
    }
    ContinueWhenInitFinished(std::move(raise));
}

void AttributeModule::TrackEvent(std::string eventToken, std::string eventName) {
    WhenStarted([this, eventToken = std::move(eventToken), eventName = std::move(eventName)] {
        if (onTrackEvent_.HasSubscribers()) onTrackEvent_.Invoke(this, EventToken(eventToken, eventName));
    });
}

void AttributeModule::TrackTransaction(std::string eventName, std::string eventToken, std::string transactionId,
                                       double revenue, std::string currency) {
    WhenStarted([this, eventName = std::move(eventName), eventToken = std::move(eventToken),
                 transactionId = std::move(transactionId), revenue, currency = std::move(currency)] {
        if (onTrackTransaction_.HasSubscribers()) {
            onTrackTransaction_.Invoke(this, Transaction(eventName, eventToken, transactionId, revenue, currency));
        }
    });
}

void AttributeModule::TrackRevenue(std::string eventName, std::string eventToken, double revenue,
                                   std::string currency) {
    WhenStarted([this, eventName = std::move(eventName), eventToken = std::move(eventToken), revenue,
                 currency = std::move(currency)] {
        if (onTrackRevenueEvent_.HasSubscribers()) {
            onTrackRevenueEvent_.Invoke(this, RevenueEvent(eventName, eventToken, revenue, currency));
        }
    });
}

void AttributeModule::TrackAdRevenue(std::shared_ptr<const Service::IAdRevenue> adRevenue) {
    WhenStarted([this, adRevenue = std::move(adRevenue)] {
        if (onTrackAdjustAdRevenue_.HasSubscribers()) onTrackAdjustAdRevenue_.Invoke(this, adRevenue);
    });
}

std::uint64_t AttributeModule::AddOnTrackEvent(TrackEventHandler handler) {
    // Zero stands for no subscription, here and in the other Add methods; any other token is what
    // the matching Remove needs.
    if (!handler) return 0;
    return onTrackEvent_.Subscribe(detail::Guarded<IAttribution*, const EventToken&>(std::move(handler)));
}

bool AttributeModule::RemoveOnTrackEvent(std::uint64_t token) {
    return onTrackEvent_.Unsubscribe(token);
}

std::uint64_t AttributeModule::AddOnTrackTransaction(TrackTransactionHandler handler) {
    if (!handler) return 0;
    return onTrackTransaction_.Subscribe(detail::Guarded<IAttribution*, const Transaction&>(std::move(handler)));
}

bool AttributeModule::RemoveOnTrackTransaction(std::uint64_t token) {
    return onTrackTransaction_.Unsubscribe(token);
}

std::uint64_t AttributeModule::AddOnTrackRevenueEvent(TrackRevenueEventHandler handler) {
    if (!handler) return 0;
    return onTrackRevenueEvent_.Subscribe(detail::Guarded<IAttribution*, const RevenueEvent&>(std::move(handler)));
}

bool AttributeModule::RemoveOnTrackRevenueEvent(std::uint64_t token) {
    return onTrackRevenueEvent_.Unsubscribe(token);
}

std::uint64_t AttributeModule::AddOnTrackAdjustAdRevenue(TrackAdRevenueHandler handler) {
    if (!handler) return 0;
    return onTrackAdjustAdRevenue_.Subscribe(
        detail::Guarded<IAttribution*, const std::shared_ptr<const Service::IAdRevenue>&>(std::move(handler)));
}

bool AttributeModule::RemoveOnTrackAdjustAdRevenue(std::uint64_t token) {
    return onTrackAdjustAdRevenue_.Unsubscribe(token);
}

}  // namespace Sorvex::Analysis
