/*
 * Covers attribution from the campaign store up to the running module and its Adjust, AppsFlyer,
 * Firebase and Facebook services. Platform fakes play SDK callbacks and journal outgoing calls;
 * the services turn callbacks into CampaignObj reports, stored campaigns and Firebase events, and
 * the module picks the best campaign from the reports. Frames advance only when a test pumps or
 * steps the engine, so a test pumps before it looks for deferred work. The hooks configure and
 * beforeStart, and the platform, are set before Restart so that the next start uses them.
 */
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <locale>
#include <map>
#include <fstream>
#include <sstream>

#include "AttributionFixture.h"
#include "Engine/Time.h"
#include "Platform/Firebase/Messaging.h"
#include "Sorvex/Analysis/Service/AdjustService.h"
#include "Sorvex/Analysis/Service/AppsFlyerService.h"
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Analysis/Service/FacebookCampaignService.h"
#include "Sorvex/Analysis/Service/FirebaseCampaignService.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"

namespace AnalyticsTests {
namespace {

namespace A = Sorvex::Analysis;
namespace S = Sorvex::Analysis::Service;
using Foundation::GameServices::Status;
using S::AttributionPlatform;
using S::CampaignObj;
using S::CampaignState;

// Returns the whole file as text. A file that can't be opened yields an empty string, so a missing
// store shows up as a failed comparison and not as an exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Ad revenue record with fixed values; only the source varies, and it is null until a test sets
// it.
struct Revenue final : S::IAdRevenue {
    std::optional<std::string> source;
    std::optional<std::string> Source() const override { return source; }
    double RevenueAmount() const override { return 0.0125; }
    std::string RevenueCurrency() const override { return "USD"; }
    std::string RevenueNetworkName() const override { return "admob"; }
    std::string RevenueUnit() const override { return "unit-1"; }
    std::string Placement() const override { return "home"; }
};

// --- the campaign store ---

using CampaignStoreTest = AnalyticsTest;

TEST_F(CampaignStoreTest, KeepsNonEmptyCampaignsAndTheClientIdAcrossARestart) {
    S::CampaignStorage::SetCampaign(AttributionPlatform::Adjust, "abc");
    // An empty and a null campaign end up alike: both are "" in the file compared below.
    S::CampaignStorage::SetCampaign(AttributionPlatform::Facebook, "");
    S::CampaignStorage::SetCampaign(AttributionPlatform::Firebase, std::nullopt);
    // The two directions treat an unknown platform differently: storing throws, reading answers
    // null.
    EXPECT_THROW(S::CampaignStorage::SetCampaign(static_cast<AttributionPlatform>(9), "x"), std::out_of_range);
    EXPECT_EQ(S::CampaignStorage::GetCampaign(static_cast<AttributionPlatform>(9)), std::nullopt);
    // Asking for the id also stores it. The file below holds "device-1" although nothing here sets
    // it explicitly.
    EXPECT_EQ(A::Utils::ApplicationExtension::GetClientId(), "device-1");
    // Gives the store a few frames before its file is read from disk.
    Pump(4);
    const auto file = folder_.path() / "persistent" / "ObjectFiles" / "S_ANALYSIS_CAMPAIGN.json";
    EXPECT_EQ(ReadFile(file), R"({"clientId":"device-1","facebook":"","firebase":"","adjust":"abc","appsFlyer":""})");

    Restart();
    // The phone now answers another id, so "device-1" at the end can only come from the stored
    // file.
    Platform::Android::JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId",
                                                std::string("device-2"));
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::Adjust), "abc");
    // An empty campaign must not wipe a stored one, or a later start without attribution would
    // lose "abc".
    S::CampaignStorage::SetCampaign(AttributionPlatform::Adjust, "");
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::Adjust), "abc");
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::AppsFlyer), "");
    // The stored id wins over the phone's.
    EXPECT_EQ(A::Utils::ApplicationExtension::GetClientId(), "device-1");
}

TEST_F(CampaignStoreTest, ABlankDeviceIdIsNotStored) {
    Platform::Android::JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string("  "));
    EXPECT_EQ(A::Utils::ApplicationExtension::GetClientId(), std::nullopt);
    // The store says "no id" with an empty string, while GetClientId on ApplicationExtension says
    // it with null.
    EXPECT_EQ(S::CampaignStorage::GetClientId(), "");
}

// --- the best campaign and the campaign wait ---

struct Report {
    // Frames count from 1; a report is delivered just before that frame is stepped.
    int frame;  // -1: before the call
    AttributionPlatform platform;
    std::optional<std::string> campaign;
    CampaignState state = CampaignState::SdkReturned;
};

// One wait scenario: who reports what and when, the campaign GetCampaign must return, and whether
// it returns early or by time-out.
struct WaitCase {
    const char* name;
    std::vector<Report> reports;
    std::optional<std::string> expected;
    bool byTimeOut;  // completes only once more than 5 s have passed
};

using CampaignWaitTest = AnalyticsTest;

TEST_F(CampaignWaitTest, WalksThePlatformsInPriorityOrderWithinFiveUnscaledSeconds) {
    using P = AttributionPlatform;
    // The order is Facebook, Firebase, Adjust, AppsFlyer. A campaign ends the wait early only when
    // the platforms above it have answered empty: Adjust's "x" in frame 1 is held back for
    // Facebook, whose "y" in frame 3 wins. If Facebook stays silent, "x" is returned at the
    // time-out. A silent Adjust holds back AppsFlyer's "z" in the same way. A campaign known
    // before the call returns at once, but four empty answers do not end the wait.
    const std::vector<WaitCase> cases = {
        {"cached AppsFlyer at the call", {{-1, P::AppsFlyer, "z", CampaignState::Cached}}, "z", false},
        {"nobody answers", {}, std::nullopt, true},
        {"Facebook and Firebase empty, then Adjust",
         {{1, P::Facebook, ""}, {2, P::Firebase, std::nullopt}, {3, P::Adjust, "abc"}}, "abc", false},
        {"Adjust first, Facebook later", {{1, P::Adjust, "x"}, {3, P::Facebook, "y"}}, "y", false},
        {"Adjust, Facebook silent", {{1, P::Adjust, "x"}}, "x", true},
        {"Adjust off, AppsFlyer answers",
         {{1, P::Facebook, ""}, {1, P::Firebase, ""}, {2, P::AppsFlyer, "z"}}, "z", true},
        {"all empty before the call",
         {{-1, P::Facebook, ""}, {-1, P::Firebase, ""}, {-1, P::Adjust, ""}, {-1, P::AppsFlyer, ""}},
         std::nullopt, true},
        {"Facebook empty before, Firebase after", {{-1, P::Facebook, ""}, {2, P::Firebase, "f"}}, "f", false},
    };
    Engine::Time::SetTimeScale(0);  // a stopped game clock does not stretch the wait
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh module for each case, so reports from an earlier case cannot decide this one.
        A::AttributeModule module;
        for (const Report& r : c.reports) {
            if (r.frame < 0) module.OnCampaignChanged(CampaignObj(r.platform, r.state, r.campaign));
        }
        auto task = module.GetCampaign();
        // 0 means the task was complete on return; the loop below is then skipped and no frame is
        // stepped.
        int doneAt = task.IsCompleted() ? 0 : -1;
        // 14 frames of 0.5 s make 7 s, which leaves room past the 5 s limit; a time-out is
        // expected from frame 11, at 5.5 s.
        for (int frame = 1; frame <= 14 && doneAt < 0; ++frame) {
            for (const Report& r : c.reports) {
                // Delivered before the step, so that the step of the same frame can already
                // complete the task.
                if (r.frame == frame) module.OnCampaignChanged(CampaignObj(r.platform, r.state, r.campaign));
            }
            engine_->Step(0.5);
            if (task.IsCompleted()) doneAt = frame;
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), c.expected);
        if (c.byTimeOut) {
            EXPECT_GT(doneAt, 10);  // 10 frames of 0.5 s is exactly 5 s: not yet over
        } else {
            // The latest report in the table comes in frame 3, so frame 5, or 2.5 s, leaves two
            // frames for the task to notice it.
            EXPECT_LE(doneAt, 5);
        }
    }
}

// Rank beats arrival: Adjust's "a" replaces the earlier "low" from AppsFlyer. Within one platform
// the first campaign stays, so "b" is ignored, and Facebook's empty answer is passed over although
// Facebook ranks highest. Firebase has not answered, yet the task is complete at once because a
// campaign is known at the call.
TEST_F(CampaignWaitTest, TheFirstCampaignOfTheHighestPlatformWins) {
    A::AttributeModule module;
    module.OnCampaignChanged(CampaignObj(AttributionPlatform::AppsFlyer, CampaignState::SdkReturned, "low"));
    module.OnCampaignChanged(CampaignObj(AttributionPlatform::Adjust, CampaignState::SdkReturned, "a"));
    module.OnCampaignChanged(CampaignObj(AttributionPlatform::Adjust, CampaignState::SdkReturned, "b"));
    module.OnCampaignChanged(CampaignObj(AttributionPlatform::Facebook, CampaignState::SdkReturned, ""));
    EXPECT_EQ(module.GetCampaignDirectly(), "a");
    auto task = module.GetCampaign();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "a");
}

// --- the module's start-up and tracking ---

TEST_F(AttributionTest, StartsTheFiveServicesInOrderAndReleasesHeldTracking) {
    // With false the fixture stops pumping once the status is final and skips the eight extra
    // frames. The event below is therefore tracked before the services get those frames, and must
    // still reach both SDKs after the later Pump.
    StartAttribution(false);
    ASSERT_EQ(attribution_->CurrentStatus(), Status::Initialized);
    attribution_->TrackEvent("tok1", "level_up");
    std::vector<std::string> names;
    for (const auto& service : attribution_->Services()) {
        // typeid on a reference to a polymorphic object gives its concrete class, which is what
        // the list of names compares.
        const Foundation::GameServices::IService& made = *service;
        names.push_back(Foundation::ShortTypeName(typeid(made)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"FirebaseCampaignService", "FacebookCampaignService",
                                               "FacebookMetaReferrerService", "AdjustService", "AppsFlyerService"}));
    Pump(8);
    EXPECT_EQ(Platform::Adjust::Adjust::Journal().Entries("trackEvent").at(0).args["eventToken"], "tok1");
    EXPECT_EQ(Platform::AppsFlyer::AppsFlyer::Journal().Entries("sendEvent").at(0).args["eventName"], "level_up");
}

TEST_F(AttributionTest, TrackingBeforeTheStartGoesOutOnceStarted) {
    auto* module = LoadPackages();
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(module->CurrentStatus(), Status::Initializing);  // waiting for the first frame
    // Tracked while the module is still initialising: the record has to be kept, and the count of
    // 0 below shows that nothing is sent early.
    module->TrackTransaction("buy", "tokT", "t-1", 4.99, "USD");
    EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("trackEvent"), 0u);
    // Waits for a count of exactly one, the held transaction. The fields are checked afterwards to
    // show that token, id and amount survived the hold.
    ASSERT_TRUE(PumpUntil([&] { return Platform::Adjust::Adjust::Journal().Count("trackEvent") == 1; }));
    const auto sent = Platform::Adjust::Adjust::Journal().Entries("trackEvent").at(0).args;
    EXPECT_EQ(sent["eventToken"], "tokT");
    EXPECT_EQ(sent["transactionId"], "t-1");
    EXPECT_EQ(sent["revenue"], 4.99);
    EXPECT_TRUE(console().Contains(Engine::LogType::Log,
                                   "[Adjust] |[Attribution]:TRACK_TRANSACTION : {TransactionId:t-1,EventName:buy "
                                   "EventToken:tokT, Revenue:4.99, Currency:USD}"));
}

TEST_F(AttributionTest, AThrowingListenerDoesNotStopTheOthers) {
    StartAttribution();
    int later = 0;
    // Added before the counting listener, so the count of 1 proves that the dispatch goes on after
    // an exception. The exception is not swallowed silently; it must appear on the console.
    attribution_->AddOnTrackEvent([](A::IAttribution*, const A::EventToken&) { throw std::runtime_error("listener broke"); });
    attribution_->AddOnTrackEvent([&](A::IAttribution*, const A::EventToken& token) { later += token.Token == "t" ? 1 : 0; });
    attribution_->TrackEvent("t", "n");
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Exception, "listener broke"));
    // The services subscribed before the throwing one still sent it.
    EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("trackEvent"), 1u);
}

// --- Adjust ---

TEST_F(AttributionTest, AdjustIsConfiguredInOrderAndSuppressOnlyAtLevelSeven) {
    for (auto level : {A::Setting::AdjustLogLevel::Info, A::Setting::AdjustLogLevel::Suppress}) {
        SCOPED_TRACE(static_cast<int>(level));
        Restart();
        // Captures the level by value because the hook runs later, inside Restart.
        configure = [level](A::Setting::AnalysisSetting& s) { s.AdjustSetting->AdjustLogLevel = level; };
        Restart();
        StartAttribution();
        const std::vector<std::string> calls = Platform::Adjust::Adjust::Journal().Calls();
        // Guards the iterator range below, which reads the first seven calls.
        ASSERT_GE(calls.size(), 7u);
        // Compared as an exact sequence: the log level, background, buffering, deep link and
        // attribution settings must be in place before "start". Calls after the seventh are left
        // open.
        EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 7),
                  (std::vector<std::string>{"AdjustConfig", "setLogLevel", "setSendInBackground",
                                            "setEventBufferingEnabled", "launchDeferredDeeplink",
                                            "setAttributionChangedDelegate", "start"}));
        auto config = Platform::Adjust::Adjust::StartedConfig();
        ASSERT_TRUE(config);
        // The permission to suppress logging goes along with the Suppress level only; with Info it
        // must stay false.
        EXPECT_EQ(config->allowSuppressLogLevel, level == A::Setting::AdjustLogLevel::Suppress);
        EXPECT_EQ(static_cast<int>(*config->logLevel), static_cast<int>(level));
        EXPECT_TRUE(config->sendInBackground);
        EXPECT_FALSE(config->eventBufferingEnabled);
        EXPECT_EQ(config->sceneObjectName, "Adjust");
        // The journal (and so the outbox) never holds the token in the clear.
        const std::string token = config->appToken;
        EXPECT_EQ(Platform::Adjust::Adjust::Journal().Entries("AdjustConfig").at(0).args.dump().find(token),
                  std::string::npos);
        ASSERT_NE(attribution_->FindService<S::AdjustService>()->AdjustInstance(), nullptr);
        EXPECT_EQ(attribution_->FindService<S::AdjustService>()->AdjustInstance()->name(), "Adjust");
        EXPECT_EQ(Platform::Adjust::Adjust::Journal().Entries("setDeviceToken").at(0).args["token"], "fake-fcm-token-0001");
    }
}

// Levels 0 and 8 lie just outside the range that ends with Suppress at 7. The failure must stay
// within AdjustService: the module still reaches Initialized and AppsFlyer keeps working.
TEST_F(AttributionTest, AnAdjustLevelOutOfRangeFailsOnlyAdjust) {
    for (int level : {0, 8}) {
        SCOPED_TRACE(level);
        configure = [level](A::Setting::AnalysisSetting& s) {
            s.AdjustSetting->AdjustLogLevel = static_cast<A::Setting::AdjustLogLevel>(level);
        };
        Restart();
        StartAttribution();
        EXPECT_EQ(attribution_->CurrentStatus(), Status::Initialized);
        EXPECT_EQ(attribution_->FindService<S::AdjustService>()->CurrentStatus(), Status::InitializeFailed);
        EXPECT_EQ(attribution_->FindService<S::AppsFlyerService>()->CurrentStatus(), Status::Initialized);
        EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "AdjustService"));
        // The level is rejected before the SDK is started, so no "start" is journaled.
        EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("start"), 0u);
        // One event shows the split: AppsFlyer sends it, while the failed Adjust service neither
        // sends it nor blocks the others.
        attribution_->TrackEvent("tok", "held");
        EXPECT_EQ(Platform::AppsFlyer::AppsFlyer::Journal().Count("sendEvent"), 1u);
        EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("trackEvent"), 0u);
    }
}

TEST_F(AttributionTest, NoPushTokenWhenFirebaseIsNotReadyOrTheTokenFails) {
    // First half: without Firebase the token is not even requested, so both counts are 0.
    beforeStart = [] { Platform::Firebase::FirebaseApp::SetScript(Platform::Firebase::FirebaseAppScript::Missing()); };
    Restart();
    StartAttribution();
    EXPECT_EQ(Platform::Firebase::Messaging::Journal().Count("GetTokenAsync"), 0u);
    EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("setDeviceToken"), 0u);

    // Second half: the token is requested once but the request fails, and Adjust must not receive
    // a device token from it.
    beforeStart = [] { Platform::Firebase::Messaging::SetScript({"t", true, 1}); };
    Restart();
    StartAttribution();
    EXPECT_EQ(Platform::Firebase::Messaging::Journal().Count("GetTokenAsync"), 1u);
    EXPECT_EQ(Platform::Adjust::Adjust::Journal().Count("setDeviceToken"), 0u);
}

TEST_F(AttributionTest, AdjustAttributionIsReportedStoredAndSent) {
    StartAttribution();
    // The second field is the campaign, null here; the creative is an empty string. The two must
    // stay distinguishable further down.
    Platform::Adjust::Adjust::PlayAttribution({"net", std::nullopt, "ag", "", "tn", "tt"});
    const auto& objs = attribution_->CampaignObjs();
    ASSERT_FALSE(objs.empty());
    EXPECT_EQ(objs.back().Platform, AttributionPlatform::Adjust);
    EXPECT_EQ(objs.back().CampaignState, CampaignState::SdkReturned);
    // An answer without a campaign is still reported, which tells a waiting GetCampaign that
    // Adjust has answered.
    EXPECT_EQ(objs.back().Campaign, std::nullopt);
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Adjust] |[Attribution]:Adjust get campaign =>null"));
    Pump(3);
    auto events = TextEvents("adjust_deeplink");
    ASSERT_EQ(events.size(), 1u);
    // Null is sent as the text "null", while the empty creative stays "".
    EXPECT_EQ(events[0]["campaign"], "null");
    EXPECT_EQ(events[0]["creative"], "");
    EXPECT_EQ(events[0]["network"], "net");

    Platform::Adjust::Adjust::PlayAttribution({"net", "summer", "ag", "c", "tn", "tt"});
    Platform::Adjust::Adjust::PlayAttribution({"net", "winter", "ag", "c", "tn", "tt"});
    // The store and the module keep different ends of the sequence: the store holds the latest
    // campaign, "winter", while the module stays with the first one it got, "summer". The null
    // report before them does not count as the first.
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::Adjust), "winter");
    EXPECT_EQ(attribution_->GetCampaignDirectly(), "summer");
}

TEST_F(AttributionTest, AdjustTrackingTableSkipsRecordsWithoutAToken) {
    StartAttribution();
    // Adjust identifies events by token, so this event and the revenue with an empty token are
    // dropped there. Of the three records only the one with "tokR" is journaled.
    attribution_->TrackEvent("", "only_name");
    attribution_->TrackRevenue("rev", "", 1.5, "USD");
    attribution_->TrackRevenue("rev", "tokR", 1.5, "USD");
    auto revenue = std::make_shared<Revenue>();
    revenue->source = "applovin_max_sdk";
    // Ad revenue takes its own Adjust call and carries a source instead of an event token, so the
    // token rule does not apply to it.
    attribution_->TrackAdRevenue(revenue);
    const auto events = Platform::Adjust::Adjust::Journal().Entries("trackEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args["eventToken"], "tokR");
    EXPECT_EQ(events[0].args["revenue"], 1.5);
    const auto ad = Platform::Adjust::Adjust::Journal().Entries("trackAdRevenue").at(0).args;
    EXPECT_EQ(ad["source"], "applovin_max_sdk");
    EXPECT_EQ(ad["adRevenueNetwork"], "admob");
    EXPECT_EQ(ad["adRevenueUnit"], "unit-1");
    EXPECT_EQ(ad["adRevenuePlacement"], "home");
    // AppsFlyer still sends the name-only event.
    EXPECT_EQ(Platform::AppsFlyer::AppsFlyer::Journal().Entries("sendEvent").at(0).args["eventName"], "only_name");
}

// --- AppsFlyer ---

TEST_F(AttributionTest, AppsFlyerMapsUseAPointWhateverTheLocale) {
    // The services start under the normal locale; only the two tracking calls run with the comma.
    StartAttribution();
    // A process whose number format writes a comma (streams through the global locale, C calls through
    // LC_NUMERIC where the machine has such a locale).
    struct CommaDecimal : std::numpunct<char> {
        // Changes the decimal point alone; the rest of the number format stays classic.
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet made with new and deletes it with its last copy, so
    // there is no delete here.
    const std::locale previousLocale = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string that the pointer refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // Returns null and changes nothing where the locale is not installed; the C++ stream half of
    // the check still applies then.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    attribution_->TrackTransaction("buy", "tok", "t-9", 4.5, "EUR");
    attribution_->TrackRevenue("rev", "tok", 0.125, "USD");
    // Both locales are restored before the first ASSERT, which could leave the test early and hand
    // the comma on to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    std::locale::global(previousLocale);
    const auto sent = Platform::AppsFlyer::AppsFlyer::Journal().Entries("sendEvent");
    ASSERT_EQ(sent.size(), 2u);
    // Pairs are journaled as arrays, so their order is compared too. Amounts have two decimals:
    // 4.5 becomes "4.50".
    EXPECT_EQ(sent[0].args["eventValues"], nlohmann::json::parse(
                                               R"([["af_currency","EUR"],["af_revenue","4.50"],["af_quantity","1"],["af_transaction_id","t-9"]])"));
    // 0.125 is exact in binary and lies halfway between 0.12 and 0.13. The expected "0.13" rounds
    // the half away from zero, whereas printf with its usual half-to-even rule would write "0.12".
    // Plain revenue has no quantity and no transaction id.
    EXPECT_EQ(sent[1].args["eventValues"], nlohmann::json::parse(R"([["af_currency","USD"],["af_revenue","0.13"]])"));
}

TEST_F(AttributionTest, AppsFlyerMediationTypeTable) {
    using M = Platform::AppsFlyer::AppsFlyerAdRevenue::MediationNetwork;
    // The match is exact, including case: "TradPlus" is recognised, but "tradplus" falls back to
    // ApplovinMax, as do an empty and a null source.
    EXPECT_EQ(S::AppsFlyerService::ToAppsFlyMediationType("TradPlus"), M::Tradplus);
    EXPECT_EQ(S::AppsFlyerService::ToAppsFlyMediationType("tradplus"), M::ApplovinMax);
    EXPECT_EQ(S::AppsFlyerService::ToAppsFlyMediationType("applovin_max_sdk"), M::ApplovinMax);
    EXPECT_EQ(S::AppsFlyerService::ToAppsFlyMediationType(""), M::ApplovinMax);
    EXPECT_EQ(S::AppsFlyerService::ToAppsFlyMediationType(std::nullopt), M::ApplovinMax);
    StartAttribution();
    auto revenue = std::make_shared<Revenue>();
    revenue->source = "TradPlus";
    attribution_->TrackAdRevenue(revenue);
    const auto logged = Platform::AppsFlyer::AppsFlyer::Journal().Entries("AdRevenue.logAdRevenue").at(0).args;
    // The journal holds the enum as a number; 8 is what Tradplus is recorded as.
    EXPECT_EQ(logged["mediationNetwork"], 8);
    EXPECT_EQ(logged["monetizationNetwork"], "admob");
    EXPECT_EQ(logged["additionalParameters"], nlohmann::json::parse(R"([["ad_unit","unit-1"],["placement","home"]])"));
}

TEST_F(AttributionTest, AppsFlyerStartsWithTheClientIdTheDebugFlagAndTheAppIdOnlyOnTheIPhone) {
    // The app id is JSON so that a null argument can be expected as well as a text.
    struct Case {
        Engine::RuntimePlatform platform;
        Foundation::GameServices::LogLevel level;
        bool debug;
        nlohmann::json appId;
    };
    // Both cases configure "id1234", but only the iPhone case expects it in initSDK; on Android
    // the argument must be null. The log level alone decides the debug flag, All giving true and
    // None false.
    for (const Case& c : {Case{Engine::RuntimePlatform::Android, Foundation::GameServices::LogLevel::All, true, nullptr},
                          Case{Engine::RuntimePlatform::IPhonePlayer, Foundation::GameServices::LogLevel::None, false,
                               "id1234"}}) {
        platform = c.platform;
        configure = [&c](A::Setting::AnalysisSetting& s) {
            s.AppsFlyerSetting->LogLevel = c.level;
            s.AppsFlyerSetting->AppId = "id1234";
        };
        Restart();
        StartAttribution();
        const auto& journal = Platform::AppsFlyer::AppsFlyer::Journal();
        EXPECT_EQ(journal.Entries("setIsDebug").at(0).args["shouldEnable"], c.debug);
        EXPECT_EQ(journal.Entries("AdRevenue.setIsDebug").at(0).args["isDebug"], c.debug);
        EXPECT_EQ(journal.Entries("initSDK").at(0).args["appID"], c.appId);
        // The id comes from the Java side, so it is checked for the Android case only.
        if (c.platform == Engine::RuntimePlatform::Android) {
            EXPECT_EQ(journal.Entries("setCustomerUserId").at(0).args["id"], "device-1");
        }
        const std::vector<std::string> calls = journal.Calls();
        // Gives the position of the first call with that name, which makes the order checks below
        // plain comparisons of indexes.
        const auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
        // The debug flag has to be set before initSDK so that it covers the initialisation, and ad
        // revenue starts only after the main SDK.
        EXPECT_LT(at("setIsDebug"), at("initSDK"));
        EXPECT_LT(at("initSDK"), at("startSDK"));
        EXPECT_LT(at("startSDK"), at("AdRevenue.start"));
        // No callback listener may still be waiting once the start is over.
        EXPECT_EQ(attribution_->FindService<S::AppsFlyerService>()->WaitingListeners(), 0u);
    }
}

// With an empty device id the call is left out altogether, so AppsFlyer is not given an empty
// customer id.
TEST_F(AttributionTest, AnEmptyClientIdIsNotPassedToAppsFlyer) {
    beforeStart = [] {
        Platform::Android::JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string(""));
    };
    Restart();
    StartAttribution();
    EXPECT_EQ(Platform::AppsFlyer::AppsFlyer::Journal().Count("setCustomerUserId"), 0u);
}

TEST_F(AttributionTest, AppsFlyerConversionDataLackingKeysSendsNullAndReportsNoCampaign) {
    StartAttribution();
    // The data has no campaign or adset key, and media_source is present but null. Both kinds of
    // gap must give the text "null" in the event, while the report to the module carries a real
    // null.
    Platform::AppsFlyer::AppsFlyer::PlayConversionDataSuccess(
        R"({"af_status":"Non-organic","install_time":1700000000,"orig_cost":0.5,"is_first_launch":true,"agency":{"a":1},"media_source":null})");
    const auto& objs = attribution_->CampaignObjs();
    ASSERT_FALSE(objs.empty());
    EXPECT_EQ(objs.back().Platform, AttributionPlatform::AppsFlyer);
    EXPECT_EQ(objs.back().Campaign, std::nullopt);
    Pump(3);
    auto events = TextEvents("appsflyer_deeplink");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["campaign"], "null");
    EXPECT_EQ(events[0]["adset"], "null");
    EXPECT_EQ(events[0]["media_source"], "null");
    // Values that are not strings become text: numbers keep their plain form, and the nested
    // agency object is written as compact JSON.
    EXPECT_EQ(events[0]["install_time"], "1700000000");
    EXPECT_EQ(events[0]["orig_cost"], "0.5");
    EXPECT_EQ(events[0]["agency"], R"({"a":1})");
    EXPECT_EQ(events[0]["af_status"], "Non-organic");
    // Booleans are written with a capital letter, unlike in JSON.
    EXPECT_EQ(S::AppsFlyerComponent::ValueText(true), "True");

    Platform::AppsFlyer::AppsFlyer::PlayConversionDataSuccess(R"({"campaign":"af_c"})");
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::AppsFlyer), "af_c");
    // A failed conversion is reported as well, again without a campaign, so that a wait is not
    // left hanging on AppsFlyer. The error text goes to the log.
    Platform::AppsFlyer::AppsFlyer::PlayConversionDataFail("timeout");
    EXPECT_EQ(objs.back().Campaign, std::nullopt);
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[AppsFlyer] |[Attribution]:onConversionDataFail:timeout"));
}

TEST_F(AttributionTest, StoredCampaignsAreOfferedAsCachedAtTheNextStart) {
    StartAttribution();
    Platform::AppsFlyer::AppsFlyer::PlayConversionDataSuccess(R"({"campaign":"kept"})");
    // Lets a few frames pass before the restart, which must find "kept" in the store.
    Pump(3);
    Restart();
    StartAttribution();
    const auto& objs = attribution_->CampaignObjs();
    // Searches by state as well as platform, since a stored campaign has to be marked Cached and
    // not pass for a fresh SDK answer.
    auto cached = std::find_if(objs.begin(), objs.end(), [](const CampaignObj& o) {
        return o.Platform == AttributionPlatform::AppsFlyer && o.CampaignState == CampaignState::Cached;
    });
    ASSERT_NE(cached, objs.end());
    EXPECT_EQ(cached->Campaign, "kept");
    auto task = attribution_->GetCampaign();
    // No conversion data was played after the restart, so the cached campaign alone completes the
    // task.
    EXPECT_TRUE(task.IsCompleted());
}

// --- install referrer and deferred deep link ---

TEST(ReferrerPieces, CutsAtOneHundredUnitsWithoutSplittingACharacter) {
    struct Case {
        std::string referrer;
        // Sizes in UTF-8 bytes, although the limit of 100 counts UTF-16 units.
        std::vector<std::size_t> pieceBytes;
    };
    const std::string emoji = "\xF0\x9F\x98\x80";  // two UTF-16 units
    // With 99 letters the emoji would reach unit 101, so the first piece stops at 99 bytes and the
    // second holds 4 + 1 = 5. With 98 letters it ends exactly at unit 100, so the first piece has
    // 98 + 4 = 102 bytes and only "b" is left. An empty referrer gives no pieces at all.
    const std::vector<Case> cases = {
        {std::string(250, 'a'), {100, 100, 50}},
        {std::string(100, 'a'), {100}},
        {"", {}},
        // The emoji would take units 99 and 100: the first piece ends before it.
        {std::string(99, 'a') + emoji + "b", {99, 5}},
        {std::string(98, 'a') + emoji + "b", {102, 1}},
    };
    for (const Case& c : cases) {
        const auto pieces = S::FirebaseReferrerCallback::ReferrerParameters(c.referrer);
        ASSERT_EQ(pieces.size(), c.pieceBytes.size()) << c.referrer.size();
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Keys are numbered from 0 without gaps, so a reader can put the pieces back in order.
            EXPECT_EQ(pieces[i].Key, "referrer_" + std::to_string(i));
            const auto& text = std::get<std::string>(pieces[i].Value);
            EXPECT_EQ(text.size(), c.pieceBytes[i]);
            joined += text;
        }
        // Joined in order, the pieces must give the referrer back without loss or repetition.
        EXPECT_EQ(joined, c.referrer);
    }
}

TEST_F(AttributionTest, TheReferrerComesFromAJavaThreadAndIsSentInPieces) {
    beforeStart = [] {
        // 150 letters are more than one piece holds, so the event must carry two parameters, of
        // 100 and 50.
        Platform::Android::JavaBridge::ScriptReferrer({true, std::string(150, 'r'), std::nullopt, 2});
        Platform::Android::JavaBridge::ScriptStatic("com.game.util.firebase.referrer.CampaignClient", "getCampaign",
                                                    std::string("fb_c"));
    };
    Restart();
    StartAttribution();
    // The answer arrives from another thread, so the test pumps until the event shows up and does
    // not count on a fixed number of frames.
    ASSERT_TRUE(PumpUntil([] { return !TextEvents("analysis_referrer").empty(); }));
    auto event = TextEvents("analysis_referrer").at(0);
    EXPECT_EQ(event["referrer_0"], std::string(100, 'r'));
    EXPECT_EQ(event["referrer_1"], std::string(50, 'r'));
    EXPECT_EQ(S::CampaignStorage::GetCampaign(AttributionPlatform::Firebase), "fb_c");
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Firebase] |[Attribution-Campaign]:get campaign =>fb_c"));
    // Exactly one Java object is created for the whole fetch.
    EXPECT_EQ(Platform::Android::JavaBridge::Journal().Count("NewObject"), 1u);
}

TEST_F(AttributionTest, AReferrerErrorOnlyReachesTheErrorLog) {
    // The script gives an error text and no referrer. The text must reach the error log and no
    // event may be sent, while the separate campaign query still runs and logs NULL.
    beforeStart = [] { Platform::Android::JavaBridge::ScriptReferrer({true, std::nullopt, std::string("no service"), 1}); };
    Restart();
    StartAttribution();
    Pump(4);
    EXPECT_TRUE(console().Contains(Engine::LogType::Error, "ANDROID_CALLBACK : Error   : no service"));
    EXPECT_TRUE(TextEvents("analysis_referrer").empty());
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Firebase] |[Attribution-Campaign]:get campaign =>NULL"));
}

TEST_F(AttributionTest, FirebaseNotReadyStillAnswersEmpty) {
    beforeStart = [] { Platform::Firebase::FirebaseApp::SetScript(Platform::Firebase::FirebaseAppScript::Missing()); };
    Restart();
    StartAttribution();
    Pump(6);
    EXPECT_EQ(attribution_->FindService<S::FirebaseCampaignService>()->CurrentStatus(), Status::InitializeFailed);
    const auto& objs = attribution_->CampaignObjs();
    // The service failed, yet it must still report an SDK answer for Firebase. Without that report
    // a GetCampaign call would hold lower platforms back until the time-out.
    EXPECT_TRUE(std::any_of(objs.begin(), objs.end(), [](const CampaignObj& o) {
        return o.Platform == AttributionPlatform::Firebase && o.CampaignState == CampaignState::SdkReturned;
    }));
    // The referrer fetch is not begun either, since no Java object is created.
    EXPECT_EQ(Platform::Android::JavaBridge::Journal().Count("NewObject"), 0u);
}

TEST_F(AttributionTest, DeferredDeepLinkTable) {
    StartAttribution();
    auto* facebook = attribution_->FindService<S::FacebookCampaignService>();
    ASSERT_NE(facebook, nullptr);
    // A link target with the campaign to be reported, whether a "trafficsource" event goes out,
    // and the parameters of that event.
    struct Case {
        std::string target;
        std::optional<std::string> campaign;
        bool event;
        std::map<std::string, std::string> parameters;
    };
    // Only the scheme "analysis" with the host "authority" is accepted, in either case. The query
    // is decoded: "x+y%21" becomes "x y!", and "#frag" is cut off, leaving ad as "a1". A repeated
    // key is joined, so a and b give "a,b". A link that matches but has no campaign still sends
    // its event, with "null" for the missing keys.
    const std::vector<Case> cases = {
        {"analysis://authority?campaign=abc&adset=s1", "abc", true, {{"campaign", "abc"}, {"adset", "s1"}, {"ad", "null"}}},
        {"ANALYSIS://Authority/path?campaign=x+y%21&ad=a1#frag", "x y!", true,
         {{"campaign", "x y!"}, {"adset", "null"}, {"ad", "a1"}}},
        {"analysis://authority?adset=s2", std::nullopt, true, {{"campaign", "null"}, {"adset", "s2"}, {"ad", "null"}}},
        {"analysis://authority?campaign=a&campaign=b", "a,b", true, {{"campaign", "a,b"}, {"adset", "null"}, {"ad", "null"}}},
        {"https://authority?campaign=abc", std::nullopt, false, {}},
        {"analysis://other?campaign=abc", std::nullopt, false, {}},
        {"", std::nullopt, false, {}},
        {"not a url at all", std::nullopt, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Drops events of earlier cases, so that the count below belongs to this link.
        Platform::Firebase::Analytics::Journal().Clear();
        const std::size_t before = attribution_->CampaignObjs().size();
        facebook->OnDeferredAppLink({"https://fb.example/link", c.target});
        // Rejected, empty and malformed targets add exactly one report too, with a null campaign;
        // only the event is left out.
        ASSERT_EQ(attribution_->CampaignObjs().size(), before + 1);
        const CampaignObj& obj = attribution_->CampaignObjs().back();
        EXPECT_EQ(obj.Platform, AttributionPlatform::Facebook);
        EXPECT_EQ(obj.CampaignState, CampaignState::SdkReturned);
        EXPECT_EQ(obj.Campaign, c.campaign);
        Pump(2);
        const auto events = TextEvents("trafficsource");
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            auto parameters = events[0];
            // Not one of the link's own parameters, so it is removed before the exact comparison.
            parameters.erase("lib_net_status");
            EXPECT_EQ(parameters, c.parameters);
        }
    }
    EXPECT_TRUE(console().Contains(Engine::LogType::Log,
                                   "[Facebook] |[Attribution-Campaign]:Fetch DeferredAppLink Data [Url]https://fb.example/link"));
}

TEST_F(AttributionTest, TheMetaReferrerNeedsARealFacebookAppId) {
    StartAttribution();
    EXPECT_EQ(attribution_->FindService<S::FacebookMetaReferrerService>()->CurrentStatus(), Status::Initialized);
    bool asked = false;
    // Looks for the Java call that fetches the referrer and checks that the Facebook app id is its
    // first argument.
    for (const auto& entry : Platform::Android::JavaBridge::Journal().Entries("CallStatic")) {
        if (entry.args["method"] == "getInstallReferrer") asked = entry.args["args"][0] == "100000000000001";
    }
    EXPECT_TRUE(asked);

    // An app id of "0" counts as no id: after the restart the service must fail to initialise.
    beforeStart = [] { Platform::Facebook::FB::SetSettings({{"0"}, "token"}); };
    Restart();
    StartAttribution();
    EXPECT_EQ(attribution_->FindService<S::FacebookMetaReferrerService>()->CurrentStatus(), Status::InitializeFailed);
}

}  // namespace
}  // namespace AnalyticsTests
