/*
 * Checks the experiment value types without starting a package: configs and their validation, the
 * local and remote experiments built from them, and the helpers that draw, report and store a
 * group. A config is checked first, then an experiment takes its id, name and weights or variants
 * from it. Three group values meet in one experiment (drawn, forced, distributed), and the tests
 * fix which one wins. Draws come from a scripted random source, so exact boundaries can be tested.
 * Several expected strings are storage or reporting formats, so changing them changes what saved
 * records and analytics contain.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "Engine/JsonUtility.h"
#include "Engine/Random.h"
#include "ExperimentFixture.h"
#include "Foundation/Experiment/AnalysisClient.h"
#include "Foundation/Experiment/DistributeObject.h"
#include "Foundation/Experiment/ExperimentCoder.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"
#include "Foundation/Experiment/RemoteExperiment.h"

namespace ExperimentTests {

namespace {

using G = ExperimentGroup;

// The group is assigned directly, so no draw takes place and no scripted random value is used up.
// The name follows from the id: id 12 gives "exp12", which later log and sync checks rely on.
LocalExperiment Local(std::int32_t id, std::vector<std::int32_t> weights, G group = G::A) {
    LocalExperiment experiment(LocalExpConfig(id, "exp" + std::to_string(id), std::move(weights)));
    experiment.group = group;
    return experiment;
}

// Both variants carry the same single key with different values, which is the shape Check()
// accepts.
RemoteExpConfig TwoVariants(std::int32_t id = 7, std::string name = "remote") {
    return RemoteExpConfig(id, std::move(name), {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}});
}

}  // namespace

using ModelTest = ExperimentTest;

TEST_F(ModelTest, EnumerationsPrintTheirMemberNamesOrTheirNumber) {
    EXPECT_EQ(ToString(G::H), "H");
    // A value without a member name falls back to its decimal text, so printing an out-of-range
    // group does not throw.
    EXPECT_EQ(ToString(static_cast<G>(9)), "9");
    EXPECT_EQ(static_cast<int>(GroupConflictStrategy::RegroupNewUser), 3);
    EXPECT_EQ(ToString(GroupSource::DistributeGroup), "DistributeGroup");
    EXPECT_EQ(ToString(DistributeObject::UpgradeUser), "UpgradeUser");
}

TEST_F(ModelTest, ConfigChecksIdsNamesWeightsAndVariants) {
    struct Case {
        LocalExpConfig config;
        bool ok;
    };
    // The accepted id range is 1 to 999 inclusive, and a name of blanks counts as no name. A
    // single zero weight is fine as long as the sum is above zero and fits into 32 bits: {0,
    // INT32_MAX} passes, {INT32_MAX, 1} is one too many.
    const std::vector<Case> locals = {
        {{1, "a", {1}}, true},
        {{999, "a", {1, 1}}, true},
        {{0, "a", {1}}, false},
        {{1000, "a", {1}}, false},
        {{5, " \t", {1}}, false},
        {{5, "a", {}}, false},
        {{5, "a", {0, 0}}, false},        // nothing to draw from
        {{5, "a", {-1, 3}}, false},       // negative
        {{5, "a", {INT32_MAX, 1}}, false},  // the sum overflows
        {{5, "a", {0, INT32_MAX}}, true},
    };
    // The id and text are streamed out because a failing row of the table could not be identified
    // otherwise.
    for (const Case& c : locals) EXPECT_EQ(c.config.Check(), c.ok) << c.config.id << " " << c.config.ToString();

    EXPECT_TRUE(TwoVariants().Check());
    RemoteExpConfig noVariants(7, "r", {});
    EXPECT_FALSE(noVariants.Check());
    // Variants must define matching arguments: B has the extra key m that A lacks, so the whole
    // config is refused.
    RemoteExpConfig ragged(7, "r", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}, {"m", "3"}}}});
    EXPECT_FALSE(ragged.Check());
    RemoteExpConfig noArguments(7, "r", {{G::A, {}}});
    EXPECT_FALSE(noArguments.Check());
    // Invalidate stands for "no group" and cannot be a variant. Besides failing, this case writes
    // the log line checked below.
    RemoteExpConfig benchmarkGroup(7, "r", {{G::Invalidate, {{"k", "1"}}}});
    EXPECT_FALSE(benchmarkGroup.Check());
    EXPECT_TRUE(Logged("After version v2.0.1, the `ExperimentGroup.Benchmark` has been deleted."));
}

TEST_F(ModelTest, TextFormsOfConfigsVariantsArgumentsAndSettings) {
    LocalExpConfig local(3, "a", {1, 2}, ExperimentObject::OnlyNewUser, GroupConflictStrategy::RegroupAll);
    EXPECT_EQ(local.ToString(), "weights: 1:2, targetObject: OnlyNewUser, strategy: RegroupAll");
    RemoteExpConfig remote(7, "r", {{G::A, {{"k", "1"}, {"m", "x"}}}, {G::B, {{"k", "2"}, {"m", "y"}}}});
    // Arguments are joined with "; " but variants with a bare comma, so there is no space before
    // the second "group:".
    EXPECT_EQ(remote.ToString(),
              "variantInfos: group: A, arguments: key: k, value: 1; key: m, value: x,group: B, arguments: key: k, value: "
              "2; key: m, value: y");
    ExperimentSettings settings;
    EXPECT_EQ(settings.ToString(), "CustomReportProperty: game_model\nLocalExperiments: \n RemoteExperiments: ");
    // The second local config leaves out target and strategy, which shows their defaults in the
    // text: All and NotSupported.
    settings.LocalExperiments = {local, LocalExpConfig(4, "b", {1})};
    settings.RemoteExperiments = {TwoVariants()};
    EXPECT_EQ(settings.ToString(),
              "CustomReportProperty: game_model\nLocalExperiments: [weights: 1:2, targetObject: OnlyNewUser, strategy: "
              "RegroupAll]; [weights: 1, targetObject: All, strategy: NotSupported]\n RemoteExperiments: [variantInfos: "
              "group: A, arguments: key: k, value: 1,group: B, arguments: key: k, value: 2]");

    const Argument a("k", "1");
    EXPECT_EQ(a, Argument("k", "1"));
    EXPECT_NE(a, Argument("k", "2"));
    EXPECT_EQ(a.GetHashCode(), Argument("k", "1").GetHashCode());
    // Pins the exact way the two hashes are combined. Since the key's hash is multiplied first,
    // swapping key and value normally gives another hash.
    EXPECT_EQ(a.GetHashCode(), (std::hash<std::string>()("k") * 397) ^ std::hash<std::string>()("1"));
}

TEST_F(ModelTest, ForceAndDistributedGroupsDecideTheGroupAndItsSource) {
    LocalExperiment experiment = Local(12, {1, 1, 1}, G::A);
    // The return value reports a change, not success. Nothing is forced yet, so clearing returns
    // false, as does forcing C a second time below.
    EXPECT_FALSE(experiment.SetForceGroup(G::Invalidate));
    EXPECT_EQ(experiment.GroupSource(), GroupSource::OriginGroup);
    EXPECT_TRUE(experiment.SetForceGroup(G::C));
    EXPECT_FALSE(experiment.SetForceGroup(G::C));
    EXPECT_EQ(experiment.Group(), G::C);
    EXPECT_EQ(experiment.GroupSource(), GroupSource::ForceGroup);
    try {
        // Three weights allow A to C, so D is the first group out of range. Forcing it throws,
        // whereas distributing to it further down is only logged.
        experiment.SetForceGroup(G::D);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "New group value [D] exception.");
    }
    EXPECT_THROW(experiment.SetForceGroup(static_cast<G>(-1)), std::runtime_error);

    // A distributed group outranks the forced C, which stays stored underneath.
    experiment.DistributeGroupTo(G::B);
    EXPECT_EQ(experiment.Group(), G::B);
    EXPECT_EQ(experiment.GroupSource(), GroupSource::DistributeGroup);
    // Both calls are refused and leave B in place. Three distribute calls therefore give just two
    // log lines, one for each refusal.
    experiment.DistributeGroupTo(G::Invalidate);
    experiment.DistributeGroupTo(G::D);
    EXPECT_EQ(experiment.DistributeGroup, G::B);
    EXPECT_EQ(Lines("Distribute experiment [exp12] to new group [").size(), 2u);
    EXPECT_TRUE(Logged("Distribute experiment [exp12] to new group [D] exception."));

    // Removing the forced and then the distributed group uncovers the drawn A again, as neither
    // had overwritten it.
    EXPECT_TRUE(experiment.SetForceGroup(G::Invalidate));
    experiment.DistributeGroup = G::Invalidate;
    EXPECT_EQ(experiment.Group(), G::A);
}

TEST_F(ModelTest, SyncTakesIdNameAndWeightsOnlyFromItsOwnKindOfConfig) {
    LocalExperiment local = Local(12, {1, 1});
    EXPECT_FALSE(local.Sync(nullptr));
    // Id and name equal those of the local experiment, so only the kind of config can be the
    // reason for the refusal.
    const RemoteExpConfig remote = TwoVariants(12, "exp12");
    EXPECT_FALSE(local.Sync(&remote));
    // Equal content returns false, so the result tells a caller whether anything was taken over.
    LocalExpConfig same(12, "exp12", {1, 1});
    EXPECT_FALSE(local.Sync(&same));
    LocalExpConfig weights(12, "exp12", {2, 2});
    EXPECT_TRUE(local.Sync(&weights));
    EXPECT_EQ(local.weights, (std::vector<std::int32_t>{2, 2}));
    LocalExpConfig renamed(13, "other", {2, 2});
    EXPECT_TRUE(local.Sync(&renamed));
    EXPECT_EQ(local.id, 13);
    EXPECT_EQ(local.experimentName, "other");

    RemoteExperiment experiment(TwoVariants());
    EXPECT_FALSE(experiment.Sync(&same));
    // The return value does not cover variants: GroupCount() goes from 2 to 3 although Sync
    // reports false.
    RemoteExpConfig three(7, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}, {G::C, {{"k", "3"}}}});
    EXPECT_FALSE(experiment.Sync(&three));  // variants taken, id and name unchanged
    EXPECT_EQ(experiment.GroupCount(), 3);
}

TEST_F(ModelTest, ConflictNeedsTheSameSplitAtEveryPosition) {
    struct Case {
        std::vector<std::int32_t> stored, configured;
        bool conflict;
    };
    // Weights are compared as proportions. {2, 4} and {5, 10} both split 1:2 and agree, while {2,
    // 2} against {3, 2} is 1:1 against 3:2. Order and count matter too, and a zero only matches a
    // zero. The INT32_MAX row needs arithmetic wider than 32 bits.
    const std::vector<Case> cases = {
        {{1, 1}, {50, 50}, false},   {{1, 1}, {1, 2}, true},      {{2, 2}, {3, 2}, true},
        {{2, 4}, {5, 10}, false},    {{2, 4}, {3, 6}, false},     {{0, 1}, {0, 5}, false},
        {{0, 1, 2}, {0, 2, 1}, true}, {{1, 1}, {1, 1, 1}, true},   {{}, {}, false},
        {{50, 50}, {1, 1}, false},   {{0, 1}, {1, 1}, true},      {{1, 0}, {1, 1}, true},
        {{INT32_MAX, 1}, {INT32_MAX, 1}, false},
    };
    for (const Case& c : cases) {
        LocalExperiment experiment = Local(1, c.stored);
        EXPECT_EQ(experiment.IsConflict(c.configured), c.conflict)
            << ::testing::PrintToString(c.stored) << " / " << ::testing::PrintToString(c.configured);
    }
}

TEST_F(ModelTest, RegroupScalesSmallWeightsAndWalksTheDraw) {
    // With weights {1, 1} each group covers 10737418 draw values, so 10737417 is the last one for
    // group 1 and 10737418 the first for group 2. Weights {100, 300} are used as they are: 0 to 99
    // give group 1, 100 to 399 give group 2.
    Engine::Random::Script({10737417, 10737418, 0, 99, 100, 399});
    EXPECT_EQ(LocalExperimentHelper::Regroup({1, 1}), 1);
    EXPECT_EQ(LocalExperimentHelper::Regroup({1, 1}), 2);
    EXPECT_EQ(LocalExperimentHelper::Regroup({100, 300}), 1);
    EXPECT_EQ(LocalExperimentHelper::Regroup({100, 300}), 1);
    EXPECT_EQ(LocalExperimentHelper::Regroup({100, 300}), 2);
    EXPECT_EQ(LocalExperimentHelper::Regroup({100, 300}), 2);

    try {
        LocalExperimentHelper::Regroup({});
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Weights array can't be null or empty.");
    }
    EXPECT_THROW(LocalExperimentHelper::Regroup({0, 0}), std::invalid_argument);
    // The sum is a valid 5, so the negative weight itself has to be noticed.
    EXPECT_THROW(LocalExperimentHelper::Regroup({-5, 10}), std::invalid_argument);
    EXPECT_THROW(LocalExperimentHelper::Regroup({INT32_MAX, INT32_MAX}), std::invalid_argument);

    // Unscripted: every group of a three-way split comes up, and a zero weight never does.
    std::set<int> seen;
    // With three equal shares, 300 draws practically cannot miss a group. Group 2 has weight zero,
    // yet it keeps its number, so the last group is still 4.
    for (int i = 0; i < 300; ++i) seen.insert(LocalExperimentHelper::Regroup({1, 0, 1, 1}));
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
}

TEST_F(ModelTest, GroupTextsAndTheirEncoding) {
    const auto b = std::make_shared<LocalExperiment>(Local(12, {1, 1}, G::B));
    auto remote = std::make_shared<RemoteExperiment>(TwoVariants(13));
    EXPECT_EQ(AnalysisClient::GetReportingMsg(*b), "12b");
    // A remote experiment that has matched no variant reports "n". A local one without a group
    // throws instead, as the next case shows.
    EXPECT_EQ(AnalysisClient::GetReportingMsg(*remote), "13n");
    const auto none = std::make_shared<LocalExperiment>(Local(14, {1, 1}, G::Invalidate));
    try {
        AnalysisClient::GetReportingMsg(*none);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Local experiment can not be group to [ExperimentGroup.Invalidate].");
    }
    // A separate object with the same id and group: the encoding drops the repeated "12b" and
    // keeps the order of first appearance.
    const auto twin = std::make_shared<LocalExperiment>(Local(12, {1, 1}, G::B));
    EXPECT_EQ(ExperimentCoder::EncodeExperiments({b, remote, twin}), "12b_13n");
    EXPECT_EQ(ExperimentCoder::EncodeExperiments({}), "");
}

TEST_F(ModelTest, RemoteCorrectionAndEntries) {
    RemoteExperiment experiment(RemoteExpConfig(7, "r", {{G::A, {{"k", "1"}, {"m", "x"}}}, {G::B, {{"k", "2"}, {"m", "y"}}}}));
    // No group is set yet, which counts as correct, so there is nothing to change and no entries
    // to describe.
    EXPECT_FALSE(experiment.Correct());
    EXPECT_EQ(experiment.GetEntriesDesc(), "");
    experiment.group = G::B;
    EXPECT_EQ(experiment.GetEntriesDesc(), "k=2\nm=y\n");
    // Only A and B exist, so both values lie beyond the variants. Correct() resets each of them
    // and returns true because it changed something.
    experiment.group = G::C;
    experiment.forceGroup = G::D;
    EXPECT_TRUE(experiment.Correct());
    EXPECT_EQ(experiment.group, G::Invalidate);
    EXPECT_EQ(experiment.forceGroup, G::Invalidate);
}

TEST_F(ModelTest, StoredRecordsHoldExactlyTheirKeys) {
    LocalExperiment local = Local(12, {1, 3}, G::B);
    local.forceGroup = G::A;
    // Set only to show that it is left out of the record. Groups are stored as numbers (A is 1, B
    // is 2), and only local records have weights.
    local.DistributeGroup = G::B;
    EXPECT_EQ(Engine::JsonUtility::ToJson(local),
              R"({"id":12,"experimentName":"exp12","forceGroup":1,"group":2,"weights":[1,3]})");
    RemoteExperiment remote(TwoVariants());
    remote.group = G::B;
    EXPECT_EQ(Engine::JsonUtility::ToJson(remote), R"({"id":7,"experimentName":"remote","forceGroup":0,"group":2})");
    const auto back = Engine::JsonUtility::FromJson<LocalExperiment>(Engine::JsonUtility::ToJson(local));
    EXPECT_EQ(back.weights, local.weights);
    // A distributed group does not survive storage, so it has to be applied anew after each load.
    EXPECT_EQ(back.DistributeGroup, G::Invalidate);
}

}  // namespace ExperimentTests
