/*
 * Drives the user-value stores end to end with JSON rules, made-up revenue and a movable clock,
 * then checks the recorded events, the console lines and the stored records. Revenue adds up in a
 * record per rule until the threshold is met; the resulting firing is sent at once or held in that
 * record's backlog until a time window or an activation lets it out. Restarting the engine over
 * the same folder shows what was persisted. The last tests cover eCPM thresholds, the conversion
 * of ad data and the reporter that feeds three stores.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MorrowMediation/Api/AdInfo.h"
#include "Sorvex/Analysis/UserValue/AdRevenueInfo.h"
#include "Sorvex/Analysis/UserValue/ECpmStore.h"
#include "Sorvex/Analysis/UserValue/UserValueEventReporter.h"
#include "Sorvex/Analysis/UserValue/UserValueStore.h"
#include "ValueFixture.h"

using namespace Sorvex::Extension::UserValueEvent;
using ValueTests::ValueTest;

namespace {

class UserValueTest : public ValueTest {
protected:
    // Repeats an app start: the rules are replaced first so that Bind works on the new list, then
    // the backlog is released and the records are saved. With fetched set to false the replacement
    // is skipped, which plays a failed fetch and leaves the stored rules in place; an empty string
    // with fetched true is a real, empty value. The returned reference ends with the next Launch
    // or Restart.
    UserValueStore& Launch(const std::string& rules = {}, bool fetched = true) {
        store_ = std::make_unique<UserValueStore>("UserValueRecord", "UserValueConditions", logger, reporting);
        if (fetched) store_->ReplaceConditions(rules);
        store_->Bind();
        store_->ReleaseAll();
        store_->SaveRecords();
        return *store_;
    }
    // StopEngine calls this after the queued work has run and before the engine goes, so the
    // stores do not outlive the engine they were made under.
    void ReleaseStores() override {
        store_.reset();
        ecpm_.reset();
    }
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> out;
        for (const auto& event : reporting->events) out.push_back(event.name + "{" + event.Text() + "}");
        return out;
    }

    std::unique_ptr<UserValueStore> store_;
    std::unique_ptr<ECpmStore> ecpm_;
};

using Texts = std::vector<std::string>;

// Each 1 counts as 0.5, so the first call leaves 0.5, below the threshold of 1, and the second
// reaches it. The event and the tracked revenue both carry the scaled total 1, not the 2 that came
// in, and the record starts again from 0.
TEST_F(UserValueTest, ARateScalesRevenueAndAFiringReportsTheTotalAndTracksIt) {
    Launch(R"([{"event_name":"uv_1","adjust_key":"tok","value_threshold":1,"value_rate":0.5}])");
    store_->AddRevenue(1, 50002);
    EXPECT_TRUE(reporting->events.empty());
    store_->AddRevenue(1, 50002);
    EXPECT_EQ(EventTexts(), Texts{"uv_1{currency=USD,value=1}"});
    ASSERT_EQ(reporting->revenues.size(), 1u);
    EXPECT_EQ(reporting->revenues[0].name, "uv_1");
    EXPECT_EQ(reporting->revenues[0].token, "tok");
    EXPECT_EQ(reporting->revenues[0].revenue, 1);
    EXPECT_EQ(reporting->revenues[0].currency, "USD");
    const UserValueRecord& record = store_->Records().RevenueInfos.at(0);
    EXPECT_TRUE(record.IsAced);
    EXPECT_EQ(record.TotalRevenue, 0);
}

TEST_F(UserValueTest, TargetPlatformsAbsentEmptyOrListed) {
    Launch(R"([{"event_name":"any","value_threshold":100},
               {"event_name":"none","value_threshold":100,"target_platforms":[]},
               {"event_name":"listed","value_threshold":100,"target_platforms":[50002]}])");
    struct Row {
        int platform;
        double any, none, listed;
    };
    // Totals carry over from row to row, since the threshold of 100 is not reached and nothing
    // resets them. Platform -1 passes all three rules, even the one with an empty list, so the
    // last row ends at 3, 1 and 2.
    const Row rows[] = {{50001, 1, 0, 0}, {50002, 2, 0, 1}, {-1, 3, 1, 2}};
    for (const Row& row : rows) {
        store_->AddRevenue(1, row.platform);
        const auto& records = store_->Records().RevenueInfos;
        EXPECT_EQ(records[0].TotalRevenue, row.any) << row.platform;
        EXPECT_EQ(records[1].TotalRevenue, row.none) << row.platform;
        EXPECT_EQ(records[2].TotalRevenue, row.listed) << row.platform;
    }
    EXPECT_TRUE(ConsoleHas("[none]Is Not In Target Platforms"));
}

TEST_F(UserValueTest, WindowsHoldTheBacklogUntilTheReportWindowOpensAndNeverAfter) {
    Launch(R"([{"event_name":"win","value_threshold":1,"value_begin":1,"value_end":10,"time_limit_begin":2,"time_limit":4}])");
    // At hour 0 the value window [1, 10] is not open yet, so this 5 is dropped; the value=2
    // asserted further down shows it was not added.
    store_->AddRevenue(5, 50002);
    EXPECT_TRUE(ConsoleHas("[win] Not In ValueRange [1, 10] <- [0]"));
    AdvanceHours(1.5);
    // At hour 1.5 the value window is open but the report window [2, 4] is not, so the firing is
    // held and ReleaseAll returns false. One more hour makes 2.5, and the held firing goes out.
    store_->AddRevenue(2, 50002);
    EXPECT_TRUE(reporting->events.empty());
    EXPECT_TRUE(ConsoleHas("[win] Not In ReportRange [2, 4] <- [1.5]"));
    EXPECT_FALSE(store_->ReleaseAll());
    AdvanceHours(1);
    EXPECT_TRUE(store_->ReleaseAll());
    EXPECT_EQ(EventTexts(), Texts{"win{currency=USD,value=2}"});
    EXPECT_FALSE(store_->ReleaseAll());

    AdvanceHours(0.5);  // h = 3: a firing now goes out at once
    store_->AddRevenue(3, 50002);
    EXPECT_EQ(reporting->events.size(), 2u);
    AdvanceHours(2);  // h = 5: the report window has closed
    // Hour 5 is still inside the value window, so the revenue fires, but the firing can only be
    // stored. It stays in the backlog however far the clock moves on.
    store_->AddRevenue(1, 50002);
    AdvanceHours(100);
    EXPECT_FALSE(store_->ReleaseAll());
    EXPECT_EQ(reporting->events.size(), 2u);
    EXPECT_EQ(store_->Records().RevenueInfos.at(0).RevenueStorage.size(), 1u);
}

TEST_F(UserValueTest, ActivationReleasesTheBacklogInsideTheWindowOnly) {
    Launch(R"([{"event_name":"act","value_threshold":1,"activate_event_name":"A","time_limit":5},
               {"event_name":"plain","value_threshold":1}])");
    // Both rules reach their threshold here; plain reports at once, while act holds its firing
    // until Activate is called with A.
    store_->AddRevenue(1, -1);
    EXPECT_EQ(reporting->Names(), std::vector<std::string>{"plain"});
    EXPECT_TRUE(ConsoleHas("[act] Not Activated "));
    EXPECT_FALSE(store_->Activate("B"));
    EXPECT_TRUE(store_->Activate("A"));
    EXPECT_EQ(reporting->Names(), (std::vector<std::string>{"plain", "act"}))
        << "the backlog goes out on activation; a rule without an activation name is marked too";
    EXPECT_TRUE(ConsoleHas("[act] IsActivated By [A]"));
    EXPECT_TRUE(ConsoleHas("ActivateEventName is null, [plain] IsActivated "));

    // A second rule waiting for A past its window: activated, but nothing sent.
    Restart();
    Launch(R"([{"event_name":"late","value_threshold":1,"activate_event_name":"A","time_limit":1}])");
    // The recorder outlives Restart, so the events of the first half are cleared before the checks
    // below.
    reporting->events.clear();
    store_->AddRevenue(1, -1);
    // Two hours is past the limit of one. Activate still returns true because the rule became
    // active, so its result does not tell whether anything was sent.
    AdvanceHours(2);
    EXPECT_TRUE(store_->Activate("A"));
    EXPECT_TRUE(reporting->events.empty());
    EXPECT_EQ(store_->Records().RevenueInfos.back().RevenueStorage.size(), 1u);
}

TEST_F(UserValueTest, ABacklogReportsOnceEvenWhenAReportActivatesAgain) {
    Launch(R"([{"event_name":"act","value_threshold":1,"activate_event_name":"A"}])");
    store_->AddRevenue(1, -1);
    store_->AddRevenue(1, -1);
    // The callback runs inside SendEvent, so Activate and ReleaseAll are entered again while the
    // backlog is going out. Two held firings must still give two events; an entry still in the
    // backlog while being sent would go out again.
    reporting->onEvent = [&](const std::string&) { store_->Activate("A"); store_->ReleaseAll(); };
    EXPECT_TRUE(store_->Activate("A"));
    EXPECT_EQ(reporting->events.size(), 2u);
}

TEST_F(UserValueTest, TheBacklogKeeps256AndShotsFollowTheRate) {
    // A rate of 0 marks the record aced and sends nothing. The single_event rule with a rate of 2
    // sends two events in total, not two for each of the 300 additions. A missing value_threshold
    // reads as -1, and that rule sends nothing.
    Launch(R"([{"event_name":"later","value_threshold":1,"time_limit_begin":100},
               {"event_name":"zero","value_threshold":1,"multi_shots_rate":0},
               {"event_name":"single","value_threshold":1,"single_event":true,"multi_shots_rate":2},
               {"event_name":"never"}])");
    // Each addition meets the threshold of 1, so the first rule fires 300 times, all held because
    // its report window opens at hour 100. The loop count has to stay above RevenueStorageLimit
    // for the cap to be reached.
    for (int i = 0; i < 300; ++i) store_->AddRevenue(1, -1);
    const auto& records = store_->Records().RevenueInfos;
    EXPECT_EQ(records[0].RevenueStorage.size(), UserValueRecord::RevenueStorageLimit);
    EXPECT_TRUE(records[1].IsAced);
    EXPECT_EQ(records[1].TotalRevenue, 0);
    EXPECT_EQ(reporting->Names(), (std::vector<std::string>{"single", "single"}));
    EXPECT_TRUE(ConsoleHas("[never] ValueThreshold < 0 [-1]"));
}

TEST_F(UserValueTest, RulesFromTheRemoteValue) {
    Launch(R"([{"event_name":"a","value_threshold":1}])");
    EXPECT_EQ(store_->Conditions().DataList.size(), 1u);
    Restart();
    Launch({}, false);
    EXPECT_EQ(store_->Conditions().DataList.size(), 1u) << "a failed fetch keeps the stored rules";
    ASSERT_TRUE(store_->Records().RevenueInfos.at(0).condition.has_value());
    // The record outlives its rule and only loses its condition, which is why at(0) is still valid
    // below.
    Launch("");
    EXPECT_TRUE(store_->Conditions().DataList.empty()) << "an empty value clears them";
    EXPECT_FALSE(store_->Records().RevenueInfos.at(0).condition.has_value());
    background_.RunAll();
    Restart();
    Launch({}, false);
    EXPECT_TRUE(store_->Conditions().DataList.empty()) << "and the empty list was saved";
    Launch("{\"event_name\":1}");
    EXPECT_TRUE(store_->Conditions().DataList.empty());
    EXPECT_TRUE(ConsoleHas("JSON must represent an array of objects."));
}

TEST_F(UserValueTest, ECpmThresholdsAreReportedOncePerInstallation) {
    ecpm_ = std::make_unique<ECpmStore>("S_Storage_ECpmRecord", logger, reporting);
    // Without a configuration the check only logs and marks nothing as reported: the same value 2
    // still gets both events later on.
    ecpm_->CheckECpm(2, ECpmAdFormat::Banner);
    EXPECT_TRUE(ConsoleHas("[ecpm] ECpmCondition is null"));
    ecpm_->ApplyECpmConfig(R"({"ecpm_threshold":[0.5,1],"rewarded_ecpm_threshold":[0.0005,1e-5]})");
    ASSERT_TRUE(ecpm_->Activated());
    // The comparison is strict: 0.5 does not exceed 0.5, while 2 exceeds both 0.5 and 1 and sends
    // one event for each, in list order.
    ecpm_->CheckECpm(0.5, ECpmAdFormat::Banner);
    EXPECT_TRUE(reporting->events.empty()) << "exactly a threshold crosses nothing";
    ecpm_->CheckECpm(2, ECpmAdFormat::Interstitial);
    EXPECT_EQ(EventTexts(), (Texts{"ecpm_exceed_0_5{value=2}", "ecpm_exceed_1{value=2}"}));
    ecpm_->CheckECpm(2, ECpmAdFormat::Interstitial);
    EXPECT_EQ(reporting->events.size(), 2u);
    // Rewarded ads have a list of their own, so 0.01 passes 0.0005 and 1e-5 although it is far
    // below 0.5. The event name holds the threshold's text with the dot written as an underscore.
    ecpm_->CheckECpm(0.01, ECpmAdFormat::Reward);
    EXPECT_EQ(reporting->Names().back(), "rewarded_ecpm_exceed_1E-05");
    EXPECT_EQ(reporting->Names().size(), 4u);
    EXPECT_EQ(reporting->Names()[2], "rewarded_ecpm_exceed_0_0005");

    Restart();
    reporting->events.clear();
    ecpm_ = std::make_unique<ECpmStore>("S_Storage_ECpmRecord", logger, reporting);
    // 5 exceeds all three thresholds, but 0.5 and 1 were recorded under the same storage name
    // before the restart, so only 3 is sent.
    ecpm_->ApplyECpmConfig(R"({"ecpm_threshold":[0.5,1,3]})");
    ecpm_->CheckECpm(5, ECpmAdFormat::Banner);
    EXPECT_EQ(reporting->Names(), std::vector<std::string>{"ecpm_exceed_3"}) << "kept after a restart";
}

TEST_F(UserValueTest, AdRevenueInfoAndFormats) {
    // Ad values come in millionths: 1,500,000 becomes 1.5.
    MorrowMediation::Api::AdInfo info(MorrowMediation::Api::AdFormat::Reward, 50026, "unit-1", {1'500'000, "USD"});
    info.NetworkName = "net";
    info.PlacementName = "shop";
    const AdRevenueInfo revenue(info);
    EXPECT_EQ(revenue.Source(), "TradPlus");
    EXPECT_EQ(revenue.RevenueAmount(), 1.5);
    EXPECT_EQ(revenue.RevenueUnit(), "unit-1");
    EXPECT_EQ(revenue.Placement(), "shop");
    info.Platform = 50002;
    info.AdValue.Value = 1'234'567;
    EXPECT_EQ(AdRevenueInfo(info).Source(), "applovin_max_sdk");
    // 1,234,567 fits a float exactly, but the product is rounded to single precision before it is
    // widened, so a comparison with the double 1.234567 would fail.
    EXPECT_EQ(AdRevenueInfo(info).RevenueAmount(), static_cast<double>(1234567.0f * 0.000001f)) << "single precision";
    EXPECT_THROW(ToECpmAdFormat(MorrowMediation::Api::AdFormat::UnKnown), std::out_of_range);
}

TEST_F(UserValueTest, TheReporterCountsAdsAndPurchasesInTheirStores) {
    Setting::UserValueEventSetting::LoadSettings()->LogLevel = Foundation::GameServices::LogLevel::All;
    auto reporter = std::make_unique<UserValueEventReporter>(reporting);
    const std::string rules = R"([{"event_name":"x","value_threshold":100}])";
    // The threshold of 100 stays out of reach, so the totals can be read without a firing
    // resetting them.
    for (UserValueStore* store : {&reporter->AdStore(), &reporter->PurchaseStore(), &reporter->MixStore()}) {
        store->ReplaceConditions(rules);
        store->Bind();
    }
    MorrowMediation::Api::AdInfo ad(MorrowMediation::Api::AdFormat::Interstitial, 50002, "unit", {1'500'000, "USD"});
    ad.NetworkId = 50002;
    reporter->HandleAdRevenuePaid(ad);
    reporter->HandlePurchaseRevenuePaid({"4.99", "EUR"});
    EXPECT_EQ(reporter->AdStore().Records().RevenueInfos.at(0).TotalRevenue, 1.5);
    EXPECT_EQ(reporter->PurchaseStore().Records().RevenueInfos.at(0).TotalRevenue, 4.99);
    // The mixed store adds 1.5 USD and 4.99 EUR as they are, with no conversion.
    EXPECT_DOUBLE_EQ(reporter->MixStore().Records().RevenueInfos.at(0).TotalRevenue, 6.49);
    EXPECT_TRUE(ConsoleHas("Revenue : Mediation :Interstitial : 1.5"));
    EXPECT_TRUE(ConsoleHas("Revenue : Purchasing : EUR : 4.99"));

    // Rejected input leaves the totals alone: an unknown format throws, while a negative amount
    // and a price that is no number are only logged.
    ad.AdFormat = MorrowMediation::Api::AdFormat::UnKnown;
    EXPECT_THROW(reporter->HandleAdRevenuePaid(ad), std::out_of_range);
    ad.AdFormat = MorrowMediation::Api::AdFormat::Banner;
    ad.AdValue.Value = -5;
    reporter->HandleAdRevenuePaid(ad);
    EXPECT_EQ(reporter->AdStore().Records().RevenueInfos.at(0).TotalRevenue, 1.5);
    EXPECT_TRUE(ConsoleHas("RevenueWarn : -4.9999999999999996E-06")) << "the amount as a double: -5 x 0.000001";
    reporter->HandlePurchaseRevenuePaid({"free", "EUR"});
    EXPECT_EQ(reporter->PurchaseStore().Records().RevenueInfos.at(0).TotalRevenue, 4.99);
    EXPECT_TRUE(ConsoleHas("the amount \"free\" is no number"));
    // The reporter is a local that ReleaseStores does not cover, so queued work is run here while
    // its stores still exist.
    background_.RunAll();
    reporter.reset();
}

}  // namespace
