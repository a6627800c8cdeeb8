/*
 * Checks that reports which set off further reports come to an end when the stores are wired to
 * the real analysis module. An event sent through the module reaches a listener, the listener
 * feeds the store, and the store reports through ModuleReporting into the same module. Results are
 * read from the Firebase event names and from the console's error lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../tests/AnalyticsFixture.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventStore.h"
#include "Sorvex/Analysis/UserValue/UserValueStore.h"

namespace {

namespace A = Sorvex::Analysis;
using Sorvex::Extension::CoreEvent::CoreEventStore;
using Sorvex::Extension::UserValueEvent::UserValueStore;

// Reports through the real analysis package, whose listeners feed the stores again.
class ModuleReporting final : public Sorvex::Extension::IValueReporting {
public:
    // Keeps only a reference, so the analysis module must outlive this object and the stores that
    // hold it.
    explicit ModuleReporting(A::IAnalysis& analysis) : analysis_(analysis) {}
    void SendEvent(std::string eventName, std::vector<A::EventParameter> parameters) override {
        A::AnalysisExtension::SendEvent(analysis_, std::move(eventName), std::move(parameters));
    }
    void TrackEvent(std::string, std::string) override {}
    void TrackRevenue(std::string, std::string, double, std::string) override {}

private:
    A::IAnalysis& analysis_;
};

class RecursionTest : public AnalyticsTests::AnalyticsTest {
protected:
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& event : FirebaseEventNames()) count += event == name;
        return count;
    }
    int ErrorLines() const {
        int count = 0;
        // Matches the module's message that sends nested inside listeners went beyond 8 in a row.
        for (const auto& line : engine_->Console().Lines()) count += line.text.find("监听器中连续嵌套发送超过 8") != std::string::npos;
        return count;
    }
    void TearDown() override {
        // The stores go first, because their reporter refers to the module that the base fixture
        // takes down.
        store_.reset();
        values_.reset();
        AnalyticsTest::TearDown();
    }
    std::unique_ptr<CoreEventStore> store_;
    std::unique_ptr<UserValueStore> values_;
};

TEST_F(RecursionTest, RulesThatSetThemselvesOffAreCutWithOneErrorLine) {
    struct Row {
        const char* rules;
        const char* first;
        const char* counted;
    };
    // The first rule reports the very event it counts; the other two trigger each other. Nine
    // sends alternating P, Q, P and so on contain four Qs, while nine Ls count in full, which is
    // why the limits below are 4 and 9.
    const Row rows[] = {
        {R"([{"event_name":"L","event_group":[{"event_name":"L","send_threshold":1}]}])", "L", "L"},
        {R"([{"event_name":"P","event_group":[{"event_name":"Q","send_threshold":1}]},
             {"event_name":"Q","event_group":[{"event_name":"P","send_threshold":1}]}])", "P", "Q"},
    };
    auto& module = StartModule();
    auto logger = Foundation::GameServices::LogUtils::Provide("CoreEventExtension", Foundation::GameServices::LogLevel::All);
    auto reporting = std::make_shared<ModuleReporting>(module);
    // Added once for both rows, so it looks up the current store on each event and does nothing
    // between rows, when store_ is null.
    module.AddOnSendEvent([this](A::IAnalysis*, const A::EventInfoPtr& info) {
        if (store_) store_->Process(info->EventName);
    });
    int errorsBefore = 0;
    for (const Row& row : rows) {
        // Each row has its own files, so the second starts without the first one's records.
        store_ = std::make_unique<CoreEventStore>(std::string("rec_") + row.first, std::string("cond_") + row.first, logger, reporting);
        store_->ReplaceConditions(row.rules);
        store_->Merge();
        A::AnalysisExtension::SendEvent(module, row.first, {});
        Pump(2);
        EXPECT_EQ(ErrorLines(), errorsBefore + 1) << row.rules;
        // Console lines add up over the rows, so each row is measured against the total before it.
        errorsBefore = ErrorLines();
        const int sent = Count(row.counted);
        EXPECT_GE(sent, 4) << row.rules;
        EXPECT_LE(sent, 9) << "the chain ends at the module's bound: " << row.rules;
        store_.reset();
    }
}

TEST_F(RecursionTest, AnActivationThatReportsTheActivatingEventEnds) {
    auto& module = StartModule();
    auto logger = Foundation::GameServices::LogUtils::Provide("UserValueEventReporter", Foundation::GameServices::LogLevel::All);
    auto reporting = std::make_shared<ModuleReporting>(module);
    values_ = std::make_unique<UserValueStore>("rec", "cond", logger, reporting);
    values_->ReplaceConditions(R"([{"event_name":"A","value_threshold":1,"activate_event_name":"A"},
                                   {"event_name":"B","value_threshold":1,"activate_event_name":"A"}])");
    values_->Bind();
    module.AddOnSendEvent([this](A::IAnalysis*, const A::EventInfoPtr& info) {
        if (values_) values_->Activate(info->EventName);
    });
    // Each call takes both rules to their threshold of 1, but the reports are held until A is
    // seen, leaving two for A and two for B.
    values_->AddRevenue(1, -1);
    values_->AddRevenue(1, -1);
    EXPECT_EQ(Count("A"), 0);
    // Releasing a held A sends A again and re-enters Activate, so a held report must not be
    // released twice. One A from the game plus two held gives 3, without reaching the nesting
    // limit.
    A::AnalysisExtension::SendEvent(module, "A", {});
    Pump(2);
    EXPECT_EQ(Count("A"), 3) << "the game's A and the two held reports";
    EXPECT_EQ(Count("B"), 2);
    EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
