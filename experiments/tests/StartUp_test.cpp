/*
 * Runs the experiment module through whole launches and checks what they leave behind: the opened
 * experiments and their order, the log, the analytics events, the user property that encodes the
 * groups, and the stored JSON. A test fills in settings, configuration, archives and the fake
 * remote first, then starts the module, which pumps until the status is final. Further tests use
 * the running module through the static ExperimentClient facade, check the ordered table on its
 * own, and register a different group package.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

#include "Engine/Random.h"
#include "ExperimentFixture.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentHandleImpl.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/FirebaseDistributeService.h"
#include "Foundation/Experiment/IGroupExperiment.h"
#include "Foundation/Experiment/LocalExperiment.h"
#include "Foundation/Experiment/RemoteExperiment.h"

namespace ExperimentTests {

namespace {

using G = ExperimentGroup;
using Foundation::Archive::Archives;

class FixedProvider final : public IInitConfigurationProvider {
public:
    // The test keeps its own pointer to the same object, so changes it makes up to the start, such
    // as a filter or a time-out, are seen by the module.
    explicit FixedProvider(std::shared_ptr<InitialConfiguration> configuration) : configuration_(std::move(configuration)) {}
    std::shared_ptr<InitialConfiguration> Provide() override { return configuration_; }

private:
    std::shared_ptr<InitialConfiguration> configuration_;
};

// Builds the expected join event. The group label is the id followed by a lower-case letter:
// Join("12b", "OriginGroup") stands for experiment 12 in group B, reported by the start-up.
Sent Join(const std::string& group, const std::string& source, const std::string& referrer = "Initialize") {
    return {"join_exp", {"current_group=" + group, "source=" + source, "referrer=" + referrer}};
}

}  // namespace

class StartUpTest : public ExperimentTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below write to `settings`.
        ExperimentTest::SetUp();
        configuration = std::make_shared<InitialConfiguration>();
        settings->InitProvider = std::make_shared<FixedProvider>(configuration);
    }
    void TearDown() override {
        // Lets queued saves and continuations run before the module is released.
        Pump(3);
        module.reset();
        ExperimentTest::TearDown();
    }

    // Registers the package and runs its start-up to its end (Initialized or failed).
    Status StartModule() {
        module = std::make_shared<ExperimentModule>();
        Foundation::GameServices::GameContext::RegisterPackage(module);
        module->InitAPI();
        // The cap of 200 turns ends a start-up that never settles; the caller then sees a status
        // that is not final and its check fails.
        for (int i = 0; i < 200 && !Foundation::GameServices::IsFinal(module->CurrentStatus()); ++i) {
            // Waits for the remote package to settle before answering the fetch. The answer comes
            // from `fetchAnswer`, so a test must set that before it calls StartModule.
            if (Foundation::GameServices::IsFinal(remote->CurrentStatus())) remote->fetch.TrySetResult(fetchAnswer);
            Pump();
        }
        return module->CurrentStatus();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, experiment] : module->Experiments()) names.push_back(name);
        return names;
    }

    std::shared_ptr<InitialConfiguration> configuration;
    std::shared_ptr<ExperimentModule> module;
    FetchResult fetchAnswer = FetchResult::Success;
};

// With nothing to open, the start-up still fetches and still sends the property, with the text
// "null" in place of a group list.
TEST_F(StartUpTest, WithoutExperimentsThePropertyIsNull) {
    EXPECT_EQ(StartModule(), Status::Initialized);
    EXPECT_TRUE(Logged("There is no localExperiments."));
    EXPECT_TRUE(Logged("Start fetch remote data--------->"));
    EXPECT_TRUE(Logged("End fetch remote data,Start load remote experiment."));
    EXPECT_TRUE(analysis->events.empty());
    EXPECT_EQ(analysis->properties, (std::vector<std::pair<std::string, std::string>>{{"game_model", "null"}}));
    EXPECT_TRUE(ExperimentClient::IsInitialized());
}

TEST_F(StartUpTest, OpensFiltersReportsAndEncodesInConfiguredOrder) {
    settings->CustomReportProperty = "ab_groups";
    // Three of the five are dropped, each for its own reason: `broken` has id 0, `refused` fails
    // the filter below, and `newOnly` is not meant for an old user.
    settings->LocalExperiments = std::vector<LocalExpConfig>{
        {12, "first", {1, 1}}, {0, "broken", {1}}, {13, "refused", {1, 1}}, {14, "newOnly", {1}, ExperimentObject::OnlyNewUser},
        {15, "second", {100, 300}}};
    settings->RemoteExperiments = std::vector<RemoteExpConfig>{
        {20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}}, {21, "remoteRefused", {{G::A, {{"k", "1"}}}}},
        {1000, "remoteBroken", {{G::A, {{"k", "1"}}}}}};
    // Returning false drops the experiment. Searching for "efused" catches both `refused` and
    // `remoteRefused`, whose capital letter differs.
    configuration->FilterEvent = [](const std::string& name) { return name.find("efused") == std::string::npos; };
    remote->Set("k", "2");
    // Two draws for the two local experiments that survive the filters: the first value puts
    // `first` in B and the 0 puts `second` in A. `remote` draws nothing, as its group comes from
    // `k`.
    Engine::Random::Script({10737418, 0});
    ExperimentUserHelper::SetForTests(false, false);
    analysis->profile.firstInstallVersion = "0.9.0";  // an old user: newOnly is not opened
    int hooks = 0;
    configuration->DynamicExperimentEvent = [&](IExperimentHandle& handle) {
        ++hooks;
        // A cast to a reference throws if the handle is of another type, so the checks below
        // cannot be skipped silently.
        auto& impl = dynamic_cast<ExperimentHandleImpl&>(handle);
        EXPECT_EQ(impl.Configuration(), configuration);
        EXPECT_NE(impl.DistributeService(), nullptr);
    };

    EXPECT_EQ(StartModule(), Status::Initialized);
    EXPECT_EQ(hooks, 1);
    // Local experiments come first, then remote ones, each in the order of the settings.
    EXPECT_EQ(Names(), (std::vector<std::string>{"first", "second", "remote"}));
    EXPECT_TRUE(Logged("Local experiment's count = 5"));
    EXPECT_TRUE(Logged("experiment:[broken] is not correct!filter it"));
    EXPECT_TRUE(Logged("experiment:[refused] is filtered by delegate."));
    EXPECT_TRUE(Logged("experiment:[newOnly] is not matched experiment object."));
    EXPECT_TRUE(Logged("remoteExperiment:[remoteRefused] is filtered by delegate."));
    EXPECT_TRUE(Logged("remoteExperiment:[remoteBroken] is not correct!filter it"));
    EXPECT_TRUE(Logged("Experiment:[name:first,id:12] is grouped into B,grouped by OriginGroup"));
    // The newly drawn local groups are reported first, with a capital letter. The joins follow for
    // all three; `remote` has no new-group event because it was matched, not drawn.
    EXPECT_EQ(analysis->events,
              (std::vector<Sent>{{"exp_new_group", {"exp=12B"}}, {"exp_new_group", {"exp=15A"}}, Join("12b", "OriginGroup"),
                                 Join("15a", "OriginGroup"), Join("20b", "OriginGroup")}));
    // The property joins the same labels with underscores, under the name given in
    // `CustomReportProperty` instead of the default seen in the test above.
    EXPECT_EQ(analysis->properties.back(), (std::pair<std::string, std::string>{"ab_groups", "12b_15a_20b"}));

    // The next launch keeps every group and draws nothing.
    Pump(3);
    // The pumps above give the saves time to finish; without the stored groups the second launch
    // would have to draw again.
    module.reset();
    Restart();
    settings->InitProvider = std::make_shared<FixedProvider>(configuration);
    settings->LocalExperiments = std::vector<LocalExpConfig>{{12, "first", {1, 1}}, {15, "second", {100, 300}}};
    settings->RemoteExperiments = std::vector<RemoteExpConfig>{{20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}}};
    remote->Set("k", "2");
    EXPECT_EQ(StartModule(), Status::Initialized);
    // No `exp_new_group` this time: the local groups were read back from storage, and the source
    // is still OriginGroup.
    EXPECT_EQ(analysis->events, (std::vector<Sent>{Join("12b", "OriginGroup"), Join("15a", "OriginGroup"), Join("20b", "OriginGroup")}));
    EXPECT_EQ(analysis->properties.back().second, "12b_15a_20b");
}

// Ids must be unique across local and remote experiments together, not just within each list.
TEST_F(StartUpTest, ARepeatedIdStopsTheStartUpBeforeAnyReport) {
    settings->LocalExperiments = std::vector<LocalExpConfig>{{5, "local", {1, 1}}};
    settings->RemoteExperiments = std::vector<RemoteExpConfig>{{5, "remote", {{G::A, {{"k", "1"}}}}}};
    EXPECT_EQ(StartModule(), Status::InitializeFailed);
    EXPECT_TRUE(Logged("In experiments conducted in the same batch, the id [5] cannot be repeated."));
    // The check comes after opening, so the draw for `local` has already been reported and both
    // names are in the table. No join event or property is sent.
    EXPECT_EQ(analysis->EventNames(), (std::vector<std::string>{"exp_new_group"}));
    EXPECT_TRUE(analysis->properties.empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"local", "remote"}));
    EXPECT_FALSE(ExperimentClient::IsInitialized());
}

TEST_F(StartUpTest, AConflictUnderNotSupportedStopsTheStartUp) {
    auto archive = Archives::GetJsonArchive<LocalExperiment>("pkg_exp_x");
    // The stored record has weights 2 and 2 while the settings below ask for 3 and 2. That
    // mismatch is the conflict, and the configuration is left at its defaults.
    LocalExperiment stored(LocalExpConfig(3, "x", {2, 2}));
    stored.group = G::A;
    archive->MemoryValue() = stored;
    ASSERT_TRUE(Await(archive->Save()));
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {3, 2}}};
    EXPECT_EQ(StartModule(), Status::InitializeFailed);
    EXPECT_TRUE(Logged("Grouping Conflict!"));
    EXPECT_TRUE(analysis->events.empty());
}

TEST_F(StartUpTest, AStoredDistributionIsAppliedBeforeTheReports) {
    auto archive = Archives::GetJsonArchive<DistributionConfig>(FirebaseDistributeService::ArchiveName);
    // Stored before the module exists, as if an earlier launch had downloaded it.
    archive->MemoryValue() = DistributionConfig{{{"x", true, G::B, DistributeObject::All}}};
    ASSERT_TRUE(Await(archive->Save()));
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1, 1}}};
    Engine::Random::Script({0});
    EXPECT_EQ(StartModule(), Status::Initialized);
    // The draw of 0 puts `x` in A, which is reported as 3A. The distribution then moves it to B
    // before the join is sent, so the join and the property both say 3b.
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"exp_new_group", {"exp=3A"}}, Join("3b", "DistributeGroup")}));
    EXPECT_EQ(analysis->properties.back().second, "3b");
    Pump(3);
    // The distributed group is not stored.
    EXPECT_EQ(FileText("pkg_exp_x"), R"({"id":3,"experimentName":"x","forceGroup":0,"group":1,"weights":[1,1]})");
}

TEST_F(StartUpTest, WithATimeOutOfZeroADistributionFetchedNowIsOnlyKeptForTheNextLaunch) {
    // The start-up does not wait for the fetch at all, so it goes on with the values at hand.
    configuration->RemoteTimeoutInMs = 0;
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1, 1}}};
    settings->RemoteExperiments = std::vector<RemoteExpConfig>{{20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}}};
    remote->Set("k", "1");
    remote->Set(FirebaseDistributeService::RemoteKey,
                R"({"configs":[{"experimentName":"x","enable":true,"distributeGroup":2,"distributeObject":0}]})");
    Engine::Random::Script({0});
    module = std::make_shared<ExperimentModule>();
    Foundation::GameServices::GameContext::RegisterPackage(module);
    module->InitAPI();
    // StartModule is not used here because its loop would answer the fetch; this one only pumps
    // and leaves the fetch open.
    for (int i = 0; i < 200 && !Foundation::GameServices::IsFinal(module->CurrentStatus()); ++i) Pump();
    ASSERT_EQ(module->CurrentStatus(), Status::Initialized);
    // `remote` is still matched to A, since the fake already holds `k` = "1" although the fetch
    // has not answered.
    EXPECT_EQ(analysis->properties.back().second, "3a_20a");
    EXPECT_EQ(FileText("lib_exp_distributions"), "");

    remote->fetch.TrySetResult(FetchResult::Success);  // the fetch answers after the start-up
    Pump(3);
    EXPECT_NE(FileText("lib_exp_distributions"), "");
    // The late download is stored, but the running launch keeps its group: `x` stays in A even
    // though the config asks for B.
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("x")->Group(), G::A);
}

TEST_F(StartUpTest, TheFacadeForcesClosesAndLooksUp) {
    // `y` has three groups so that C is valid for it; `x` has two, so forcing it into C must
    // throw.
    settings->LocalExperiments = std::vector<LocalExpConfig>{{3, "x", {1, 1}}, {4, "y", {1, 1, 1}}};
    settings->RemoteExperiments = std::vector<RemoteExpConfig>{{20, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}}}};
    remote->Set("k", "1");
    Engine::Random::Script({0, 0});
    ASSERT_EQ(StartModule(), Status::Initialized);
    // Drops the events of the start-up, so the checks below see only what the facade sends.
    analysis->events.clear();

    // Written out instead of EXPECT_THROW because the message text is checked too; FAIL catches a
    // call that returns normally.
    try {
        ExperimentClient::SwitchExperimentIntoGroupForce("nope", G::A, "ForceGroupPanel", false);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "You should open the experiment [nope] first!");
    }
    ExperimentClient::SwitchExperimentIntoGroupForce("x", G::Invalidate, "ForceGroupPanel", true);  // unchanged: nothing
    EXPECT_TRUE(analysis->events.empty());
    EXPECT_THROW(ExperimentClient::SwitchExperimentIntoGroupForce("x", G::C, std::nullopt, true), std::runtime_error);

    // The last argument decides whether the force is stored. `y` passes true and its file shows
    // `forceGroup` 3; `remote` passes false and its file keeps 0, though both are reported as
    // forced.
    ExperimentClient::SwitchExperimentIntoGroupForce("y", G::C, "ForceGroupPanel", true);
    ExperimentClient::SwitchExperimentIntoGroupForce("remote", G::B, std::nullopt, false);
    // A missing referrer is sent as the text "null".
    EXPECT_EQ(analysis->events,
              (std::vector<Sent>{Join("4c", "ForceGroup", "ForceGroupPanel"), Join("20b", "ForceGroup", "null")}));
    // The property is sent again after a force and holds the whole list, with `x` unchanged in A.
    EXPECT_EQ(analysis->properties.back().second, "3a_4c_20b");
    Pump(3);
    EXPECT_EQ(FileText("pkg_exp_y"), R"({"id":4,"experimentName":"y","forceGroup":3,"group":1,"weights":[1,1,1]})");
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":20,"experimentName":"remote","forceGroup":0,"group":1})");

    // A distributed group wins over the forced one.
    ExperimentClient::GetLocalExperiment("y")->DistributeGroupTo(G::B);
    // The order of strength is distributed, then forced, then original: `y` was drawn into A and
    // forced into C, yet reports B.
    EXPECT_EQ(ExperimentClient::GetReportingMsg(*ExperimentClient::GetLocalExperiment("y")), "4b");
    // The lookup for local experiments does not find a remote one, although that name is open.
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("remote"), nullptr);

    analysis->events.clear();
    ExperimentClient::CloseExperiment("x");
    // Closing a name that is no longer open does nothing. Closing a remote experiment removes its
    // file but sends no event, so three calls give one `closeExp`.
    ExperimentClient::CloseExperiment("x");
    ExperimentClient::CloseExperiment("remote");
    EXPECT_EQ(analysis->events, (std::vector<Sent>{{"closeExp", {"exp=x"}}}));
    EXPECT_EQ(FileText("pkg_exp_x"), "");
    EXPECT_EQ(FileText("rem_exp_remote"), "");
    const auto opened = ExperimentClient::GetAllOpenedExperiments();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->Name(), "y");
}

// The names are chosen so that sorting would show: "alpha" would come before "zeta", but the table
// goes by insertion.
TEST_F(StartUpTest, TheTableKeepsOpeningOrderAndAReplacedEntryKeepsItsPlace) {
    ExperimentTable table;
    auto a = std::make_shared<LocalExperiment>(LocalExpConfig(1, "zeta", {1}));
    auto b = std::make_shared<LocalExperiment>(LocalExpConfig(2, "alpha", {1}));
    auto c = std::make_shared<LocalExperiment>(LocalExpConfig(3, "zeta", {1}));
    table.Set("zeta", a);
    table.Set("alpha", b);
    table.Set("zeta", c);
    ASSERT_EQ(table.size(), 2u);
    // `c` takes over the slot of `a` at index 0 instead of moving to the end.
    EXPECT_EQ(table.Values()[0], c);
    EXPECT_EQ(table.Values()[1], b);
    // Remove hands back the entry it took out, and null when the name is absent.
    EXPECT_EQ(table.Remove("zeta"), c);
    EXPECT_EQ(table.Remove("zeta"), nullptr);
    // Removing the entry in front of it must not break the lookup of a later one.
    EXPECT_EQ(table.Find("alpha"), b);
}

namespace {
// Offers the group experiment interface without being an ExperimentModule, which is what the
// facade needs to find in order to refuse it.
class OtherGroupExperiment final : public Foundation::GameServices::PackageModule, public IGroupExperiment {
public:
    std::optional<std::string> Id() const override { return "Other"; }
    Foundation::GameServices::ILogger* Logger() const override { return nullptr; }

protected:
    // Reaches its final status at once, with no work to wait for.
    void Init() override { SetStatus(Status::Initialized); }
};
}  // namespace

TEST_F(StartUpTest, TheFacadeRefusesAnotherImplementation) {
    // Must run before the registration below: with no package there is a runtime error, while a
    // package of the wrong type gives a bad cast.
    EXPECT_THROW(ExperimentClient::ExpClient(), std::runtime_error);
    Foundation::GameServices::GameContext::RegisterPackage(std::make_shared<OtherGroupExperiment>());
    EXPECT_THROW(ExperimentClient::ExpClient(), std::bad_cast);
}

}  // namespace ExperimentTests
