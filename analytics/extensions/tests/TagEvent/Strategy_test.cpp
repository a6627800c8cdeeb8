/*
 * Checks how a user moves between strategy groups. Strategies arrive as server text, events fulfil
 * their conditions, and each change of group is reported as a user_grouping_strategy event. The
 * tests read the sequence of groups from those reported events and the present one from
 * UserStrategyGroup. The state lives in the persistent folder, so restarts within a test continue
 * from it, while the list of reported events starts anew.
 */
#include <gtest/gtest.h>

#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"
#include "Sorvex/Extension/Tag/UserStrategyGroup.h"
#include "TagFixture.h"

namespace TagTests {
namespace {

using Sorvex::Extension::Tag::DynamicTagHandler;
using Sorvex::Extension::Tag::UserStrategyGroup;

// Static conditions are events that must have been sent, dynamic ones are labels that must be set.
// A time limit of -1 sets no end.
nlohmann::json Strategy(const std::string& group, const std::string& current, int priority,
                        std::vector<std::string> statics = {}, std::vector<std::string> dynamics = {},
                        int timeLimit = -1) {
    nlohmann::json s = {{"strategy_group", group},
                        {"strategy_current_group", current},
                        {"strategy_priority", priority},
                        {"strategy_time_limit", timeLimit}};
    // An empty condition list leaves its key out altogether, so the parser sees a strategy without
    // that condition.
    if (!statics.empty()) s["strategy_static_condition"] = statics;
    if (!dynamics.empty()) s["strategy_dynamic_condition"] = dynamics;
    return s;
}

nlohmann::json Server(const nlohmann::json& strategies) {
    return {{"user_grouping_strategy", strategies.dump()}};
}

class StrategyTest : public TagTest {
protected:
    void Send(const std::string& name) {
        Sorvex::Core::S::Resolve<Sorvex::Analysis::IAnalysis>()->SendEvent(name, false, {});
        // The frames let the event travel through the pipeline, the check run and a resulting
        // change be reported.
        Pump(3);
    }
    // Lists the groups entered in this run, oldest first; a restart empties it because the journal
    // is new.
    std::vector<std::string> Groups() const {
        std::vector<std::string> out;
        for (const auto& args : FirebaseEvents("user_grouping_strategy")) {
            for (const auto& parameter : args["parameters"]) {
                if (parameter["name"] == "group_name") out.push_back(parameter["value"]);
            }
        }
        return out;
    }
};

TEST_F(StrategyTest, DefaultStateAppliesTheFirstMatchWithItsParameters) {
    StartPackages(Server(nlohmann::json::array({Strategy("A", "NULL", 1), Strategy("B", "NULL", 1)})));
    const auto events = FirebaseEvents("user_grouping_strategy");
    // Both strategies match the default state, yet one check applies one of them, the first in the
    // list.
    ASSERT_EQ(events.size(), 1u);
    const auto& parameters = events[0]["parameters"];
    ASSERT_GE(parameters.size(), 2u);  // the pipeline adds its own after them
    EXPECT_EQ(parameters[0]["name"], "group_name");
    EXPECT_EQ(parameters[0]["value"], "A");
    EXPECT_EQ(parameters[1]["name"], "strategy_priority");
    EXPECT_EQ(parameters[1]["type"], "long");
    EXPECT_EQ(parameters[1]["value"], 1);
    EXPECT_EQ(UserStrategyGroup::CurrentState().group, "A");

    // The next check weighs B against the new state; the group holds across launches.
    Restart();
    StartPackages(Server(nlohmann::json::array({Strategy("A", "NULL", 1), Strategy("B", "NULL", 1)})));
    EXPECT_TRUE(ConsoleHas("当前用户策略分组为: A,优先级： 1."));
    // B names "NULL" as its current group but still takes a user who is in A, so "NULL" is no bar
    // to other groups. Its priority equals the current 1, and equal is enough.
    EXPECT_EQ(Groups(), (std::vector<std::string>{"B"}));
}

// One check applies one strategy; the next waits for a trigger, at the latest the hourly check.
TEST_F(StrategyTest, TheHourlyCheckAppliesTheNext) {
    StartPackages(Server(nlohmann::json::array({Strategy("A", "NULL", 1), Strategy("B", "A", 2)})));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A"}));
    // Half an hour is too short for the next check; the second step of 1800 seconds completes the
    // hour.
    Pump(1, 1800.0);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A"}));
    Pump(1, 1800.0);
    Pump(2);
    EXPECT_EQ(Groups(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(UserStrategyGroup::CurrentState().priority, 2);
}

TEST_F(StrategyTest, PriorityBelowTheCurrentIsRefused) {
    // The priority is all that stands in the way: the same strategy with priority 1 is applied in
    // the tests above.
    StartPackages(Server(nlohmann::json::array({Strategy("A", "NULL", 0)})));
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(ConsoleHas("[A] 用户当前优先级为:1，< 0, 跳出！"));
}

TEST_F(StrategyTest, StaticConditionsAreKeptAcrossRestarts) {
    const auto strategies = nlohmann::json::array({Strategy("S", "NULL", 1, {"E", "F"})});
    StartPackages(Server(strategies));
    // E alone is not enough, as every static condition has to be met. It must be remembered on
    // disk for F to complete the pair in the next run.
    Send("E");
    EXPECT_TRUE(Groups().empty());
    Restart();
    StartPackages(Server(strategies));
    EXPECT_TRUE(Groups().empty());
    Send("F");
    EXPECT_EQ(Groups(), (std::vector<std::string>{"S"}));
}

// Events sent while the strategies are still unknown are held and handled once they are read.
TEST_F(StrategyTest, EventsBeforeTheStrategiesAreHandledLater) {
    StartPackages(Server(nlohmann::json::array({Strategy("P", "NULL", 1, {"early_event"})})), false);
    // Sent before a single frame has run, so the strategies cannot have been read yet.
    Sorvex::Core::S::Resolve<Sorvex::Analysis::IAnalysis>()->SendEvent("early_event", false, {});
    ASSERT_TRUE(PumpUntil([] { return UserStrategyGroup::CurrentState().group == "P"; }));
    EXPECT_TRUE(ConsoleHas("early_event In Pending"));
    EXPECT_EQ(Groups(), (std::vector<std::string>{"P"}));
}

TEST_F(StrategyTest, DynamicLabelTriggersACheckAndIsClearedByTheChange) {
    StartPackages(Server(nlohmann::json::array({Strategy("D", "NULL", 1, {}, {"level_up"})})));
    EXPECT_TRUE(Groups().empty());
    Send("level_up");
    EXPECT_EQ(Groups(), (std::vector<std::string>{"D"}));
    // The label is used up by the change; the event has to come again before it can serve another
    // strategy.
    EXPECT_FALSE(DynamicTagHandler::HasLabel("level_up"));
}

TEST_F(StrategyTest, TimeLimitEndsTheStrategy) {
    StartPackages(Server(nlohmann::json::array({Strategy("T", "NULL", 1, {"E"}, {}, 720)})));
    // One hour past the limit of 720. The condition E is then met, so the refusal comes from the
    // time alone.
    engine_->AdvanceWallClock(721 * kHourTicks);
    Send("E");
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(ConsoleHas("[T] 超出 720小时, 跳出！"));
}

// Two strategies leading to each other's groups through their own event: bounded, with one Error line.
TEST_F(StrategyTest, AStrategyLoopEndsBounded) {
    const std::string own = "user_grouping_strategy";
    // The third strategy gets the user from the default state into A. The report of that change
    // sets the label that B waits for, B's report sets it again for A, and so on.
    StartPackages(Server(nlohmann::json::array({Strategy("A", "B", 1, {}, {own}), Strategy("B", "A", 1, {}, {own}),
                                                 Strategy("A", "NULL", 1)})));
    Pump(10);
    const auto groups = Groups();
    EXPECT_GE(groups.size(), 2u);
    EXPECT_LE(groups.size(), static_cast<std::size_t>(UserStrategyGroup::MaxChangesPerTrigger));
    // The limit is logged once, not once for each further attempt.
    EXPECT_EQ(ConsoleCount("group changes in one check already"), 1u);
    // A later trigger may move the group again, still bounded.
    Send("anything");
    // Two triggers, each with its own allowance, make twice the limit the upper bound for the run.
    EXPECT_LE(Groups().size(), 2u * UserStrategyGroup::MaxChangesPerTrigger);
}

}  // namespace
}  // namespace TagTests
