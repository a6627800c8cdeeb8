/*
 * Starts remote configuration, analysis, attribution and both extensions through the module
 * registry and checks them working together. Launch prepares the scripted server, runs the load
 * phases, sends one early M and waits until both extensions have a final status. The tests then
 * raise paid ads or send events, pump frames and read the stores, the sent events and the Adjust
 * journal. That early M counts towards the core rules in every test here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/AttributionFixture.h"
#include "Foundation/GameServices/SettingStore.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventExtension.h"
#include "Sorvex/Analysis/UserValue/UserValueEventReporter.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"
#include "Sorvex/RemoteConfig/Setting/RemoteConfigSetting.h"
#include "Sorvex/Analysis/AnalysisExtension.h"

namespace {

namespace A = Sorvex::Analysis;
namespace UV = Sorvex::Extension::UserValueEvent;
namespace CE = Sorvex::Extension::CoreEvent;
using Platform::Firebase::RemoteConfig;

// Remote configuration, analysis, attribution and both extensions started through the registry.
class StartUpTest : public AnalyticsTests::AttributionTest {
protected:
    // Can run again after Restart to play a second session. The server values and the fetch
    // outcome are set before the load phases, which start the modules that use them.
    void Launch(Platform::Firebase::FetchOutcome outcome) {
        auto remote = std::make_shared<Sorvex::RemoteConfig::Setting::RemoteConfigSetting>();
        // A local default: what the eCPM thresholds read when the fetch brings nothing.
        remote->ConfigList.push_back(Sorvex::RemoteConfig::Setting::ConfigValue::OfString(
            "ecpm_event_config", R"({"ecpm_threshold":[0.5]})"));
        Foundation::GameServices::SettingStore::RegisterSettings(remote);
        auto& firebase = RemoteConfig::DefaultInstance();
        firebase.SetServerValues(server);
        Platform::Firebase::RemoteConfigScript script;
        script.otherFetches.outcome = outcome;
        firebase.SetScript(script);
        Foundation::GameServices::Manifest::Install([] { Foundation::Settings::Injections::Inject({}); },
                                                    {[] { return std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>(); },
                                                     [] { return std::make_shared<A::Module::AnalysisModule>(); },
                                                     [] { return std::make_shared<A::AttributeModule>(); },
                                                     [] { return std::make_shared<UV::UserValueEventReporter>(); },
                                                     [] { return std::make_shared<CE::CoreEventExtension>(); }});
        engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
        // The game's first event, sent before any rule is known: counted once the rules are merged.
        A::AnalysisExtension::SendEvent(*Sorvex::Core::S::Resolve<A::IAnalysis>(), "M", {});
        // Set again on every launch, since the pointers of an earlier session belong to modules
        // that are gone.
        values = Sorvex::Core::S::Resolve<UV::UserValueEventReporter>();
        core = Sorvex::Core::S::Resolve<CE::CoreEventExtension>();
        ASSERT_NE(values, nullptr);
        ASSERT_NE(core, nullptr);
        // A final status may also be a failure, so a test that needs success checks for
        // Initialized itself.
        EXPECT_TRUE(PumpUntil([&] {
            return Foundation::GameServices::IsFinal(values->CurrentStatus()) &&
                   Foundation::GameServices::IsFinal(core->CurrentStatus());
        }));
        Pump(8);
    }
    void TearDown() override {
        // Waits for each started fetch to complete before the base fixture tears down, because the
        // Firebase instance is shared and not owned by this test.
        PumpUntil([] {
            const auto& rc = RemoteConfig::DefaultInstance().Journal();
            return rc.Count("FetchAsync") == rc.Count("FetchCompleted");
        });
        AttributionTest::TearDown();
    }

    // What the scripted server delivers on a successful fetch. A test that needs other rules must
    // change this before Launch, which hands it over.
    nlohmann::json server = {
        {"user_value_event_config", R"([{"event_name":"uv_ad","value_threshold":100}])"},
        {"core_event_config", R"([{"event_name":"core_L","event_group":[{"event_name":"M","send_threshold":2}]}])"},
        {"ecpm_event_config", R"({"ecpm_threshold":[1]})"}};
    // Not owned; null until Launch has resolved them.
    UV::UserValueEventReporter* values = nullptr;
    CE::CoreEventExtension* core = nullptr;
};

TEST_F(StartUpTest, PaidAdsAreCountedForwardedAndAnUnknownFormatSkipsOnlyThisSubscriber) {
    Launch(Platform::Firebase::FetchOutcome::Success);
    ASSERT_EQ(values->CurrentStatus(), Foundation::GameServices::Status::Initialized);
    EXPECT_TRUE(ConsoleHas("Register Mediation Ad Revenue"));
    EXPECT_TRUE(ConsoleHas("No purchase service is registered")) << "without one: the Error line";

    std::vector<MorrowMediation::Api::AdFormat> seen;
    // Subscribed after the extension's own handler, so it shows whether an error there stops the
    // ones that follow.
    MorrowMediation::Api::MorrowMediation::Instance().SubscribeAdRevenuePaid(
        [&](const MorrowMediation::Api::AdInfo& ad) { seen.push_back(ad.AdFormat); });
    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    // Ad values are in millionths of the currency unit: 1,500,000 is 1.5 USD, far below the rule's
    // threshold of 100, so revenue is only added up.
    MorrowMediation::Api::AdValue value(1'500'000, "USD");
    mediation.RaiseAdRevenuePaid("unit-1", MorrowMediation::Api::AdFormat::Reward, 50002, value, std::nullopt);
    MorrowMediation::Api::AdValue unknown(2'000'000, "USD");
    mediation.RaiseAdRevenuePaid("unit-2", MorrowMediation::Api::AdFormat::UnKnown, 50002, unknown, std::nullopt);
    Pump(4);

    int unhandled = 0;
    for (const auto& line : engine_->Console().Lines()) unhandled += line.text.find("'adStyle'") != std::string::npos;
    EXPECT_EQ(unhandled, 1) << "the \"adStyle\" error goes to the sink (the console)";
    EXPECT_EQ(seen.size(), 2u) << "the next subscriber still gets both ads";
    // The 2 USD of the unknown format are missing from the total, which would otherwise be 3.5.
    EXPECT_EQ(values->AdStore().Records().RevenueInfos.at(0).TotalRevenue, 1.5);
    EXPECT_EQ(values->MixStore().Records().RevenueInfos.size(), 0u);
    EXPECT_EQ(TextEvents("ecpm_exceed_1").size(), 1u);
    const auto adjust = Platform::Adjust::Adjust::Journal().Entries("trackAdRevenue");
    ASSERT_EQ(adjust.size(), 1u) << "the unknown format is not forwarded";
    EXPECT_EQ(adjust[0].args["revenue"], 1.5) << adjust[0].args.dump();

    // A network that reports on its own thread: counted on the main thread at the next frame.
    std::thread network([&] {
        MorrowMediation::Api::AdValue late(500'000, "USD");
        mediation.RaiseAdRevenuePaid("unit-3", MorrowMediation::Api::AdFormat::Banner, 50002, late, std::nullopt);
    });
    // After the join the call has surely returned, so an unchanged 1.5 means the ad is waiting for
    // a frame and not that the thread was slow. Pumping then adds 0.5.
    network.join();
    EXPECT_EQ(values->AdStore().Records().RevenueInfos.at(0).TotalRevenue, 1.5);
    Pump(2);
    EXPECT_EQ(values->AdStore().Records().RevenueInfos.at(0).TotalRevenue, 2.0);

    // Core events: counted through the analysis package, the event sent before the start-up included.
    EXPECT_EQ(TextEvents("core_L").size(), 0u);
    // The rule needs two Ms. The one from Launch is the first, so this single send completes it.
    A::AnalysisExtension::SendEvent(*Sorvex::Core::S::Resolve<A::IAnalysis>(), "M", {});
    Pump(2);
    EXPECT_EQ(TextEvents("core_L").size(), 1u);
}

TEST_F(StartUpTest, AFailedFetchKeepsTheRulesAndStillReadsTheThresholds) {
    // This successful session stores the rules that the failed one has to fall back on.
    Launch(Platform::Firebase::FetchOutcome::Success);
    Restart(1);
    Launch(Platform::Firebase::FetchOutcome::Failed);
    ASSERT_EQ(values->AdStore().Conditions().DataList.size(), 1u);
    EXPECT_EQ(values->AdStore().Conditions().DataList[0].event_name, "uv_ad");
    ASSERT_NE(core->Store(), nullptr);
    EXPECT_EQ(core->Store()->Conditions().DataList.size(), 1u);
    EXPECT_TRUE(values->ECpm().Activated()) << "the thresholds are read whatever the fetch";
    ASSERT_TRUE(values->ECpm().Record().eCpmInfo.thresholds.has_value());
    // 0.5 is the local default and the server offers 1, so the value shows which source was read.
    EXPECT_EQ(*values->ECpm().Record().eCpmInfo.thresholds, std::vector<double>{0.5});
}

TEST_F(StartUpTest, TheMinuteTicksReleaseWhatWaitedForTheReportWindow) {
    // Both rules may report only from hour 1 on, yet they are fulfilled at hour 0: one by the
    // early M, the other by an ad worth exactly 1 USD.
    server["user_value_event_config"] = R"([{"event_name":"uv_later","value_threshold":1,"time_limit_begin":1}])";
    server["core_event_config"] =
        R"([{"event_name":"core_later","time_limit_begin":1,"event_group":[{"event_name":"M","send_threshold":1}]}])";
    Launch(Platform::Firebase::FetchOutcome::Success);
    MorrowMediation::Api::AdValue value(1'000'000, "USD");
    MorrowMediation::Api::MorrowMediation::Instance().RaiseAdRevenuePaid("unit", MorrowMediation::Api::AdFormat::Banner,
                                                                         50002, value, std::nullopt);
    Pump(2);
    EXPECT_TRUE(TextEvents("uv_later").empty());
    EXPECT_TRUE(TextEvents("core_later").empty());
    // Two clocks are involved: this one opens the report window at 1.5 h, while the step below
    // moves game time past 60 seconds so that the minute timers tick. Neither alone would release
    // the reports.
    AdvanceHours(1.5);
    engine_->Step(61);  // a minute of game time
    Pump(2);
    EXPECT_EQ(TextEvents("uv_later").size(), 1u);
    EXPECT_EQ(TextEvents("core_later").size(), 1u) << "the event M sent at start-up waited as a snapshot";
}

}  // namespace
