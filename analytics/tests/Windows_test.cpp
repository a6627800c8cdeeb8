/*
 * Tests the time windows that decide whether an event may still be sent, counted from its first
 * sending, the first open, the install or the last update. Each test fills the list of windows,
 * restarts so that the settings are built from it, and probes event names through a temporary
 * listener. Moving the clock then shows which events are held back.
 */
#include "AnalyticsFixture.h"
#include "Sorvex/Analysis/Module/PeriodCondition.h"

namespace AnalyticsTests {
namespace {

namespace S = Sorvex::Analysis::Setting;

class WindowsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // Reads the entries member when the settings are built, not now. A test therefore fills
        // entries and calls Restart before StartModule.
        configure = [this](S::AnalysisSetting& settings) { settings.PeriodicReportConfiguration = entries; };
        AnalyticsTest::SetUp();
    }
    // Sends the event and tells whether it got through (the listeners hear every event handed out).
    bool Sent(const std::string& name) {
        bool heard = false;
        auto token = module().AddOnSendEvent([&](Sorvex::Analysis::IAnalysis*, const Sorvex::Analysis::EventInfoPtr& info) {
            // Keeps an earlier hit, so another event heard during the same send cannot clear it.
            heard = heard || info->EventName == name;
        });
        module().SendEvent(name, false, {});
        // The listener refers to the local variable above and must be gone before this method
        // returns.
        module().RemoveOnSendEvent(token);
        return heard;
    }

    std::vector<S::ConfigKeyValue> entries;
};

TEST_F(WindowsTest, FirstSendTimeWindowHoldsAcrossRuns) {
    entries = {{"e", S::TickType::FirstSendTime, 24}};
    Restart();
    StartModule();
    EXPECT_TRUE(Sent("e"));  // opens the window
    AdvanceHours(24);
    EXPECT_TRUE(Sent("e"));  // the window's end still passes
    Restart(24.01);  // the next run, just after the window
    StartModule();
    EXPECT_FALSE(Sent("e"));
    EXPECT_TRUE(Sent("other"));
    Restart(100);
    StartModule();
    EXPECT_FALSE(Sent("e"));
}

TEST_F(WindowsTest, EntriesThatNeverFilterAndTheLaterDuplicateWins) {
    // After two hours, a one-hour window from the first open would be over, so the cases that pass
    // show their entry was ignored or replaced. Zero, negative and blank-named entries do not
    // filter, and for "dup" the 1000 hours win over the 1. The largest 64-bit count of hours must
    // still act as a window that is open, although it would overflow if converted to milliseconds.
    entries = {{"zero", S::TickType::FirstOpenTime, 0},
               {"negative", S::TickType::FirstOpenTime, -5},
               {"  ", S::TickType::FirstOpenTime, 1},
               {"dup", S::TickType::FirstOpenTime, 1},
               {"dup", S::TickType::FirstOpenTime, 1000},
               {"installed", S::TickType::FirstInstallTime, 1},
               {"updated", S::TickType::LastUpdateTime, 24 * 365 * 100},
               {"huge", S::TickType::FirstOpenTime, INT64_MAX}};
    Restart();
    StartModule();
    AdvanceHours(2);
    EXPECT_TRUE(Sent("zero"));
    EXPECT_TRUE(Sent("negative"));
    EXPECT_TRUE(Sent("  "));
    EXPECT_TRUE(Sent("dup"));         // 1000 hours, not 1
    EXPECT_FALSE(Sent("installed"));  // the phone's install time lies years back
    EXPECT_TRUE(Sent("updated"));
    EXPECT_TRUE(Sent("huge"));
    // Called directly, Test answers false for zero hours, although SendEvent let the event "zero"
    // through.
    EXPECT_EQ(Sorvex::Analysis::Module::PeriodCondition::Test({"x", S::TickType::FirstOpenTime, 0}), false);
    // The value 9 is no known tick type and must raise an exception instead of being taken for a
    // window.
    EXPECT_THROW(Sorvex::Analysis::Module::PeriodCondition::Test({"x", static_cast<S::TickType>(9), 1}),
                 std::out_of_range);
}

}  // namespace
}  // namespace AnalyticsTests
