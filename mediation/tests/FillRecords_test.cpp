/*
 * Drives the fill record store and the recorder on top of it through a real database file in the
 * test's temporary folder. Nothing runs by itself here: database work waits on the manual
 * executor, so a helper alternates background work with engine frames until a task completes.
 * Tests start the engine first, then initialize the store, then insert and query. They cover
 * ranking by price, work queued before initialization, reopening the file and a database that
 * cannot be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MediationTestKit.h"
#include "MorrowMediation/Config/AdFillRecordStore.h"
#include "MorrowMediation/Config/DynamicBidRateConfig.h"
#include "MorrowMediation/Config/FillRecordRecorder.h"
#include "MorrowMediation/Core/CollectionUtils.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Config;
using MorrowMediation::Api::AdFormat;
using MorrowMediation::Api::Platform;

class FillRecordsTest : public MediationTest {
protected:
    // Runs background work and frames until the task has completed.
    template <class T>
    T Await(Tasks::Task<T> task) {
        // A task may hop between background work and the main thread, so each round runs both. The
        // cap of 200 rounds turns a task that never finishes into a test failure instead of a
        // hang.
        for (int i = 0; i < 200 && !task.IsCompleted(); ++i) {
            background_.RunAll();
            Step();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // The engine must be started before the store is touched, since Start sets the data folder and
    // the executor. EXPECT is used for the state because gtest's ASSERT macros only work in
    // functions returning void.
    AdFillRecordStore& ReadyStore() {
        Start();
        AdFillRecordStore& store = AdFillRecordStore::Instance();
        store.Initialize();
        for (int i = 0; i < 50 && !store.IsReady(); ++i) {
            background_.RunAll();
            Step();
        }
        EXPECT_EQ(store.State(), FillRecordStoreState::InitializeSuccessful);
        return store;
    }

    // Timestamps are identical in each record, so recency in these tests can come only from
    // insertion order. The fixed texts reappear in the ToString expectation.
    static AdFillRecord Fill(AdFormat format, double value, Platform platform = Platform::Admob) {
        AdFillRecord record;
        record.key = "K";
        record.style = static_cast<std::int32_t>(format);
        record.placement_id = "p";
        record.platform = static_cast<std::int32_t>(platform);
        record.unit_id = "u";
        record.value = value;
        record.timestamp = 1700000000000;
        return record;
    }

    void Insert(AdFillRecordStore& store, const std::vector<double>& values, AdFormat format,
                Platform platform = Platform::Admob) {
        std::vector<AdFillRecord> records;
        for (double value : values) records.push_back(Fill(format, value, platform));
        EXPECT_EQ(Await(store.InsertAllAsync(records)), static_cast<int>(values.size()));
    }
};

// The floor is the highest recent value of the same format times a configured rate. The Reward
// fill of 8.0 must not raise the Interstitial top of 3.0.
TEST_F(FillRecordsTest, FloorIsTheRecentTopTimesTheRate) {
    AdFillRecordStore& store = ReadyStore();
    FillRecordRecorder& recorder = FillRecordRecorder::Instance();
    // An empty but working store answers 0, which differs from the -1 of a failed one.
    EXPECT_DOUBLE_EQ(Await(store.TopValueAsync(AdFormat::Interstitial, 20)), 0);
    EXPECT_DOUBLE_EQ(Await(recorder.GetFloorValue(AdFormat::Interstitial)), 0);

    Insert(store, {1.0, 3.0, 2.0}, AdFormat::Interstitial);
    Insert(store, {8.0}, AdFormat::Reward);
    struct Row {
        std::optional<std::string> rate;
        double floor;
    };
    // With a top of 3.0, the rate 0.5 gives 1.5. A missing, non-numeric, zero or negative rate
    // falls back to 0.9, giving 2.7. Surrounding spaces are accepted and rates above 1 are not
    // capped, so " 2 " gives 6.0.
    const Row rows[] = {{"0.5", 1.5}, {std::nullopt, 2.7}, {"abc", 2.7}, {"0", 2.7}, {"-1", 2.7}, {" 2 ", 6.0}};
    for (const Row& row : rows) {
        DynamicBidRateConfig::SetReader([&row](std::string_view key) -> std::optional<std::string> {
            if (key != DynamicBidRateConfig::InterstitialKey) return std::nullopt;
            return row.rate;
        });
        EXPECT_DOUBLE_EQ(Await(recorder.GetFloorValue(AdFormat::Interstitial)), row.floor) << row.rate.value_or("none");
    }
    // A format without a rate key keeps the top value.
    Insert(store, {4.0}, AdFormat::UnKnown);
    EXPECT_DOUBLE_EQ(Await(recorder.GetFloorValue(AdFormat::UnKnown)), 4.0);
}

// The 9.0 goes in first, followed by twenty values from 1.0 to 2.9. A limit of 20 leaves it out
// and answers 2.9, while 21 reaches back to it.
TEST_F(FillRecordsTest, OnlyTheLastTwentyFillsCount) {
    AdFillRecordStore& store = ReadyStore();
    std::vector<double> values{9.0};
    for (int i = 0; i < 20; ++i) values.push_back(1.0 + i * 0.1);
    Insert(store, values, AdFormat::Banner);
    EXPECT_DOUBLE_EQ(Await(store.TopValueAsync(AdFormat::Banner, 20)), 1.0 + 19 * 0.1);
    EXPECT_DOUBLE_EQ(Await(store.TopValueAsync(AdFormat::Banner, 21)), 9.0);
}

TEST_F(FillRecordsTest, ListRecentGivesTheNewestOfTheNetworkByPrice) {
    AdFillRecordStore& store = ReadyStore();
    Insert(store, {5.0, 1.0, 2.0, 4.0, 3.0}, AdFormat::Reward, Platform::Applovin);
    Insert(store, {99.0}, AdFormat::Reward, Platform::Admob);
    // The newest three AppLovin fills are 2.0, 4.0 and 3.0, then sorted by price, so the older 5.0
    // is absent. The network filter has to apply before the limit: otherwise the later AdMob 99.0
    // would take one of the three places.
    const std::vector<AdFillRecord> recent = Await(store.ListRecentAsync(AdFormat::Reward, 3, Platform::Applovin));
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_DOUBLE_EQ(recent[0].Value(), 4.0);
    EXPECT_DOUBLE_EQ(recent[1].Value(), 3.0);
    EXPECT_DOUBLE_EQ(recent[2].Value(), 2.0);
    // Ids count from 1 in insertion order, and 4.0 was inserted fourth.
    EXPECT_EQ(recent[0].Id(), 4);
    EXPECT_EQ(recent[0].Platform(), Platform::Applovin);
    EXPECT_EQ(recent[0].ToString(),
              "Id: 4, Key: K, AdFormat: Reward, PlacementId: p, Platform: Applovin, UnitId: u, Value: 4, "
              "Timestamp: 1700000000000");
}

TEST_F(FillRecordsTest, OperationsBeforeInitializeWaitAndRowsSurviveAReopen) {
    Start();
    AdFillRecordStore& store = AdFillRecordStore::Instance();
    Tasks::Task<int> early = store.InsertAsync(Fill(AdFormat::Banner, 1.25));
    // Pumping work and frames here shows that the insert is really held back by the missing
    // initialization, not merely unscheduled.
    background_.RunAll();
    Step(3);
    EXPECT_FALSE(early.IsCompleted());
    store.Initialize();
    EXPECT_EQ(Await(std::move(early)), 1);
    FillRecordRecorder::Instance().RecordFill(Fill(AdFormat::Banner, 2.5));
    FillRecordRecorder::Instance().RecordFill(std::nullopt);
    // RecordFill gives the test no task to await, so a few rounds let its insert reach the file
    // before the store is dropped.
    for (int i = 0; i < 5; ++i) {
        background_.RunAll();
        Step();
    }

    // A new store over the same file (as at the next launch) reads what the last one wrote.
    AdFillRecordStore::ResetForTests();
    AdFillRecordStore& reopened = AdFillRecordStore::Instance();
    reopened.Initialize();
    EXPECT_DOUBLE_EQ(Await(reopened.TopValueAsync(AdFormat::Banner, 20)), 2.5);
    // Two rows, 1.25 and 2.5: the empty fill was ignored and added none.
    EXPECT_EQ(Await(reopened.ListRecentAsync(AdFormat::Banner, 5, Platform::Admob)).size(), 2u);
    const auto all = Await(MorrowMediation::Core::CollectionUtils::WhenFillStoreReady(
        reopened, "SELECT * FROM AdFillRecord ORDER BY id"));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_DOUBLE_EQ(all[0].Value(), 1.25);
}

TEST_F(FillRecordsTest, AFailedCreationDegradesTheStoreAndReportsOnce) {
    Start();
    // A folder where the database file should be: SQLite cannot open it.
    std::filesystem::create_directories(folder_.path() / "persistent" / AdFillRecordStore::FileName);
    AdFillRecordStore& store = AdFillRecordStore::Instance();
    store.Initialize();
    // The second call must not report the failure again; the single event checked below depends on
    // it.
    store.Initialize();
    Tasks::Task<double> top = store.TopValueAsync(AdFormat::Reward, 20);
    EXPECT_DOUBLE_EQ(Await(std::move(top)), -1);
    EXPECT_EQ(store.State(), FillRecordStoreState::InitializeFailure);
    EXPECT_EQ(Await(store.InsertAsync(Fill(AdFormat::Reward, 1))), -1);
    EXPECT_EQ(Await(store.InsertAllAsync({Fill(AdFormat::Reward, 1)})), -1);
    EXPECT_TRUE(Await(store.ListRecentAsync(AdFormat::Reward, 5, Platform::Applovin)).empty());
    // The failure value passes through without the rate; multiplied by 0.9 it would be -0.9.
    EXPECT_DOUBLE_EQ(Await(FillRecordRecorder::Instance().GetFloorValue(AdFormat::Reward)), -1);

    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, "vantor_err");
    ASSERT_EQ(events_[0].parameters.size(), 1u);
    EXPECT_EQ(events_[0].parameters[0].Key, "err");
    const std::string err = std::get<std::string>(events_[0].parameters[0].Value);
    EXPECT_FALSE(err.empty());
    // The error text is bounded at 99 characters, however long the underlying message is.
    EXPECT_LE(err.size(), 99u);
}

}  // namespace
}  // namespace mediation_test
