// The ad client facade, the full-screen clients, loaded ads, the relay and the loads.
#include <gtest/gtest.h>

#include "AdRequestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Clients/AdRevenueValue.h"
#include "MorrowMediation/Clients/ApplovinClients.h"
#include "MorrowMediation/Clients/FullScreenLoadedAd.h"
#include "MorrowMediation/Clients/ListenerClientUnitRequest.h"
#include "MorrowMediation/Clients/NativeAdClient.h"
#include "MorrowMediation/Clients/NativeAdClientBase.h"
#include "MorrowMediation/Clients/StrategyRelay.h"
#include "MorrowMediation/Clients/UnitRequestFactory.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/AdError.h"
#include "MorrowMediation/Core/EpochTime.h"

namespace mediation_test {
namespace {

using ::Platform::AdNetworks::AdNetworks;
using ::Platform::AdNetworks::LoadScript;
using ::Platform::AdNetworks::ShowScript;
using namespace MorrowMediation;

// The fixture only calls Start and does not initialize the mediation, which
// LoadsBeforeInitializedAnswer10000 depends on. LoadTest is the fixture that goes on to
// initialize.
class AdClientTest : public MediationTest {
protected:
    void SetUp() override { Start(); }

    // Hands back a client that has been through Init, so each test gets its own instance. The
    // shared AppLovin client is taken from Shared() instead and initialized in the tests that use
    // it.
    template <class Client = Clients::NativeAdClientBase>
    std::shared_ptr<Client> MakeClient(AdFormat format, Platform platform) {
        auto client = std::make_shared<Client>();
        client->Init({format, platform});
        return client;
    }

    std::vector<std::string> ExceptionTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : Exceptions()) texts.push_back(line.text);
        return texts;
    }
    bool ExceptionMentions(const std::string& text) const {
        for (const auto& line : ExceptionTexts()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// A load that cannot be served is logged as an exception and does not throw to the caller, which
// is why the loads stand bare here. IsReady with the wrong format does throw.
TEST_F(AdClientTest, LoadsOfTheWrongFormatAreNotSupported) {
    auto banner = MakeClient(AdFormat::Banner, Platform::Admob);
    banner->Load("unit");
    EXPECT_TRUE(ExceptionMentions("Do not support Banner"));
    auto interstitial = MakeClient(AdFormat::Interstitial, Platform::Admob);
    interstitial->LoadBanner("unit", Core::AdSize(320, 50), Api::AdPosition::Bottom);
    EXPECT_TRUE(ExceptionMentions("Do not support Interstitial"));
    interstitial->Load("");
    EXPECT_TRUE(ExceptionMentions("unitId can not be null or empty."));
    EXPECT_THROW(banner->IsReady("unit"), std::logic_error);
}

// Both rows must end the same way for the caller: one failure with code -1, a client that counts
// as destroyed, and no ready ad. Only the message tells the two causes apart.
TEST_F(AdClientTest, DestroyedAndUnavailableClientsAnswerLoadsWithTheirFailure) {
    struct Case {
        bool destroy;
        bool available;
        std::string message;
    };
    for (const Case& c : {Case{true, true, "destroyed"}, Case{false, false, "ad client create failure"}}) {
        // 50002 is the id of Admob, the platform of the client below. Availability is set before
        // the client is made because the second row expects creation itself to fail.
        AdNetworks::SetAvailable(50002, c.available);
        auto client = MakeClient(AdFormat::Interstitial, Platform::Admob);
        if (c.destroy) client->Destroy("unit");
        std::vector<std::pair<int, std::string>> failures;
        client->LoadFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> error) {
            failures.emplace_back(error->Code(), error->Message());
        });
        client->Load("unit");
        Step();
        EXPECT_EQ(failures, (std::vector<std::pair<int, std::string>>{{-1, c.message}})) << c.message;
        EXPECT_TRUE(client->IsDestroyed());
        EXPECT_FALSE(client->IsReady("unit"));
    }
}

// Runs one paid report through clients of three platforms. The Facebook client raises neither its
// own hook nor the public event, while the other two raise each once. The network id comes from
// the report when it names one, and otherwise is the client's own platform.
TEST_F(AdClientTest, PaidReportsRaiseTheRevenueEventOfFullScreenClientsOnly) {
    std::vector<Api::AdInfo> raised;
    Api::MorrowMediation::Instance().SubscribeAdRevenuePaid([&](const Api::AdInfo& info) { raised.push_back(info); });
    struct Case {
        AdFormat format;
        Platform platform;
        std::optional<std::string> info;
        int hooks;
        std::size_t events;
    };
    const Case cases[] = {
        {AdFormat::Interstitial, Platform::Facebook, std::nullopt, 0, 0},
        {AdFormat::Interstitial, Platform::Admob, std::string(), 1, 1},
        {AdFormat::Reward, Platform::Applovin, std::string(R"({"network_id":"50002","network_name":"AdMob"})"), 1, 1},
    };
    for (const Case& c : cases) {
        // The public subscription lives outside the loop, so results of the row before must go
        // first.
        raised.clear();
        auto client = MakeClient(c.format, c.platform);
        int hooks = 0;
        std::optional<Clients::AdNetworkInfo> seen;
        client->Paid().Subscribe([&](Api::AdValue, std::optional<Clients::AdNetworkInfo> info) {
            ++hooks;
            seen = info;
        });
        client->OnAdPaid("unit-1", 1200, "USD", c.info);
        EXPECT_EQ(hooks, c.hooks);
        ASSERT_EQ(raised.size(), c.events);
        if (c.events == 0) continue;
        EXPECT_EQ(raised[0].UnitId, "unit-1");
        EXPECT_EQ(raised[0].AdValue.Value, 1200);
        // An empty info string counts as no network info: the hook gets an empty optional and the
        // event falls back to the platform id. With the JSON of the last row, the AppLovin client
        // reports 50002 instead of its own id.
        if (c.info && !c.info->empty()) {
            ASSERT_TRUE(seen);
            EXPECT_EQ(raised[0].NetworkId, 50002);
        } else {
            EXPECT_FALSE(seen);
            EXPECT_EQ(raised[0].NetworkId, static_cast<int>(c.platform));
        }
    }
}

// A report that cannot be parsed must still answer whoever waits for the unit, as a failure on the
// event that fits the report.
TEST_F(AdClientTest, MalformedNativeReportsAnswerTheUnit) {
    auto client = MakeClient<Clients::RevenueReportingClient>(AdFormat::Interstitial, Platform::Facebook);
    std::vector<int> codes;
    client->LoadFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> error) { codes.push_back(error->Code()); });
    client->OnAdLoaded("unit", "{\"id\":");
    EXPECT_EQ(codes, std::vector<int>{-1});

    auto second = MakeClient<Clients::RevenueReportingClient>(AdFormat::Interstitial, Platform::Facebook);
    std::vector<std::string> messages;
    second->LoadFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> error) { messages.push_back(error->Message()); });
    second->BidFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> error) { messages.push_back("bid " + error->Message()); });
    second->ShowFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> error) { messages.push_back("show " + std::to_string(error->Code())); });
    second->OnAdBiddingSuccess("unit", "not json");
    second->OnAdFailedToShow("unit", std::string("{code:"));
    second->OnAdFailedToLoad("unit", std::string(R"({"code":3,"message":"No fill"})"));
    // Three reports and three messages show that each raised one event and none reached two
    // handlers. The bid text is checked by its prefix alone, so the wording after it is free.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].rfind("bid ", 0), 0u);
    EXPECT_EQ(messages[1], "show -1");
    EXPECT_EQ(messages[2], "No fill");
}

// The second report for the same unit is swallowed, so the counter stays at 1 and the value is
// that of the first payload. If nothing arrived, first would stay 0 and fail the lower bound of 1.
TEST_F(AdClientTest, TheEventClientDeliversALoadAnswerOnce) {
    auto client = MakeClient<Clients::RevenueReportingClient>(AdFormat::Interstitial, Platform::Facebook);
    int loads = 0;
    double first = 0;
    client->Loaded().Subscribe([&](std::shared_ptr<Clients::ILoadPayload> payload) {
        ++loads;
        first = dynamic_cast<Clients::AdRevenueValue&>(*payload).RandomValue;
    });
    client->OnAdLoaded("unit", R"({"id":"a","revenue":0.5})");
    client->OnAdLoaded("unit", R"({"id":"b","revenue":0.6})");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(first, client->RandomValue());
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 99);
}

class RecordingLoadListener final : public Clients::ILoadListener {
public:
    void OnLoaded(std::shared_ptr<Clients::ILoadPayload> payload) override {
        // The payload is stored before the throw, so the test can still check what a failing
        // listener received.
        loaded.push_back(std::move(payload));
        if (throws) throw std::runtime_error("listener failed");
    }
    void OnFailed(std::shared_ptr<const Core::IAdError> error) override { failed.push_back(error->Code()); }
    std::vector<std::shared_ptr<Clients::ILoadPayload>> loaded;
    std::vector<int> failed;
    bool throws = false;
};

// Waiters are answered once and then removed: the first report serves a and b, and c, added after
// it, is not given that past result but waits for the second.
TEST_F(AdClientTest, TheSharedClientHandsOnePayloadToEveryWaiter) {
    Core::MediationController::Instance().SetDebugBuild(true);
    auto client = Clients::ApplovinRewardClient::Shared();
    client->Init({AdFormat::Reward, Platform::Applovin});
    auto a = std::make_shared<RecordingLoadListener>();
    auto b = std::make_shared<RecordingLoadListener>();
    auto c = std::make_shared<RecordingLoadListener>();
    a->throws = true;  // a throwing waiter does not stop the others
    client->AddLoadListener("unit", a);
    client->AddLoadListener("unit", b);
    client->OnAdLoaded("unit", R"({"id":"r1","revenue":0.3})");
    client->AddLoadListener("unit", c);
    ASSERT_EQ(a->loaded.size(), 1u);
    ASSERT_EQ(b->loaded.size(), 1u);
    // Compares the pointers, so both waiters must hold the very same object and not equal copies.
    EXPECT_EQ(a->loaded[0], b->loaded[0]);
    EXPECT_TRUE(c->loaded.empty());
    EXPECT_EQ(client->LoadListenerCount("unit"), 1u);
    EXPECT_TRUE(ExceptionMentions("listener failed"));

    // The unit keeps one revenue object whose content follows the latest report.
    client->OnAdLoaded("unit", R"({"id":"r2","revenue":0.7})");
    ASSERT_EQ(c->loaded.size(), 1u);
    EXPECT_EQ(c->loaded[0], a->loaded[0]);
    // As a holds this same object, its revenue has changed from 0.3 to 0.7 as well.
    EXPECT_DOUBLE_EQ(dynamic_cast<Clients::AdRevenueValue&>(*c->loaded[0]).revenue, 0.7);

    client->OnAdFailedToLoad("other", std::string(R"({"code":3,"message":"No fill"})"));  // nobody waits: dropped
    // An empty unit id is refused on registration with -1. The single entry also proves that the
    // failure reported for the other unit did not reach c.
    client->AddLoadListener("", c);
    EXPECT_EQ(c->failed, std::vector<int>{-1});
    // The shared client refuses Destroy: it logs a line and does not become destroyed.
    client->Destroy("unit");
    EXPECT_FALSE(client->IsDestroyed());
    EXPECT_TRUE(HasLine("SingleAdClient can not be destroy."));
}

TEST_F(AdClientTest, LoadedAdTimesShowsAndAppLovinExtras) {
    LoadScript fill;
    fill.price = 0.5;
    fill.networkId = "x";
    fill.networkName = "AppLovin";
    AdNetworks::SetLoadScript(50027, "", fill);
    for (const bool withLid : {false, true}) {
        auto context = std::make_shared<Request::RequestContext>(AdFormat::Interstitial, "scene", "placement");
        if (withLid) context->SetExtraLocalParams(Request::ExtraLocalParams{"lid-7"});
        Clients::UnitRequestFactory factory(context);
        auto request = factory.Create(StepOf(Platform::Applovin, "max-inter"), Request::CompositeCancelToken::Create());
        std::shared_ptr<Clients::ILoadedAd> ad;
        request->Loaded().Subscribe([&](std::shared_ptr<Clients::ILoadedAd> loaded) { ad = std::move(loaded); });
        request->Start();
        Step(2);
        ASSERT_TRUE(ad);
        EXPECT_EQ(ad->ShowInfo().Text1, "x");
        EXPECT_FALSE(ad->IsExpired());
        // The clock takes 10000 units per millisecond. Subtracting the age the ad already has
        // brings it to exactly 1799999 ms, one short of expiry; the next 10000 units make it
        // 1800000 ms, which counts as expired.
        engine_->AdvanceWallClock(1799999LL * 10000 - (Core::EpochTime::NowMillis() - ad->CreatedAt()) * 10000);
        EXPECT_FALSE(ad->IsExpired());
        engine_->AdvanceWallClock(10000);
        EXPECT_TRUE(ad->IsExpired());

        int firstShows = 0;
        ad->OnFirstShow().Subscribe([&] { ++firstShows; });
        // Clears the calls made while loading, so the list below holds those of the two shows
        // alone.
        AdNetworks::JournalOf(50027).Clear();
        ad->Show("one");
        const auto shownAt = ad->ShownAt();
        // Moves the clock by 5 ms, so a second show that overwrote the first time would give a
        // different ShownAt.
        engine_->AdvanceWallClock(50000);
        ad->Show("two");
        EXPECT_EQ(firstShows, 1);
        EXPECT_EQ(ad->ShownAt(), shownAt);
        EXPECT_EQ(ad->Scene(), "two");
        std::vector<std::string> extras;
        for (const auto& entry : AdNetworks::JournalOf(50027).Entries("SetExtraParameter")) {
            extras.push_back(entry.args["key"].get<std::string>() + "=" + entry.args["value"].get<std::string>());
        }
        // Each show sends its scene and then the custom data, so the list has four entries.
        // Without custom data the key is still sent with an empty value.
        const std::string custom = withLid ? R"(max_custom_data={"current_lid":"lid-7"})" : "max_custom_data=";
        EXPECT_EQ(extras, (std::vector<std::string>{"max_show_scene=one", custom, "max_show_scene=two", custom}));
    }
}

// The price becomes a whole number of thousandths, and ties go to the even neighbour: 0.0025 gives
// 2.5 and then 2, 0.0035 gives 3.5 and then 4. Facebook raises no winner event.
TEST_F(AdClientTest, TheWinnerEventReportsPriceTimesAThousandToEven) {
    std::vector<Api::AdInfo> winners;
    Api::MorrowMediation::Instance().SubscribeWinnerAdLoaded([&](const Api::AdInfo& info) { winners.push_back(info); });
    struct Case {
        Platform platform;
        double price;
        std::string networkId;
        std::size_t events;
        std::int64_t value;
        int reportedId;
    };
    const Case cases[] = {
        {Platform::Facebook, 0.5, "", 0, 0, 0},
        {Platform::Applovin, 0.0025, "x", 1, 2, 50027},
        {Platform::Applovin, 0.0035, "50002", 1, 4, 50002},
        {Platform::Admob, 1.0, "", 1, 1000, 50002},
    };
    for (const Case& c : cases) {
        winners.clear();
        LoadScript fill;
        fill.price = c.price;
        fill.networkId = c.networkId;
        AdNetworks::SetLoadScript(static_cast<std::int32_t>(c.platform), "", fill);
        auto context = std::make_shared<Request::RequestContext>(AdFormat::Interstitial, "scene", "placement");
        Clients::UnitRequestFactory factory(context);
        auto request = factory.Create(StepOf(c.platform, "unit", static_cast<float>(c.price)),
                                      Request::CompositeCancelToken::Create());
        std::shared_ptr<Clients::ILoadedAd> ad;
        request->Loaded().Subscribe([&](std::shared_ptr<Clients::ILoadedAd> loaded) { ad = std::move(loaded); });
        request->Start();
        Step(2);
        ASSERT_TRUE(ad);
        Api::MorrowMediation::Instance().RaiseWinnerAdLoaded(*ad);
        ASSERT_EQ(winners.size(), c.events);
        if (c.events == 0) continue;
        EXPECT_EQ(winners[0].AdValue.Value, c.value);
        // A network id that is not a number, such as x, falls back to the id of the platform,
        // 50027; the text 50002 is used as the reported id.
        EXPECT_EQ(winners[0].NetworkId, c.reportedId);
        EXPECT_EQ(winners[0].PlacementName, "placement");
    }
}

// A strategy that requests nothing: it counts Start calls and leaves the test to invoke the
// outcome by hand, so the relay is checked apart from any real strategy.
class OutcomeStrategy final : public Request::IRequestStrategy {
public:
    const std::shared_ptr<Request::RequestContext>& Context() const override { return context; }
    const std::shared_ptr<Request::IUnitRequestFactory>& Factory() const override { return factory; }
    Request::AdEvent& Loaded() override { return loaded; }
    Request::OutcomeEvent& Outcome() override { return outcome; }
    void Start() override { ++starts; }
    void Cancel() override {}
    std::shared_ptr<Request::RequestContext> context;
    std::shared_ptr<Request::IUnitRequestFactory> factory;
    Request::AdEvent loaded;
    Request::OutcomeEvent outcome;
    int starts = 0;
};

TEST_F(AdClientTest, TheRelayNoticesTheWinnerBeforeItsStateAndAlwaysFinishes) {
    for (const Platform platform : {Platform::Facebook, Platform::Admob, Platform::Applovin}) {
        AdNetworks::SetLoadScript(static_cast<std::int32_t>(platform), "", LoadScript{});
        auto context = std::make_shared<Request::RequestContext>(AdFormat::Interstitial, "scene", "placement");
        Clients::UnitRequestFactory factory(context);
        auto request = factory.Create(StepOf(platform, "unit"), Request::CompositeCancelToken::Create());
        std::shared_ptr<Clients::ILoadedAd> ad;
        request->Loaded().Subscribe([&](std::shared_ptr<Clients::ILoadedAd> loaded) { ad = std::move(loaded); });
        request->Start();
        Step(2);
        ASSERT_TRUE(ad);
        std::vector<std::string> order;
        // Subscribed after the load has finished, so the list holds only the changes that the
        // relay causes.
        ad->OnStateChanged().Subscribe([&](Clients::LoadState, Clients::LoadState) { order.push_back("state"); });

        auto strategy = std::make_shared<OutcomeStrategy>();
        auto relay = Clients::StrategyRelay::Create(strategy);
        int finished = 0;
        relay->Finished().Subscribe([&](const Core::RequestOutcome&) { ++finished; });
        relay->Start();
        EXPECT_EQ(strategy->starts, 1);
        AdNetworks::JournalOf(static_cast<std::int32_t>(platform)).Clear();
        // A success and then a failure are both passed on, so finished reaches 2. The one entry in
        // order shows that just the success changed the ad's state.
        strategy->outcome.Invoke(Core::RequestOutcome::Succeeded(ad, context));
        strategy->outcome.Invoke(Core::RequestOutcome::Failed(30000, context));
        EXPECT_EQ(finished, 2);
        const bool facebook = platform == Platform::Facebook;
        // Of the three platforms only Facebook gets this network call. The journal was cleared
        // above, so the count covers what the relay did and not the load.
        EXPECT_EQ(CallsOf(platform, "NoticeA"), facebook ? 1u : 0u);
        // An AppLovin interstitial of the shared kinds cannot take the state; event clients can.
        EXPECT_EQ(order, std::vector<std::string>{"state"});
    }
}

TEST_F(AdClientTest, AWinnerThatCannotTakeTheStateStillFinishes) {
    LoadScript fill;
    fill.price = 0.3;
    AdNetworks::SetLoadScript(50027, "", fill);
    auto context = std::make_shared<Request::RequestContext>(AdFormat::Interstitial, "scene", "placement");
    auto step = StepOf(Platform::Applovin, "unit");
    // A shared client behind an interstitial request: its ad refuses the state.
    auto client = Clients::ApplovinRewardClient::Shared();
    client->Init({AdFormat::Reward, Platform::Applovin});
    auto request = std::make_shared<Clients::ListenerClientUnitRequest>(client, context, step,
                                                                         Request::CompositeCancelToken::Create());
    std::shared_ptr<Clients::ILoadedAd> ad;
    request->Loaded().Subscribe([&](std::shared_ptr<Clients::ILoadedAd> loaded) { ad = std::move(loaded); });
    request->Start();
    Step(2);
    ASSERT_TRUE(ad);
    // Proves the starting condition: setting the state on this ad throws. The relay meets the same
    // refusal below and must log it and still report the success.
    EXPECT_THROW(ad->SetState(Clients::LoadState::Result), std::logic_error);
    auto strategy = std::make_shared<OutcomeStrategy>();
    // Start is not called here, so the relay has to be listening to the outcome from its creation.
    auto relay = Clients::StrategyRelay::Create(strategy);
    int finished = 0;
    relay->Finished().Subscribe([&](const Core::RequestOutcome& outcome) { finished += outcome.Success ? 1 : 0; });
    strategy->outcome.Invoke(Core::RequestOutcome::Succeeded(ad, context));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(ExceptionMentions("Need to be compatible with other platforms."));
}

// There is no Step before the check, so both callbacks must have run with 10000 inside the load
// calls themselves.
TEST_F(AdClientTest, LoadsBeforeInitializedAnswer10000) {
    std::vector<int> codes;
    auto& controller = Core::MediationController::Instance();
    controller.LoadInterstitial("scene", "inter", nullptr,
                                [&](const Core::RequestOutcome& outcome) { codes.push_back(outcome.Error()->Code()); });
    controller.LoadReward("scene", "reward", nullptr,
                          [&](const Core::RequestOutcome& outcome) { codes.push_back(outcome.Error()->Code()); });
    EXPECT_EQ(codes, (std::vector<int>{10000, 10000}));
}

class LoadTest : public MediationTest {
protected:
    void SetUp() override {
        Start();
        RegisterScriptedStrategy(&strategies_);
        Api::MorrowMediation::Instance().InitializeAsync(nullptr);
        // Gives the asynchronous initialization 30 steps to finish. The assertion after it is
        // fatal, so googletest skips the test body if it has not.
        for (int i = 0; i < 30; ++i) Step();
        ASSERT_TRUE(Core::MediationController::Instance().IsInitialized());
    }
    std::vector<std::shared_ptr<ScriptedStrategy>> strategies_;
};

TEST_F(LoadTest, ARewardLoadRunsTheStrategyAndWritesTheOutLine) {
    LoadScript fill;
    fill.price = 0.8;
    AdNetworks::SetLoadScript(50027, "max-reward-1", fill);
    std::vector<std::shared_ptr<Clients::FullScreenLoadedAd>> ads;
    std::vector<bool> results;
    // The value has to be a bool, because FromOptions ignores other types. The CallByUser check
    // below follows from this entry.
    Request::LoadOptions options{{"CallByUser", true}};
    Core::MediationController::Instance().LoadReward(
        "menu", "reward_main", [&](std::shared_ptr<Clients::FullScreenLoadedAd> ad) { ads.push_back(ad); },
        [&](const Core::RequestOutcome& outcome) { results.push_back(outcome.Success); }, &options);
    Step(3);
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_EQ(ads.size(), 1u);
    ASSERT_TRUE(ads[0]);
    EXPECT_EQ(ads[0]->State(), Clients::LoadState::Result);
    EXPECT_TRUE(ads[0]->Context()->CallByUser());
    bool out = false;
    for (const auto& line : engine_->Console().Lines()) {
        // LogRequest joins its prefix, step and key in this form. The match stops at Id= because
        // the request key after it is generated.
        if (line.text.find("Out: ==> onAdLoaded # { Id=") != std::string::npos) out = true;
    }
    EXPECT_TRUE(out);

    int rewarded = 0;
    int closed = 0;
    // The handlers are attached before Show, and the two steps after it let the show play to its
    // end, with one reward and one close.
    ads[0]->RewardedHandlers().Subscribe([&](std::shared_ptr<const Clients::RewardItem>) { ++rewarded; });
    ads[0]->ClosedHandlers().Subscribe([&] { ++closed; });
    ads[0]->Show("menu");
    Step(2);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
}

// The missing group is found before any strategy is created, and the answer comes inside the call,
// without a Step.
TEST_F(LoadTest, APlacementWithoutItsGroupAnswers20000) {
    std::vector<int> codes;
    Core::MediationController::Instance().LoadInterstitial(
        "scene", "unknown", nullptr, [&](const Core::RequestOutcome& outcome) { codes.push_back(outcome.Error()->Code()); });
    EXPECT_EQ(codes, std::vector<int>{20000});
    EXPECT_TRUE(strategies_.empty());
}

}  // namespace
}  // namespace mediation_test
