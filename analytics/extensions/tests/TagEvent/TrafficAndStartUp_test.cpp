/*
 * Checks the traffic source rules, which turn an attributed campaign into events, and the start-up
 * sequence of the tag extension. The traffic tests script a Facebook deep link, let the packages
 * find the campaign and read the sent events from the journal. The start-up tests make one step
 * fail and look at the status and the console: a failed fetch is survived, a missing package stops
 * the sequence.
 */
#include <gtest/gtest.h>

#include "Foundation/Archive/Archives.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/FetchOutcome.h"
#include "TagFixture.h"

namespace TagTests {
namespace {

using Foundation::GameServices::Status;

// Two rules match the campaign and the one between them differs in a capital letter, so one run
// shows both the order and the case-sensitive comparison.
nlohmann::json Server() {
    return {{"user_traffic_source",
             nlohmann::json::array({{{"event_name", "ts_one"}, {"event_condition", "spring_sale"}},
                                    {{"event_name", "ts_case"}, {"event_condition", "Spring_sale"}},
                                    {{"event_name", "ts_two"}, {"event_condition", "spring_sale"}}})
                 .dump()}};
}

class TrafficTest : public TagTest {
protected:
    static void ScriptFacebookCampaign() {
        // Takes the current script, changes the deep link part and puts it back, so other scripted
        // answers stay as they are.
        auto facebook = Platform::Facebook::FB::Script();
        facebook.deferredUrl = "https://fb.me/x";
        // The campaign is read from the query of this target: campaign=spring_sale.
        facebook.deferredTargetUrl = "analysis://authority?campaign=spring_sale&adset=a&ad=b";
        facebook.deferredFrames = 2;
        Platform::Facebook::FB::SetScript(facebook);
    }
    std::vector<std::string> TrafficEvents() const {
        std::vector<std::string> out;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) {
            const std::string name = entry.args["name"];
            // rfind from position 0 can match at the very start alone, which makes it a prefix
            // test.
            if (name.rfind("ts_", 0) == 0) out.push_back(name);
        }
        return out;
    }
};

TEST_F(TrafficTest, MatchingRulesSendInOrderAndTheCampaignIsCached) {
    ScriptFacebookCampaign();
    StartPackages(Server());
    PumpSeconds(6);
    EXPECT_EQ(TrafficEvents(), (std::vector<std::string>{"ts_one", "ts_two"}));
    EXPECT_TRUE(ConsoleHas("满足 condition [spring_sale] 上报事件 [ts_one]."));

    // No attribution answer this time (its own store gone too): the cached campaign decides.
    StopEngine();
    // Removed between the two engines: the last frames of the old one can no longer write it
    // again, and the new one has not looked for it yet.
    std::filesystem::remove(folder_.path() / "persistent" / "ObjectFiles" / "S_ANALYSIS_CAMPAIGN.json");
    StartEngine();
    StartPackages(Server());
    PumpSeconds(6);
    EXPECT_TRUE(ConsoleHas("获取Campaign===>."));
    EXPECT_TRUE(ConsoleHas("读取缓存 Campaign===>spring_sale."));
    // The journal is new, so these are fresh events: unlike eCPM rules, traffic rules send again
    // in a later run.
    EXPECT_EQ(TrafficEvents(), (std::vector<std::string>{"ts_one", "ts_two"}));
}

TEST_F(TrafficTest, UnreadableRulesStopQuietly) {
    // The text breaks off inside the object, so parsing fails and no rule is left to send for.
    StartPackages({{"user_traffic_source", "{not json"}});
    PumpSeconds(6);
    EXPECT_TRUE(ConsoleHas("user_traffic_source parse to conditions empty."));
    EXPECT_TRUE(TrafficEvents().empty());
}

class TagStartUpTest : public TagTest {};

TEST_F(TagStartUpTest, AFailedFetchStillCompletesTheStartUp) {
    // The failure is scripted in the hook because the fetch starts with the packages; after
    // StartPackages it would be too late.
    beforeLoad = [] {
        Platform::Firebase::RemoteConfig::DefaultInstance().ScriptFetch({Platform::Firebase::FetchOutcome::Faulted, 1});
    };
    auto* tag = StartPackages({{"user_ecpm_event_config", "[]"}});
    // A fetch that ends in failure still counts as ended, so the steps behind it run as usual.
    EXPECT_EQ(tag->CurrentStatus(), Status::Initialized);
    for (const char* line : {"Start initializing....", "远程配置更新完成", "统计库初始化完成", "Initialize completed",
                             "Initialize UserEcpmTagHandler.", "Initialize UserTrafficSourceTagHandler"}) {
        EXPECT_TRUE(ConsoleHas(line)) << line;
    }
}

// Without the analysis package the sequence ends at that step: the error reaches the sink, the status
// stays Initializing, and the label container already started keeps running.
TEST_F(TagStartUpTest, AFailingStepEndsTheSequenceThere) {
    // Built by hand because StartPackages installs the analysis package and waits for Initialized,
    // a status this test never reaches.
    Foundation::GameServices::Manifest::Install(
        [] { Foundation::Settings::Injections::Inject({}); },
        {[] { return std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>(); },
         [] { return std::make_shared<Sorvex::Extension::Tag::TagEventExtension>(); }});
    engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
    engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
    auto* tag = Sorvex::Core::S::Resolve<Sorvex::Extension::Tag::TagEventExtension>();
    ASSERT_NE(tag, nullptr);
    // Half a second of frames, so that a status still at Initializing is not just a start-up cut
    // short.
    Pump(30);
    EXPECT_EQ(tag->CurrentStatus(), Status::Initializing);
    EXPECT_TRUE(ConsoleHas("IAnalysis is not registered."));
    EXPECT_FALSE(ConsoleHas("远程配置更新完成"));
    EXPECT_TRUE(ConsoleHas("LabelContainer initialized."));
}

}  // namespace
}  // namespace TagTests
