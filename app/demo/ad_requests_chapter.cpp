/*
 * Runs a rewarded ad and an interstitial through the mediation controller, from load to close,
 * against scripted ad networks. It registers a simple strategy, swaps in its own group provider,
 * scripts the network answers and then loads and shows each ad in turn by stepping frames. The
 * controller hands a request to the strategy, which tries the group's units and reports an ad and
 * an outcome back to the waiting loader. At the end the former group provider is put back and the
 * fill records are read.
 */
#include "ad_requests_chapter.h"

#include "demo_frames.h"

#include <memory>
#include <string>
#include <vector>

#include "Engine/Debug.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Clients/FullScreenLoadedAd.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Config/AdFillRecordStore.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/IRequestStrategy.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Platform/AdNetworks/AdNetworks.h"
#include "Support/DotNet.h"

namespace {

using namespace MorrowMediation;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// The units of the group one after the other; the first fill wins.
class FirstFillStrategy final : public Request::IRequestStrategy {
public:
    FirstFillStrategy(std::shared_ptr<Request::RequestContext> context,
                      std::shared_ptr<Request::IUnitRequestFactory> factory)
        : context_(std::move(context)), factory_(std::move(factory)) {}
    const std::shared_ptr<Request::RequestContext>& Context() const override { return context_; }
    const std::shared_ptr<Request::IUnitRequestFactory>& Factory() const override { return factory_; }
    Request::AdEvent& Loaded() override { return loaded_; }
    Request::OutcomeEvent& Outcome() override { return outcome_; }
    void Start() override { Next(0); }
    // All unit requests are created with this one token, so cancelling it reaches whichever of
    // them is running.
    void Cancel() override { token_->Cancel(); }

private:
    // Tries the unit at index and moves on only when its load fails, so at most one step of the
    // waterfall is open at a time. With a single unit, a failure at index 0 leads to Next(1),
    // which is past the end and reports the failed outcome. An empty group fails the same way at
    // once.
    void Next(std::size_t index) {
        const auto& units = context_->Group().Networks();
        if (index >= units.size()) {
            outcome_.Invoke(Core::RequestOutcome::Failed(Core::AdErrorCode::ByPlatformLoadFailed, context_));
            return;
        }
        auto step = std::make_shared<Request::AdStepRecord>(Clients::PlatformRegistry::Get(units[index].Platform()),
                                                            units[index].placement_id, units[index]);
        auto request = factory_->Create(step, token_);
        // Keeps each request alive while its answer is pending, as the local pointer ends with
        // this call.
        requests_.push_back(request);
        // The handlers hold a plain pointer to the strategy, so it has to stay alive until its
        // requests have answered.
        request->Loaded().Subscribe([this](std::shared_ptr<Clients::ILoadedAd> ad) {
            // The ad is announced before the outcome, because LoadAndShow stops waiting at the
            // outcome and then needs to have the ad.
            loaded_.Invoke(ad);
            outcome_.Invoke(Core::RequestOutcome::Succeeded(ad, context_));
        });
        request->LoadFailed().Subscribe([this, index](std::shared_ptr<const Core::IAdError>) { Next(index + 1); });
        // Started last, so that an answer given during Start already finds both handlers in place.
        request->Start();
    }

    std::shared_ptr<Request::RequestContext> context_;
    std::shared_ptr<Request::IUnitRequestFactory> factory_;
    std::shared_ptr<Request::CompositeCancelToken> token_ = Request::CompositeCancelToken::Create();
    std::vector<std::shared_ptr<Request::IUnitRequest>> requests_;
    Request::AdEvent loaded_;
    Request::OutcomeEvent outcome_;
};

// Builds a group with exactly one network unit, so the waterfall has a single step.
Config::UnitGroupConfig Group(const std::string& placement, const char* style, Api::Platform platform,
                              const std::string& unit, float ecpm) {
    Config::UnitGroupConfig group;
    group.app_placement_id = placement;
    group.ad_style = style;
    // Has to name the same concurrency kind that RunAdRequestsChapter registers its strategy
    // factory for.
    group.concurrent = static_cast<std::int32_t>(Core::ConcurrencyKind::BiddingNonBidding);
    Config::NetworkPlacement network;
    network.SetPlatform(platform);
    network.placement_id = unit;
    network.extra_data.ecpm = ecpm;
    group.ad.push_back(network);
    return group;
}

// Loads one ad, waits for the answer, shows the ad and waits for it to close. Returns null when no
// answer came in time or the answer brought no ad; otherwise the caller receives the ad, even if
// the wait for closing gave up.
std::shared_ptr<Clients::FullScreenLoadedAd> LoadAndShow(bool reward, const std::string& placement) {
    auto& controller = Core::MediationController::Instance();
    std::shared_ptr<Clients::FullScreenLoadedAd> ad;
    bool answered = false;
    auto onAd = [&](std::shared_ptr<Clients::FullScreenLoadedAd> loaded) { ad = std::move(loaded); };
    auto onResult = [&](const Core::RequestOutcome& outcome) {
        answered = true;
        Say(placement + " answered: " + (outcome.Success ? "filled" : outcome.Error()->ToString()));
    };
    Request::LoadOptions options{{"CallByUser", true}};
    if (reward) {
        controller.LoadReward("demo_menu", placement, onAd, onResult, &options);
    } else {
        controller.LoadInterstitial("demo_menu", placement, onAd, onResult, &options);
    }
    // The wait comes first in the condition, so the ad is looked at only after the answer has
    // arrived.
    if (!StepFramesUntil([&] { return answered; }) || !ad) return nullptr;
    // The winner event is raised by hand here; it is what reaches the winner listener that
    // RunAdRequestsChapter subscribes.
    Api::MorrowMediation::Instance().RaiseWinnerAdLoaded(*ad);
    Say(placement + " price " + Support::DotNet::FormatDouble(ad->Price()) + ", ready " +
        Support::DotNet::FormatBool(ad->IsReady()));
    bool closed = false;
    // Both handlers are attached before Show, so that neither a quick reward nor a quick close is
    // missed.
    ad->ClosedHandlers().Subscribe([&] { closed = true; });
    ad->RewardedHandlers().Subscribe([&](std::shared_ptr<const Clients::RewardItem>) { Say(placement + " rewarded"); });
    ad->Show("demo_menu");
    StepFramesUntil([&] { return closed; });
    return ad;
}

}  // namespace

void RunAdRequestsChapter() {
    auto& controller = Core::MediationController::Instance();
    // Checked before anything is registered or replaced, so a skipped chapter leaves the
    // controller as it was.
    if (!controller.IsInitialized()) {
        Say("ad requests skipped: mediation is " + Core::ToString(controller.State()));
        return;
    }
    // Makes a new strategy for each request, because a strategy keeps the token, the requests and
    // the events of one run.
    controller.RegisterStrategyFactory({Core::ConcurrencyKind::BiddingNonBidding, [](const Core::StrategyRequest& r) {
                                            return std::make_shared<FirstFillStrategy>(r.Context, r.Factory);
                                        }});
    const std::vector<Config::UnitGroupConfig> groups = {
        Group("demo_reward", "3", Api::Platform::Applovin, "max-reward-demo", 1.2f),
        Group("demo_inter", "1", Api::Platform::Admob, "admob-inter-demo", 0.9f),
    };
    auto& service = *controller.DefaultAdService();
    // Kept so that it can be put back once both ads are done; the provider is shared with all
    // other users of the default service.
    auto previous = service.GroupProvider();
    // Captures the groups by value, so the provider does not depend on the local vector.
    service.SetGroupProvider([groups](std::string_view placement) {
        for (const auto& group : groups) {
            if (group.app_placement_id == placement) return group;
        }
        // A placement that is not in the list gets a group without units, which leaves a strategy
        // nothing to try.
        return Config::UnitGroupConfig{};
    });

    using ::Platform::AdNetworks::AdNetworks;
    ::Platform::AdNetworks::LoadScript reward;
    reward.price = 1.35;
    reward.networkId = "50002";
    reward.networkName = "AdMob";
    reward.latencyFrames = 3;
    // Delivers the load answer from a worker thread, so the way back to the main thread is
    // exercised too. The interstitial script below leaves the thread at its default.
    reward.thread = ::Platform::DeliveryThread::Worker;
    // The unit name must equal the one given to Group above, as the request asks for that unit.
    // The scripts have to be in place before LoadAndShow starts the load.
    AdNetworks::SetLoadScript(50027, "max-reward-demo", reward);
    ::Platform::AdNetworks::ShowScript rewardShow;
    rewardShow.paidValue = 1350;
    rewardShow.networkInfo = R"({"network_id":"50002","network_name":"AdMob","placement_name":"demo_reward"})";
    rewardShow.thread = ::Platform::DeliveryThread::Worker;
    AdNetworks::SetShowScript(50027, "max-reward-demo", rewardShow);
    ::Platform::AdNetworks::LoadScript inter;
    inter.latencyFrames = 2;
    AdNetworks::SetLoadScript(50002, "admob-inter-demo", inter);
    ::Platform::AdNetworks::ShowScript interShow;
    // An interstitial grants no reward, so the rewarded line of LoadAndShow should appear for the
    // first ad only.
    interShow.rewarded = false;
    interShow.paidValue = 900;
    AdNetworks::SetShowScript(50002, "admob-inter-demo", interShow);

    auto& mediation = Api::MorrowMediation::Instance();
    const auto revenue = mediation.SubscribeAdRevenuePaid([](const Api::AdInfo& info) { Say("revenue " + info.ToString()); });
    const auto winner = mediation.SubscribeWinnerAdLoaded([](const Api::AdInfo& info) { Say("winner " + info.ToString()); });
    // Both pointers are held until the chapter ends, so the ads outlive their listeners and the
    // reading of the records. The second load starts only after the first call has returned.
    auto rewardAd = LoadAndShow(true, "demo_reward");
    auto interAd = LoadAndShow(false, "demo_inter");
    mediation.UnsubscribeAdRevenuePaid(revenue);
    mediation.UnsubscribeWinnerAdLoaded(winner);
    service.SetGroupProvider(previous);

    struct Kind {
        Api::AdFormat format;
        Api::Platform platform;
    };
    for (const Kind kind : {Kind{Api::AdFormat::Reward, Api::Platform::Applovin},
                            Kind{Api::AdFormat::Interstitial, Api::Platform::Admob}}) {
        bool listed = false;
        auto recent = Config::AdFillRecordStore::Instance().ListRecentAsync(kind.format, 3, kind.platform);
        recent.OnCompleted([&listed] { listed = true; });
        StepFramesUntil([&] { return listed; });
        // A query that failed or did not finish in time is passed over before its result is
        // touched, and the next kind still gets its turn.
        if (!recent.IsCompletedSuccessfully()) continue;
        for (const auto& record : recent.Result()) Say("fill record " + record.ToString());
    }
}
