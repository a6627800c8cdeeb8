/*
 * Checks how eCPM rules from the server are compiled, matched against recorded ad values and
 * turned into events. Some tests raise ads through the mediation and count the events that reach
 * Firebase; others write values straight into the handler and ask whether a compiled rule matches.
 * The value histories are kept per ad type and acquisition mode, and they outlive a restart
 * because the persistent folder does. Values recorded in the same frame share one time, so tests
 * that depend on order pump a frame between them.
 */
#include <gtest/gtest.h>

#include "Support/File.h"
#include "Sorvex/Extension/Tag/UserEcpmTagHandler.h"
#include "TagFixture.h"

namespace TagTests {
namespace {

using MorrowMediation::Api::AdFormat;
using Sorvex::Extension::Tag::AdValueAcquisitionMode;
using Sorvex::Extension::Tag::AdValueRecordList;
using Sorvex::Extension::Tag::EcpmTagRule;
using Sorvex::Extension::Tag::EcpmTagRuleItem;
using Sorvex::Extension::Tag::TagAdType;
using Sorvex::Extension::Tag::UserEcpmTagHandler;

// The defaults leave both windows open: a time limit of -1 and a times limit of 0 let the whole
// history count.
nlohmann::json Rule(const std::string& name, const std::string& type, float threshold, const std::string& method,
                    const std::string& mode = "impression", int timeLimit = -1, int timesLimit = 0) {
    return {{"event_name", name},         {"ad_type", type},
            {"ecpm_threshold", threshold}, {"calculation_method", method},
            {"ad_value_acquisition_mode", mode}, {"time_limit", timeLimit}, {"times_limit", timesLimit}};
}

// The configuration value is a string, so the rule array travels as JSON text inside the JSON
// object.
nlohmann::json Server(const nlohmann::json& rules) {
    return {{"user_ecpm_event_config", rules.dump()}};
}

class EcpmTest : public TagTest {};

TEST_F(EcpmTest, RewardMaxOverTopSendsOnceForLife) {
    const nlohmann::json rules = nlohmann::json::array({Rule("E", "reward", 5, "max_overtop")});
    StartPackages(Server(rules));
    PaidAd(AdFormat::Reward, 6);
    Pump(2);
    EXPECT_EQ(Sent("E"), 1u);
    PaidAd(AdFormat::Reward, 7);
    Pump(2);
    EXPECT_EQ(Sent("E"), 1u);
    EXPECT_TRUE(ConsoleHas("E 已上报过，不再上报"));

    // The persistent folder survives, so the handler still knows that E was sent, although the new
    // run starts with an empty journal and console.
    Restart();
    StartPackages(Server(rules));
    PaidAd(AdFormat::Reward, 9);
    Pump(2);
    EXPECT_EQ(Sent("E"), 0u);  // the journal is per engine: nothing new this run
    EXPECT_TRUE(ConsoleHas("E 已上报过，不再上报"));
}

TEST_F(EcpmTest, RulesWithUnknownTextsAreDropped) {
    // One fault per rule: a has an unknown method, b a type in the wrong case, c an unknown mode.
    // The lookup is case-sensitive, and a bad rule does not take the good one down with it.
    StartPackages(Server(nlohmann::json::array({Rule("a", "reward", 1, "max"), Rule("b", "Reward", 1, "max_overtop"),
                                                 Rule("c", "reward", 1, "max_overtop", "click"),
                                                 Rule("d", "all", 1, "min_under", "fill")})));
    ASSERT_TRUE(UserEcpmTagHandler::Rules().has_value());
    ASSERT_EQ(UserEcpmTagHandler::Rules()->size(), 1u);
    EXPECT_EQ(UserEcpmTagHandler::Rules()->front().EventName, "d");
    // 31 has the low five bits set: the types are bit flags, and "all" is their union.
    EXPECT_EQ(UserEcpmTagHandler::Rules()->front().AdType, 31);
}

TEST_F(EcpmTest, IandrDecidesByTheInterstitialExtremesAlone) {
    // This shortcut belongs to the highest value. An average over "iandr" does take rewards in, as
    // CountsFollowTimeAcrossRunsAndTypes shows with its 1000.
    StartPackages(Server(nlohmann::json::array({Rule("E", "iandr", 5, "max_overtop")})));
    PaidAd(AdFormat::Reward, 50);
    Pump(2);
    EXPECT_EQ(Sent("E"), 0u);  // interstitial highest is 0
    PaidAd(AdFormat::Interstitial, 5);
    Pump(2);
    EXPECT_EQ(Sent("E"), 0u);  // strict: 5 is not above 5
    PaidAd(AdFormat::Interstitial, 6);
    Pump(2);
    EXPECT_EQ(Sent("E"), 1u);
}

// Five paid banners of 10, 20, 30, 40, 50: the count window picks which of them are averaged.
TEST_F(EcpmTest, TimesLimitPicksOldestOrNewest) {
    StartPackages();
    for (int value = 10; value <= 50; value += 10) {
        UserEcpmTagHandler::Record(TagAdType::Banner, AdValueAcquisitionMode::Impression, value);
        // A frame between two values gives them different times, which makes oldest and newest
        // well defined.
        Pump(1);
    }
    struct Case {
        int times;
        float threshold;  // exactly the expected average: average_overtop holds, a hair above fails
    };
    // A positive count takes the oldest and a negative one the newest: 3 gives (10 + 20 + 30) / 3
    // = 20, -3 gives (30 + 40 + 50) / 3 = 40. A count of 0, or one larger than the history, takes
    // all five, average 30.
    for (const Case c : {Case{3, 20}, Case{-3, 40}, Case{-10, 30}, Case{0, 30}, Case{10, 30}}) {
        SCOPED_TRACE(c.times);
        auto rule = EcpmTagRule::Compile({"n", "banner", c.threshold, "average_overtop", "impression", -1, c.times});
        ASSERT_TRUE(rule);
        // The average may equal the threshold and still match, unlike max_overtop, where 5 against
        // 5 does not.
        EXPECT_TRUE(UserEcpmTagHandler::Matches(*rule));
        rule->Threshold = c.threshold + 0.5f;
        EXPECT_FALSE(UserEcpmTagHandler::Matches(*rule));
    }
}

// Histories of several types merge by time; on equal times the earlier type of the order comes first.
TEST_F(EcpmTest, CountsMergeTypesByTime) {
    StartPackages();
    for (int value : {1, 2, 3, 4, 5}) {
        // Odd values go to the banner history and even ones to the reward history, so neither
        // history alone holds the sequence 1 to 5.
        UserEcpmTagHandler::Record(value % 2 == 1 ? TagAdType::Banner : TagAdType::Reward,
                                   AdValueAcquisitionMode::Fill, value);
        Pump(1);
    }
    // One frame, one time: the reward still sorts after the banner.
    UserEcpmTagHandler::Record(TagAdType::Reward, AdValueAcquisitionMode::Fill, 9);
    UserEcpmTagHandler::Record(TagAdType::Banner, AdValueAcquisitionMode::Fill, 7);
    struct Case {
        int times;
        float average;
    };
    // Merged order is 1, 2, 3, 4, 5, 7, 9. The newest two average (7 + 9) / 2 = 8, and the oldest
    // six 22 / 6 = 3.67, just over 3.66. With the reward first on the tie, -1 would give 7 and 6
    // would give 24 / 6 = 4.
    for (const Case c : {Case{2, 1.5f}, Case{3, 2}, Case{-1, 9}, Case{-2, 8}, Case{-3, 7}, Case{6, 3.66f}}) {
        SCOPED_TRACE(c.times);
        auto rule = EcpmTagRule::Compile({"n", "all", c.average, "average_overtop", "fill", -1, c.times});
        EXPECT_TRUE(UserEcpmTagHandler::Matches(*rule));
        rule->Threshold = c.average + 0.25f;
        EXPECT_FALSE(UserEcpmTagHandler::Matches(*rule));
    }
}

// A clock that went back between two runs leaves a history out of time order: the count still takes
// the oldest or newest by time. Two types merge by time too.
TEST_F(EcpmTest, CountsFollowTimeAcrossRunsAndTypes) {
    StartPackages();
    for (int value : {10, 20, 30}) {
        UserEcpmTagHandler::Record(TagAdType::Banner, AdValueAcquisitionMode::Impression, value);
        Pump(1);
    }
    // Long enough for the batched save, so the first three values are on disk before the restart.
    PumpSeconds(6);
    // The second run starts one hour before the first one did, so its values carry earlier times
    // although they are appended later.
    Restart(-1.0);
    StartPackages();
    for (int value : {100, 200}) {
        UserEcpmTagHandler::Record(TagAdType::Banner, AdValueAcquisitionMode::Impression, value);
        Pump(1);
    }
    UserEcpmTagHandler::Record(TagAdType::Reward, AdValueAcquisitionMode::Impression, 1000);
    struct Case {
        const char* type;
        int times;
        float average;
    };
    // By time the order is 100, 200, 1000 (the reward), 10, 20, 30. The oldest three average 1300
    // / 3 = 433.3, the newest four 1060 / 4 = 265. Banners alone give 150 for the oldest two and
    // 25 for the newest two.
    for (const Case c : {Case{"banner", 2, 150}, Case{"banner", -2, 25}, Case{"iandr", 1, 1000},
                         Case{"all", -1, 30}, Case{"all", 3, 433}, Case{"all", -4, 265}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.times));
        auto rule = EcpmTagRule::Compile({"n", c.type, c.average, "average_overtop", "impression", -1, c.times});
        ASSERT_TRUE(rule);
        EXPECT_TRUE(UserEcpmTagHandler::Matches(*rule));
        rule->Threshold = c.average + 0.5f;
        EXPECT_FALSE(UserEcpmTagHandler::Matches(*rule));
    }
}

TEST_F(EcpmTest, TimeLimitCountsHoursAfterFirstOpenIn64Bits) {
    StartPackages();
    UserEcpmTagHandler::Record(TagAdType::Native, AdValueAcquisitionMode::Fill, 100);
    // 720 hours are 25,920,000,000,000 ticks, far beyond 32 bits; a narrower product would put the
    // end of the window at a wrong time.
    auto rule = EcpmTagRule::Compile({"n", "native", 50, "max_overtop", "fill", 720, 0});
    ASSERT_TRUE(rule);
    EXPECT_TRUE(UserEcpmTagHandler::Matches(*rule));
    engine_->AdvanceWallClock(721 * kHourTicks);
    UserEcpmTagHandler::Record(TagAdType::Native, AdValueAcquisitionMode::Fill, 1000);
    // The 100 inside the window no longer reaches the threshold, so a match could come from the
    // late 1000 alone.
    rule->Threshold = 500;
    EXPECT_FALSE(UserEcpmTagHandler::Matches(*rule));  // the 1000 came after the 30 days
    // Two more hours move the end of the window past the second record, made at hour 721.
    rule->TimeLimit = 722;
    EXPECT_TRUE(UserEcpmTagHandler::Matches(*rule));
}

TEST_F(EcpmTest, The101stValueRemovesThe51st) {
    StartPackages();
    for (int i = 0; i < 101; ++i) UserEcpmTagHandler::Record(TagAdType::Reward, AdValueAcquisitionMode::Fill, i);
    const auto& records = UserEcpmTagHandler::Records(TagAdType::Reward, AdValueAcquisitionMode::Fill);
    ASSERT_EQ(records.size(), 100u);
    EXPECT_EQ(records[0].Value, 0);
    EXPECT_EQ(records[49].Value, 49);
    // With 100 values held, the next one pushes out index 50, the first of the newer half. The
    // oldest 50 stay untouched, so a count from the oldest end keeps its values.
    EXPECT_EQ(records[50].Value, 51);
    EXPECT_EQ(records[99].Value, 100);
}

TEST_F(EcpmTest, EmptySelections) {
    StartPackages();
    // No lowest value yet: the quick decision passes to the records, and there are none.
    auto minUnder = EcpmTagRule::Compile({"m", "interstitial", 5, "min_under", "impression", -1, 0});
    EXPECT_FALSE(UserEcpmTagHandler::Matches(*minUnder));
    auto averageUnder = EcpmTagRule::Compile({"a", "banner", 1, "average_under", "fill", -1, 0});
    EXPECT_TRUE(UserEcpmTagHandler::Matches(*averageUnder));  // the average of nothing is 0
    // The first value becomes the lowest, and 3 is under 5, so the same rule now matches.
    UserEcpmTagHandler::Record(TagAdType::Interstitial, AdValueAcquisitionMode::Impression, 3);
    EXPECT_TRUE(UserEcpmTagHandler::Matches(*minUnder));
}

TEST_F(EcpmTest, HistoriesAreSavedInBatchesAndKept) {
    StartPackages();
    PumpSeconds(6);  // past the first save slot with nothing changed
    PaidAd(AdFormat::Banner, 11);
    FilledAd(AdFormat::Reward, 22000);
    Pump(4);
    // Four frames after the change nothing is written yet: a changed history waits for the next
    // save slot.
    EXPECT_FALSE(Support::File::Exists(ObjectFile("S_Banner_Impression.bytes")));
    PumpSeconds(5.5);
    Pump(4);
    EXPECT_TRUE(Support::File::Exists(ObjectFile("S_Banner_Impression.bytes")));
    EXPECT_TRUE(Support::File::Exists(ObjectFile("S_Reward_Fill.bytes")));
    // Nothing was recorded for this history, so no file is made for it.
    EXPECT_FALSE(Support::File::Exists(ObjectFile("S_Interstitial_Impression.bytes")));
    const auto bytes = Support::File::ReadAllBytes(ObjectFile("S_Banner_Impression.bytes"));
    const auto list = AdValueRecordList::FromBytes(bytes);
    ASSERT_EQ(list.Records.size(), 1u);
    EXPECT_EQ(list.Records[0].Value, 11);
    // A paid ad lands in the Impression history and a filled one in the Fill history; 8 is the
    // banner's flag.
    EXPECT_EQ(list.Records[0].AdType, 8);

    Restart();
    StartPackages();
    EXPECT_EQ(UserEcpmTagHandler::Records(TagAdType::Reward, AdValueAcquisitionMode::Fill).size(), 1u);
    EXPECT_TRUE(ConsoleHas("获取历史归档[S_Reward_Fill].count=[1]"));
}

// A handler that fails goes to the sink; the mediation's later subscribers still get the ad.
TEST_F(EcpmTest, OtherSubscribersStillGetTheAd) {
    StartPackages(Server(nlohmann::json::array({Rule("E", "reward", 5, "max_overtop")})));
    int seen = 0;
    MorrowMediation::Api::MorrowMediation::Instance().SubscribeAdRevenuePaid([&](const auto&) { ++seen; });
    PaidAd(AdFormat::Reward, 6);
    // No frame is pumped before this check: subscribers are called while the ad is being raised.
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace TagTests
