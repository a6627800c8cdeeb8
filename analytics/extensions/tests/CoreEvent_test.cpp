/*
 * Drives CoreEventStore through launches, counted events and clock moves, and checks the reports
 * that reach the recording reporter. A test usually calls Launch with JSON rules, feeds event
 * names through Send, and then reads the reports, the console and the store's records. State
 * crosses a restart only through the two storage files, so launching again shows what was
 * persisted. The remaining tests cover the date text, the minute timers and the ToString forms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/HideFlags.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventStore.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventTimer.h"
#include "Sorvex/Analysis/UserValue/UserValueEventTimer.h"
#include "Sorvex/Analysis/UserValue/RecordTime.h"
#include "Support/File.h"
#include "ValueFixture.h"

using Sorvex::Extension::CoreEvent::CoreEventStore;
using Sorvex::Extension::RecordTime;
using ValueTests::ValueTest;

namespace {

class CoreEventTest : public ValueTest {
protected:
    // A launch: the store over the two files, the rules (if any) fetched, merged.
    CoreEventStore& Launch(const std::string& rules = {}) {
        // The file names stay the same, so a later launch finds the records and rules an earlier
        // one stored. Each call replaces store_, so a reference taken from Records() before it
        // must not be used afterwards.
        store_ = std::make_unique<CoreEventStore>("CoreEventRecord", "CoreEventConditions", logger, reporting);
        // Rules go in before Merge, which pairs them with the stored records; a record without a
        // matching rule ends up with no condition.
        store_->ReplaceConditions(rules);
        store_->Merge();
        return *store_;
    }
    void Send(const std::string& name, int times = 1) {
        // Needs a Launch first, since store_ is null until then.
        for (int i = 0; i < times; ++i) store_->Process(name);
    }
    void ReleaseStores() override { store_.reset(); }
    // Flattens each report to its name and parameters, so one string such as L{M=3} checks both.
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> out;
        for (const auto& event : reporting->events) out.push_back(event.name + "{" + event.Text() + "}");
        return out;
    }

    std::unique_ptr<CoreEventStore> store_;
};

using Texts = std::vector<std::string>;

// With a threshold of 3, two sends of M stay silent and the third reports M=3. The count then
// restarts, so it takes three more sends, not one, to get the second report.
TEST_F(CoreEventTest, AThresholdSendsTheCountsAndCountsAgainFromZero) {
    Launch(R"([{"event_name":"L","adjust_key":"tok","event_group":[{"event_name":"M","send_threshold":3}]}])");
    Send("M", 2);
    EXPECT_TRUE(reporting->events.empty());
    Send("M");
    EXPECT_EQ(EventTexts(), Texts{"L{M=3}"});
    ASSERT_EQ(reporting->tracks.size(), 1u);
    EXPECT_EQ(reporting->tracks[0], std::make_pair(std::string("tok"), std::string("L")));
    EXPECT_TRUE(ConsoleHas("[L] Ac"));
    const auto& record = store_->Records().CoreEventInfos.at(0);
    EXPECT_TRUE(record.IsAced);
    EXPECT_EQ(record.CoreDict.Count(), 0u) << "cleared at the fulfilment";
    Send("M", 3);
    EXPECT_EQ(EventTexts(), (Texts{"L{M=3}", "L{M=3}"}));
    // A name no rule cares for writes nothing.
    background_.RunAll();
    // The saves caused by the earlier sends have been run by now, so a pending save here could
    // only come from this call.
    EXPECT_FALSE(store_->Process("other"));
    EXPECT_FALSE(store_->RecordStorage().SavePending());
}

// A group is fulfilled only when every member has reached its own threshold. A passes 2 early but
// waits for B, and is reported with its full count of 4.
TEST_F(CoreEventTest, SingleEventsAndGroupsOfTwo) {
    Launch(R"([{"event_name":"once","single_event":true,"event_group":[{"event_name":"M","send_threshold":1}]},
               {"event_name":"both","event_group":[{"event_name":"A","send_threshold":2},{"event_name":"B","send_threshold":1}]}])");
    Send("M", 3);
    EXPECT_EQ(EventTexts(), Texts{"once{M=1}"});
    // The first of the three sends fulfils the single event; the other two are each refused with
    // this line.
    EXPECT_EQ(ConsoleCount("[once] Is SingleEvent And IsAced"), 2);
    Send("A", 4);
    Send("B");
    EXPECT_EQ(EventTexts(), (Texts{"once{M=1}", "both{A=4,B=1}"})) << "the first member's count kept growing";
}

// Hours run from the stored start time. The rule "late" refuses M at 0 h and accepts it at 1.5 h,
// while "limit" counts N only below 3 h.
TEST_F(CoreEventTest, CountingAndReportWindows) {
    Launch(R"([{"event_name":"late","event_begin":1,"event_end":2,"event_group":[{"event_name":"M","send_threshold":1}]},
               {"event_name":"limit","time_limit":3,"event_group":[{"event_name":"N","send_threshold":2}]}])");
    Send("M");
    EXPECT_TRUE(ConsoleHas("[late] Not In ValueRange [1, 2] <- [0]"));
    AdvanceHours(1.5);
    Send("M");
    Send("N");
    AdvanceHours(1.5);  // h = 3 = time_limit: no longer counted
    Send("N");
    EXPECT_TRUE(ConsoleHas("[limit] TimeLimit [3]"));
    EXPECT_EQ(EventTexts(), Texts{"late{M=1}"});
    // Back at 2.75 h counting resumes. The N from 1.5 h is still held and the one refused at 3 h
    // was not added, so this send makes exactly 2.
    AdvanceHours(-0.25);
    Send("N");
    EXPECT_EQ(EventTexts(), (Texts{"late{M=1}", "limit{N=2}"}));
}

// The rule counts from the start but may report only from 24 h on, so each fulfilment is stored as
// a snapshot until EveryMinute finds the window open. The adjust_key is set so that the missing
// track call means something.
TEST_F(CoreEventTest, DeferredReportsGoOutOnTheFirstMinuteInsideTheWindowWithoutTracking) {
    Launch(R"([{"event_name":"day2","adjust_key":"tok","time_limit_begin":24,"event_group":[{"event_name":"M","send_threshold":1}]}])");
    Send("M", 51);
    EXPECT_TRUE(reporting->events.empty());
    EXPECT_TRUE(ConsoleHas("[day2] Not In ReportRange [24, -1] <- [0]"));
    EXPECT_EQ(store_->Records().CoreEventInfos.at(0).CoreEventGroupStorage.size(), 50u) << "the 51st is dropped";
    EXPECT_FALSE(store_->EveryMinute());

    // The start time survives the restart, so this launch stands at 23.5 h, and one more hour
    // gives 24.5 h, just inside the window.
    Restart(23.5);
    Launch();
    EXPECT_FALSE(store_->EveryMinute()) << "still outside the report window";
    AdvanceHours(1);
    EXPECT_TRUE(store_->EveryMinute());
    ASSERT_EQ(reporting->events.size(), 50u);
    EXPECT_EQ(EventTexts().front(), "day2{M=1}");
    EXPECT_TRUE(reporting->tracks.empty()) << "deferred reports are not tracked";
    EXPECT_TRUE(store_->Records().CoreEventInfos.at(0).CoreEventGroupStorage.empty());
    EXPECT_FALSE(store_->EveryMinute());
}

// The rate sets how many times one fulfilment is sent: 0 sends nothing yet still marks and clears
// the record, 3 sends three, and 2.5 sends two or three.
TEST_F(CoreEventTest, MultiShotRates) {
    Launch(R"([{"event_name":"none","multi_shots_rate":0,"event_group":[{"event_name":"Z","send_threshold":1}]},
               {"event_name":"three","multi_shots_rate":3,"event_group":[{"event_name":"T","send_threshold":1}]},
               {"event_name":"half","multi_shots_rate":2.5,"event_group":[{"event_name":"H","send_threshold":1}]}])");
    Send("Z");
    EXPECT_TRUE(reporting->events.empty());
    EXPECT_TRUE(store_->Records().CoreEventInfos.at(0).IsAced);
    EXPECT_EQ(store_->Records().CoreEventInfos.at(0).CoreDict.Count(), 0u);
    Send("T");
    EXPECT_EQ(reporting->events.size(), 3u);
    reporting->events.clear();
    int twos = 0, threes = 0;
    for (int i = 0; i < 400; ++i) {
        const std::size_t before = reporting->events.size();
        Send("H");
        const std::size_t shots = reporting->events.size() - before;
        twos += shots == 2;
        threes += shots == 3;
    }
    EXPECT_EQ(twos + threes, 400);
    // At an even chance, 400 rounds give about 200 threes with a standard deviation of 10, so
    // these limits lie six deviations out and a chance failure is very unlikely.
    EXPECT_GT(threes, 140);
    EXPECT_LT(threes, 260);
}

TEST_F(CoreEventTest, EventsBeforeTheMergeAreNotLostAndCountsSurviveALaunch) {
    Launch(R"([{"event_key":"","event_name":"L","event_group":[{"event_name":"M","send_threshold":3}]}])");
    EXPECT_EQ(store_->Records().CoreEventInfos.at(0).eventKey, "L") << "an empty key is the event name";
    Send("M", 2);
    // Two counts are stored before the restart, so a single M afterwards reaches 3. The start time
    // must also stay at the first launch instead of moving an hour on.
    Restart(1);
    Launch();  // the fetch failed: yesterday's rules
    Send("M");
    EXPECT_EQ(EventTexts(), Texts{"L{M=3}"});
    EXPECT_EQ(RecordTime::Format(store_->Records().StartDateTime), "01/01/2024 00:00:00");
}

TEST_F(CoreEventTest, DuplicateKeysRemovedRulesAndUnreadableRules) {
    const std::string twice = R"([{"event_key":"k","event_name":"first","event_group":[{"event_name":"A","send_threshold":1}]},
                                  {"event_key":"k","event_name":"second","event_group":[{"event_name":"B","send_threshold":1}]}])";
    Launch(twice);
    ASSERT_EQ(store_->Records().CoreEventInfos.size(), 2u) << "a record each at the first merge";
    Send("A");
    Send("B");
    EXPECT_EQ(reporting->Names(), (std::vector<std::string>{"first", "second"}));

    Restart();
    Launch(twice);
    // Taken after Launch, because the records belong to the store that Launch has just created.
    const auto& records = store_->Records().CoreEventInfos;
    ASSERT_EQ(records.size(), 2u);
    // With records already stored, both rules match the first record by key "k" and the second
    // rule overwrites the first. Nothing is left for the other record, which stays without a
    // condition.
    EXPECT_EQ(records[0].condition->event_name, "second") << "the later rule wins the first record";
    EXPECT_FALSE(records[1].condition.has_value());

    Restart();
    Launch("[{not json");
    EXPECT_EQ(store_->Conditions().DataList.size(), 2u) << "an unreadable value keeps the stored rules";
    Launch(R"([{"event_name":"other","event_group":[{"event_name":"A","send_threshold":1}]}])");
    // Drops the reports of the earlier launches, so that only this send is judged. The old records
    // still exist but have no rule, so they log a line and report nothing.
    reporting->events.clear();
    Send("A");
    EXPECT_EQ(reporting->Names(), std::vector<std::string>{"other"});
    EXPECT_TRUE(ConsoleHas("[second] CoreEventCondition is null"));
}

TEST_F(CoreEventTest, AStartTimeThatDoesNotReadCountsFromNowWithAnError) {
    Launch(R"([{"event_name":"L","event_group":[{"event_name":"M","send_threshold":1}]}])");
    Send("M");
    // Writes the record file now, so the edit below works on the finished text and no queued save
    // replaces it.
    background_.RunAll();
    const auto path = Engine::Application::persistentDataPath() / "CoreEventRecord";
    std::string text = Support::File::ReadAll(path);
    EXPECT_NE(text.find(R"("StartDateTimeString":"01/01/2024 00:00:00")"), std::string::npos) << text;
    text.replace(text.find("01/01/2024"), 10, "2024-13-45");
    Support::File::WriteAtomic(path, text);
    // Five hours pass, so a start time that had been kept would read about 5; a value near 0 shows
    // it was set anew. The tolerance of 0.01 h is 36 seconds.
    Restart(5);
    Launch();
    EXPECT_TRUE(ConsoleHas("StartDateTimeString cannot be read"));
    EXPECT_NEAR(RecordTime::HoursSince(store_->Records().StartDateTime), 0, 0.01);
}

TEST(RecordTimeTest, InvariantTextForms) {
    // The value counts 100 ns ticks from the Unix epoch: 10,000,000 make a second and
    // 36,000,000,000 an hour. Thirteen hours plus 65 seconds therefore read 13:01:05.
    EXPECT_EQ(RecordTime::Format(17040672000000000LL + 36'000'000'000LL * 13 + 10'000'000LL * 65), "01/01/2024 13:01:05");
    EXPECT_EQ(RecordTime::Parse("01/01/2024 13:01:05"), 17040672000000000LL + 36'000'000'000LL * 13 + 10'000'000LL * 65);
    EXPECT_EQ(RecordTime::Parse("1/1/2024 1:01:05 PM"), RecordTime::Parse("01/01/2024 13:01:05"));
    EXPECT_EQ(RecordTime::Parse("1/1/2024"), 17040672000000000LL);
    // Covers year-first order, month 13, a day February lacks, hour 24 and a two-digit year; each
    // must give no value, not a corrected date.
    for (const char* bad : {"", "2024-01-01 00:00:00", "13/01/2024 00:00:00", "02/30/2024", "01/01/2024 24:00:00", "01/01/24"})
        EXPECT_FALSE(RecordTime::Parse(bad).has_value()) << bad;
}

}  // namespace

namespace {

TEST_F(CoreEventTest, TimersTickEverySixtySecondsFromTheirCreationOnHiddenObjects) {
    using Sorvex::Extension::MinuteTimer;
    Sorvex::Extension::CoreEvent::CoreEventTimer& core = Sorvex::Extension::CoreEvent::CoreEventTimer::Instance();
    EXPECT_EQ(&core, &Sorvex::Extension::CoreEvent::CoreEventTimer::Instance()) << "made once";
    EXPECT_EQ(core.gameObject()->name(), "UserValueEventUtil");
    EXPECT_EQ(core.gameObject()->hideFlags(), Engine::HideFlags::HideAndDontSave);
    int coreTicks = 0, valueTicks = 0;
    core.EveryMinuteEvent.Subscribe([&](MinuteTimer* sender) {
        EXPECT_EQ(sender, &core);
        ++coreTicks;
    });
    // The second timer is created after these 30 steps. At second 61 the core timer has ticked
    // once while the other is at 31; at 121 and 91 they stand at two ticks and one.
    for (int second = 0; second < 30; ++second) engine_->Step(1.0);
    Sorvex::Extension::UserValueEvent::UserValueEventTimer::Instance().EveryMinuteEvent.Subscribe(
        [&](MinuteTimer*) { ++valueTicks; });
    for (int second = 0; second < 31; ++second) engine_->Step(1.0);
    EXPECT_EQ(coreTicks, 1);
    EXPECT_EQ(valueTicks, 0) << "its own minute started 30 s later";
    for (int second = 0; second < 60; ++second) engine_->Step(1.0);
    EXPECT_EQ(coreTicks, 2);
    EXPECT_EQ(valueTicks, 1);
}

}  // namespace

#include "Sorvex/Analysis/CoreEvent/CoreEventSetting.h"
#include "Sorvex/Analysis/UserValue/UserValueRecord.h"

namespace {

TEST(ExtensionTextForms, AsTheLogsShowThem) {
    namespace CE = Sorvex::Extension::CoreEvent;
    namespace UV = Sorvex::Extension::UserValueEvent;
    CE::CoreEventCondition rule;
    rule.event_key = "k";
    rule.event_name = "L";
    // 2.5 has an exact binary form, so the expected text holds no rounding digits.
    rule.multi_shots_rate = 2.5f;
    rule.event_group = {{"M", 3}, {"N", 1}};
    EXPECT_EQ(rule.ToString(),
              "{event_key:k, event_name:L, multi_shots_rate:2.5, time_limit:-1, single_event:False, "
              "event_group:{{event_name:M, send_threshold:3}, {event_name:N, send_threshold:1}} }");
    CE::CoreEventRecord record;
    record.eventKey = "k";
    record.EventName = "L";
    record.condition = rule;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the rule's text open.
    EXPECT_EQ(record.ToString().rfind("{EventKey:k, EventName:L, CoreEventCondition:{event_key:k", 0), 0u);
    const CE::Setting::CoreEventSetting setting;
    EXPECT_EQ(setting.ToString(), setting.PackageModuleSettings::ToString() +
                                      "\n RemoteConfigKey: core_event_config\n CoreEventRecordStoragePath: CoreEventRecord"
                                      "\n CoreEventConditionsStoragePath: CoreEventConditions");

    UV::UserValueCondition condition;
    condition.event_name = "uv";
    condition.value_threshold = 0.5;
    condition.activate_event_name = "A";
    EXPECT_EQ(condition.ToString(),
              "value_threshold: 0.5, multi_shots_rate: 1, event_name: uv, time_limit: -1, single_event:False, "
              "activate_event_name: A");
    UV::UserValueRecord value;
    value.EventName = "uv";
    value.TotalRevenue = 0.25;
    EXPECT_EQ(value.ToString(), "{EventName:uv, TotalRevenue:0.25}");
}

}  // namespace
