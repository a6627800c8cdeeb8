/*
 * Tests local experiments from stored record to reported event. The inputs are a saved record, a
 * configuration, the user's classification and a scripted random draw; the outcomes are the
 * returned experiment, its JSON file, the analysis events and the log. The classification is
 * static state that Install works out and SetForTests overrides, and it has to be in place before
 * an experiment is opened or Admits and Reaches are asked. The later tests cover how Install
 * derives it from the install record or an older preference key.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <cerrno>

#include "Engine/PlayerPrefs.h"
#include "Support/FileFaults.h"
#include "Engine/Random.h"
#include "ExperimentFixture.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"

namespace ExperimentTests {

namespace {

using G = ExperimentGroup;
using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;

}  // namespace

class LocalTest : public ExperimentTest {
protected:
    // Stores a record as an earlier launch left it.
    void Store(const std::string& name, std::int32_t id, std::vector<std::int32_t> weights, G group, G force = G::Invalidate) {
        // Uses the helper's own prefix so that Open finds the record; for "x" the file is
        // pkg_exp_x.json.
        auto archive = Archives::GetJsonArchive<LocalExperiment>(LocalExperimentHelper::ArchivePrefix + name);
        LocalExperiment record(LocalExpConfig(id, name, std::move(weights)));
        record.group = group;
        record.forceGroup = force;
        archive->MemoryValue() = record;
        // Waits until the save is done, so the record is on disk before the test goes on. A
        // failure here ends only this helper, not the calling test, though the test still counts
        // as failed.
        ASSERT_TRUE(Await(archive->Save()));
    }

    // Rethrows the exception of a faulted open, so tests that expect an error call the helper
    // directly.
    std::shared_ptr<LocalExperiment> Open(const LocalExpConfig& config, std::shared_ptr<InitialConfiguration> configuration = nullptr) {
        return Await(LocalExperimentHelper::Open(config, std::move(configuration)));
    }
};

// One row: what is stored (or nothing), the config, the user, the migrate answer and the draw; what is
// stored afterwards, the events, or the exception's text.
TEST_F(LocalTest, OpenDecidesByStoredRecordConfigUserAndStrategy) {
    struct Row {
        const char* what;
        std::optional<std::pair<std::vector<std::int32_t>, G>> stored;
        std::vector<std::int32_t> weights;
        GroupConflictStrategy strategy;
        ExperimentObject target;
        bool newUser, newInstall;
        // The group number the migrate callback answers. 3 picks C when there are three weights;
        // with two weights it is out of range and the group is drawn. A user who is not admitted
        // gets no group even when the answer is 2.
        std::int32_t migrate;
        // A negative value scripts no draw, for rows that should settle the group without one.
        std::int32_t draw;
        std::string file;  // "" = nothing stored
        std::vector<Sent> events;
        // When not empty, the open has to fault with exactly this text, and no returned experiment
        // is checked.
        std::string error;
        std::string line;
    };
    using S = GroupConflictStrategy;
    using O = ExperimentObject;
    // Groups are stored as numbers and reported as letters after the id, so id 12 in group 2 is
    // sent as "12B", and a move from 1 to 2 as "12A-B". Going from {1,1} to {2,2} keeps the
    // proportions: the group stays and only the weights are rewritten. Going from {1,1} to {1,2}
    // shifts them, and the strategy decides: RegroupAll draws again, while the two new-user
    // strategies keep the group, store the new weights and log a line if the user is classified as
    // new.
    const std::vector<Row> rows = {
        {"new", {}, {1, 1}, S::NotSupported, O::All, false, false, 0, 10737418,
         R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[1,1]})", {{"exp_new_group", {"exp=12B"}}}, "", ""},
        {"migrated", {}, {1, 1, 1}, S::NotSupported, O::All, false, false, 3, -1,
         R"({"id":12,"experimentName":"x","forceGroup":0,"group":3,"weights":[1,1,1]})", {{"exp_migrate", {"exp=12C"}}}, "", ""},
        {"migrate 0 draws", {}, {1, 1}, S::NotSupported, O::All, false, false, 0, 0,
         R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})", {{"exp_new_group", {"exp=12A"}}}, "", ""},
        {"migrate too high draws", {}, {1, 1}, S::NotSupported, O::All, false, false, 3, 0,
         R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})", {{"exp_new_group", {"exp=12A"}}}, "", ""},
        {"not admitted", {}, {1, 1}, S::NotSupported, O::OnlyNewUser, false, false, 2, -1, "", {}, "", ""},
        {"experiment users only", {}, {1, 1}, S::NotSupported, O::OnlyExperimentUser, true, true, 0, -1, "", {}, "", ""},
        {"stored keeps it whatever the target", std::pair{std::vector<std::int32_t>{1, 1}, G::B}, {1, 1}, S::NotSupported,
         O::OnlyExperimentUser, false, false, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[1,1]})",
         {}, "", ""},
        {"stored group out of range", std::pair{std::vector<std::int32_t>{1, 1}, G::C}, {1, 1}, S::NotSupported, O::All, false,
         false, 0, 0, R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})", {{"exp_out_group", {"exp=12A"}}},
         "", ""},
        {"config changed", std::pair{std::vector<std::int32_t>{1, 1}, G::B}, {2, 2}, S::NotSupported, O::All, false, false, 0,
         -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[2,2]})", {{"exp_config_changed", {"exp=12"}}},
         "", ""},
        {"conflict not supported", std::pair{std::vector<std::int32_t>{2, 2}, G::B}, {3, 2}, S::NotSupported, O::All, false,
         false, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[2,2]})", {}, "Grouping Conflict!", ""},
        {"conflict regroup all", std::pair{std::vector<std::int32_t>{1, 1}, G::A}, {1, 2}, S::RegroupAll, O::All, false, false,
         0, 20000000, R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[1,2]})",
         {{"exp_conflict", {"exp=12A-B"}}}, "", ""},
        {"conflict regroup new user, old user", std::pair{std::vector<std::int32_t>{1, 1}, G::A}, {1, 2}, S::RegroupNewUser,
         O::All, false, false, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,2]})", {}, "", ""},
        {"conflict regroup new user, new user", std::pair{std::vector<std::int32_t>{1, 1}, G::A}, {1, 2}, S::RegroupNewUser,
         O::All, true, false, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,2]})", {}, "",
         "检测到实验存档存在，但当前用户却是新用户。请检查是否升级版本去未更改版本号！"},
        {"conflict regroup new install user", std::pair{std::vector<std::int32_t>{1, 1}, G::A}, {1, 2}, S::RegroupNewInstallUser,
         O::All, true, true, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,2]})", {}, "",
         "检测到实验存档存在，但当前用户却是新安装用户。请检查是否升级版本去未更改版本号！"},
        {"unsupported strategy", std::pair{std::vector<std::int32_t>{1, 1}, G::A}, {1, 2}, static_cast<S>(9), O::All, false,
         false, 0, -1, R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})", {},
         "GroupConflictStrategy's value 9 is not supported.", ""},
        {"unchanged", std::pair{std::vector<std::int32_t>{1, 1}, G::B}, {1, 1}, S::NotSupported, O::All, false, false, 0, -1,
         R"({"id":12,"experimentName":"x","forceGroup":0,"group":2,"weights":[1,1]})", {}, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The folder is deleted only while no engine runs over it. Starting again also gives the
        // row new fakes, so events of the row before cannot leak in.
        Stop();
        std::filesystem::remove_all(folder_.path() / "persistent");
        Start();
        if (row.stored) Store("x", 12, row.stored->first, row.stored->second);
        // Sets the classification directly, without Install, so no install record is involved. It
        // is static and has to be set again for each row.
        ExperimentUserHelper::SetForTests(row.newUser, row.newInstall);
        if (row.draw >= 0) Engine::Random::Script({row.draw});
        auto configuration = std::make_shared<InitialConfiguration>();
        // Capturing the row by reference works because the task is finished before this pass of
        // the loop ends.
        configuration->MigrateEvent = [&](const std::string& name) { return name == "x" ? row.migrate : 0; };
        LocalExpConfig config(12, "x", row.weights, row.target, row.strategy);
        auto task = LocalExperimentHelper::Open(config, configuration);
        // Await is not used here because it calls Result, which would throw on the error rows
        // before IsFaulted could be checked.
        for (int i = 0; i < 50 && !task.IsCompleted(); ++i) Pump();
        ASSERT_TRUE(task.IsCompleted());
        if (!row.error.empty()) {
            // Has to be asserted first: if Result did not throw, the catch block and its
            // comparison would be skipped silently.
            ASSERT_TRUE(task.IsFaulted());
            try {
                task.Result();
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()), row.error);
            }
        } else {
            auto experiment = task.Result();
            // A null experiment is expected exactly where nothing is stored, which is the case for
            // users who are not admitted.
            EXPECT_EQ(experiment == nullptr, row.file.empty());
        }
        EXPECT_EQ(analysis->events, row.events);
        // Shows that a scripted draw was really used, as in the row whose migrate answer is too
        // high.
        EXPECT_EQ(Engine::Random::ScriptedLeft(), 0u);
        if (!row.line.empty()) {
            EXPECT_TRUE(Logged(row.line));
        }
        // Gives a save that is still under way some frames to reach the disk before the file is
        // read.
        Pump(3);
        // Error rows are checked too: after {2,2} meets {3,2} without a supported strategy, the
        // file still holds {2,2}.
        EXPECT_EQ(FileText("pkg_exp_x"), row.file);
    }
}

TEST_F(LocalTest, ConfigurationErrorsRaiseBeforeAnythingIsRead) {
    // The ids 0 and 1000 lie just outside the allowed range, and a name of spaces counts as empty.
    const std::vector<std::pair<LocalExpConfig, std::string>> cases = {
        {{0, "x", {1}}, "Experiment's id [0] is not allowed!"},
        {{1000, "x", {1}}, "Experiment's id [1000] is not allowed!"},
        {{5, "  ", {1}}, "Experiment's name can not be null or empty."},
        {{5, "x", {}}, "Local experiment's weights array can not be null or empty."},
    };
    for (const auto& [config, message] : cases) {
        auto task = LocalExperimentHelper::Open(config, nullptr);
        // No frame has been pumped yet, so the task must already be faulted when Open returns.
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // The other side of the limits: 1 and 999 are accepted, and a single weight is enough.
    auto one = Open(LocalExpConfig(1, "a", {1}));
    auto last = Open(LocalExpConfig(999, "b", {1}));
    EXPECT_NE(one, nullptr);
    EXPECT_NE(last, nullptr);
}

TEST_F(LocalTest, WriteBackCloseAndClearForceGroup) {
    // A draw of 0 falls into the first group, hence the group 1 in the files below.
    Engine::Random::Script({0});
    auto experiment = Open(LocalExpConfig(12, "x", {1, 1}));
    // Changes only the object in memory; UpdateExperiment writes it out. The forced group is
    // stored beside the drawn one, so the file shows forceGroup 2 and still group 1.
    experiment->forceGroup = G::B;
    LocalExperimentHelper::UpdateExperiment(experiment);
    // A null experiment is ignored and leaves the pending write alone.
    LocalExperimentHelper::UpdateExperiment(nullptr);
    Pump(3);
    EXPECT_EQ(FileText("pkg_exp_x"), R"({"id":12,"experimentName":"x","forceGroup":2,"group":1,"weights":[1,1]})");

    // Drops the event of the first grouping, so the comparison below sees only what clearing
    // sends.
    analysis->events.clear();
    LocalExperimentHelper::ClearForceGroup(experiment);
    LocalExperimentHelper::ClearForceGroup(experiment);  // nothing left to clear
    Pump(3);
    EXPECT_EQ(FileText("pkg_exp_x"), R"({"id":12,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})");
    // Exactly one event for two calls: the second finds no forced group and reports nothing.
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"clearForceGroup", {"exp=12"}}}));

    LocalExperimentHelper::Close(experiment);
    Pump(3);
    EXPECT_EQ(FileText("pkg_exp_x"), "");
    // This event carries the experiment's name, whereas the one for clearing carries its id.
    EXPECT_EQ(analysis->events.back(), (Sent{"closeExp", {"exp=x"}}));

    auto blank = std::make_shared<LocalExperiment>();
    // A record without a name is logged and does not throw, while Open faults with the same text.
    LocalExperimentHelper::Close(blank);
    EXPECT_TRUE(Logged("Experiment's name can not be null or empty."));
}

TEST_F(LocalTest, InstallClassifiesTheUserAndKeepsTheRecord) {
    // First run of this version: a new user, new install (the phone's first version code is this one).
    Await(ExperimentUserHelper::Install());
    EXPECT_TRUE(ExperimentUserHelper::NewUser());
    EXPECT_TRUE(ExperimentUserHelper::NewInstallUser());
    Pump(2);
    EXPECT_EQ(FileText("exp_install_meta"), R"({"installVersion":"1.0.0"})");

    // An upgrade: the record says 1.0.0, the app is 1.1.0.
    version = "1.1.0";
    // The version is read only when the engine starts, and the install record survives in the
    // folder.
    Restart();
    // Start has just set the profile to 1.1.0, so the first installed version must be put back
    // after Restart and before Install.
    analysis->profile.firstInstallVersion = "1.0.0";
    Await(ExperimentUserHelper::Install());
    EXPECT_FALSE(ExperimentUserHelper::NewUser());
    EXPECT_FALSE(ExperimentUserHelper::NewInstallUser());
    // The record keeps the version first installed and is not raised to 1.1.0; otherwise the next
    // launch would take the user for a new one.
    EXPECT_EQ(FileText("exp_install_meta"), R"({"installVersion":"1.0.0"})");
}

TEST_F(LocalTest, AnOlderInstallKeyMovesIntoTheRecordAndGoesOnlyOnceItIsSaved) {
    Engine::PlayerPrefs::SetString(ExperimentUserHelper::LegacyInstallVersionKey, "0.9.0");
    Await(ExperimentUserHelper::Install());
    // The key's 0.9.0 differs from the running 1.0.0, so the user counts as old although no record
    // file existed.
    EXPECT_FALSE(ExperimentUserHelper::NewUser());
    // Read without further frames, so the save has to be finished when Install completes.
    EXPECT_EQ(FileText("exp_install_meta"), R"({"installVersion":"0.9.0"})");
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ExperimentUserHelper::LegacyInstallVersionKey));
}

TEST_F(LocalTest, AFailedSaveOfTheInstallRecordKeepsTheOlderKey) {
    Engine::PlayerPrefs::SetString(ExperimentUserHelper::LegacyInstallVersionKey, "0.9.0");
    // The disk refuses the record's write.
    Support::FileFaults::FailNext(Support::FileFaults::Op::Open, ENOSPC, 1000, "exp_install_meta");
    // Completes without throwing even though the record could not be written.
    Await(ExperimentUserHelper::Install());
    // The fault is static state, so it is lifted before teardown and later tests touch files.
    Support::FileFaults::Reset();
    // The classification still follows the older key, although its version never reached the
    // record.
    EXPECT_FALSE(ExperimentUserHelper::NewUser());
    // With the write refused, the key is the only lasting copy of the installed version, so
    // removing it would lose 0.9.0.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(ExperimentUserHelper::LegacyInstallVersionKey));
    EXPECT_EQ(Engine::PlayerPrefs::GetString(ExperimentUserHelper::LegacyInstallVersionKey), "0.9.0");
}

TEST_F(LocalTest, AdmissionAndReachFollowTheClassification) {
    using O = ExperimentObject;
    using D = DistributeObject;
    struct Row {
        bool newUser, newInstall;
        std::vector<bool> admits;   // All, OnlyNewInstallUser, OnlyUpgradeUser, OnlyExperimentUser, OnlyNewUser, OnlyOldUser
        std::vector<bool> reaches;  // All, NewUser, OldUser, NewInstallUser, UpgradeUser
    };
    // In the second row the user is new but the install is not, so both the new-user and the
    // upgrade targets accept. The experiment-user column is false throughout: no classification
    // admits that target, and Open returns such an experiment only from a stored record.
    const std::vector<Row> rows = {
        {false, false, {true, false, true, false, false, true}, {true, false, true, false, true}},
        {true, false, {true, false, true, false, true, false}, {true, true, false, false, true}},
        {true, true, {true, true, false, false, true, false}, {true, true, false, true, false}},
    };
    for (const Row& row : rows) {
        ExperimentUserHelper::SetForTests(row.newUser, row.newInstall);
        // The index is cast to the enum, so the columns must keep the order of the enumerators'
        // values.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ExperimentUserHelper::Admits(static_cast<O>(i)), row.admits[i]) << i;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ExperimentUserHelper::Reaches(static_cast<D>(i)), row.reaches[i]) << i;
        // A value outside the enum reaches nobody, whatever the classification.
        EXPECT_FALSE(ExperimentUserHelper::Reaches(static_cast<D>(7)));
    }
}

}  // namespace ExperimentTests
