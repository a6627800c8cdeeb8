/*
 * Exercises the remote side of the experiment library against a fake remote package: the timed
 * wait on a fetch, the matching of fetched values to variants, and the download and application of
 * a distribution config. Each test scripts the fake through `up`, `Set`, `fetch` or
 * `throwOnFetch`, calls the static helpers or the service, and pumps frames so that queued
 * continuations and saves can run. It then checks the client state, the log lines and the JSON
 * text left in the archives.
 */
#include <gtest/gtest.h>

#include "Engine/Time.h"
#include "ExperimentFixture.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/FirebaseDistributeService.h"
#include "Foundation/Experiment/RemoteClient.h"
#include "Foundation/Experiment/RemoteExperimentHelper.h"

namespace ExperimentTests {

namespace {

using G = ExperimentGroup;
using Foundation::Archive::Archives;
using Sorvex::RemoteConfig::RemoteSource;
using Sorvex::RemoteConfig::ValueSource;

// Both variants test the same key, so the value a test sets for `k` picks the group: "1" gives A,
// "2" gives B, and other values match neither.
RemoteExpConfig KExperiment(std::int32_t id = 7) {
    return RemoteExpConfig(id, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "2"}}}});
}

}  // namespace

// A test that wants the package down must set `remote->up` before it calls Resolve, because
// resolving is what initialises the fake.
class RemoteTest : public ExperimentTest {
protected:
    // Resolving initialises the fake package (up, unless the test said otherwise).
    void Resolve() { ASSERT_NE(RemoteClient::RemoteConfig(), nullptr); }
};

TEST_F(RemoteTest, ATimeOutOfZeroFailsAtOnceWhileTheFetchStillRunsTheHandlers) {
    int ran = 0;
    RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ++ran; });
    auto wait = RemoteClient::WaitRemoteFetchTask(0);
    // Checked before the first pump: with a limit of 0 the wait is already over when the call
    // returns.
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_EQ(wait.Result(), FetchResult::Failure);
    EXPECT_EQ(RemoteClient::State(), RemoteDataState::Fetching);
    // The wait gave up but the fetch did not, so this late answer still moves the state and runs
    // the handler added before it.
    remote->fetch.TrySetResult(FetchResult::Success);
    Pump(2);
    EXPECT_EQ(RemoteClient::State(), RemoteDataState::Success);
    EXPECT_EQ(ran, 1);
    // After a success a handler runs at once and is not kept.
    RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    // One wait started one fetch, and it used Firebase because `Debug` was not set; the next test
    // sets it and gets the Debug source.
    EXPECT_EQ(remote->sources, (std::vector<RemoteSource>{RemoteSource::Firebase}));
}

// A negative limit means that only the fetch itself can end the wait.
TEST_F(RemoteTest, WithoutALimitTheWaitHasTheFetchsAnswerAndAFailureDropsTheHandlers) {
    settings->Debug = true;
    int ran = 0;
    const auto kept = RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ++ran; });
    const auto removed = RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ran += 100; });
    EXPECT_NE(kept, removed);
    RemoteClient::RemoveOnRemoteFetchSuccessEvent(removed);
    auto wait = RemoteClient::WaitRemoteFetchTask(-1);
    // Ten frames pass without an answer, and the wait must still be open.
    Pump(10);
    EXPECT_FALSE(wait.IsCompleted());
    remote->fetch.TrySetResult(FetchResult::Failure);
    EXPECT_EQ(Await(wait), FetchResult::Failure);
    EXPECT_EQ(RemoteClient::State(), RemoteDataState::Failed);
    EXPECT_EQ(ran, 0);
    // Unlike after a success, a handler added after a failure is not run at once.
    RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(remote->sources, (std::vector<RemoteSource>{RemoteSource::Debug}));
}

TEST_F(RemoteTest, APositiveLimitEndsWithWhicheverComesFirst) {
    // The limit first: 100 ms of real time.
    const double start = Engine::Time::realtimeSinceStartup();
    auto late = RemoteClient::WaitRemoteFetchTask(100);
    // The cap of 30 pumps keeps a wait that never ends from hanging the test; the assertion below
    // then reports it.
    for (int i = 0; i < 30 && !late.IsCompleted(); ++i) Pump();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(late.Result(), FetchResult::Failure);
    // `start` was read before the wait began, so at least 0.1 s must have passed by now.
    EXPECT_GE(Engine::Time::realtimeSinceStartup() - start, 0.1);
    remote->fetch.TrySetResult(FetchResult::Success);
    Pump(2);
    EXPECT_EQ(RemoteClient::State(), RemoteDataState::Success);

    // The fetch first: its answer, and the limit's later end changes nothing.
    Restart();
    // Ten seconds is far more than two pumps need, so here the answer arrives before the limit.
    auto early = RemoteClient::WaitRemoteFetchTask(10'000);
    Pump(2);
    remote->fetch.TrySetResult(FetchResult::Success);
    EXPECT_EQ(Await(early), FetchResult::Success);
}

// An exception differs from an answer of Failure: the waiter gets Failure in both cases, but here
// the state stays at Fetching instead of moving to Failed.
TEST_F(RemoteTest, AFetchThatThrowsIsLoggedAndLeavesTheStateFetching) {
    remote->throwOnFetch = true;
    int ran = 0;
    RemoteClient::AddOnRemoteFetchSuccessEvent([&] { ++ran; });
    auto wait = RemoteClient::WaitRemoteFetchTask(-1);
    EXPECT_EQ(Await(wait), FetchResult::Failure);
    EXPECT_EQ(RemoteClient::State(), RemoteDataState::Fetching);
    EXPECT_TRUE(Logged("source not enabled"));
    EXPECT_EQ(ran, 0);
}

TEST_F(RemoteTest, OpeningMatchesTheVariantsAndStoresTheGroup) {
    Resolve();
    remote->Set("k", "2");
    auto b = RemoteExperimentHelper::Open(KExperiment());
    // A wants "1" and is passed over; B wants "2" and matches.
    EXPECT_EQ(b->group, G::B);
    EXPECT_EQ(b->GetEntriesDesc(), "k=2\n");
    Pump(3);
    // Groups are stored as numbers, with Invalidate as 0, A as 1 and B as 2.
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":7,"experimentName":"remote","forceGroup":0,"group":2})");

    remote->Set("k", "3");
    // No variant wants "3". The B stored a moment ago is not used as a fallback while remote
    // configuration is up; it is overwritten with 0.
    auto none = RemoteExperimentHelper::Open(KExperiment());
    EXPECT_EQ(none->group, G::Invalidate);
    Pump(3);
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":7,"experimentName":"remote","forceGroup":0,"group":0})");

    // A variant with another argument count is skipped with a warning.
    RemoteExpConfig ragged(7, "remote", {{G::A, {{"k", "1"}}}, {G::B, {{"k", "3"}, {"m", "x"}}}, {G::C, {{"k", "3"}}}});
    // B also asks for `k` = "3", but it carries two arguments where A and C carry one, so it is
    // skipped and C wins.
    EXPECT_EQ(RemoteExperimentHelper::MatchGroup(ragged.variantInfos), G::C);
    EXPECT_TRUE(Logged("VariantInfo's argument count matched error."));
    EXPECT_EQ(RemoteExperimentHelper::MatchGroup({}), G::Invalidate);
}

TEST_F(RemoteTest, BeforeRemoteConfigurationIsUpTheStoredGroupIsKeptAndCorrected) {
    auto archive = Archives::GetJsonArchive<RemoteExperiment>("rem_exp_remote");
    RemoteExperiment stored(KExperiment());
    stored.group = G::B;
    stored.forceGroup = G::D;  // out of range for two variants
    archive->MemoryValue() = stored;
    // The save is awaited so that the record is in place before the experiment is opened.
    ASSERT_TRUE(Await(archive->Save()));

    remote->up = false;
    Resolve();
    // This value would match A. Getting B below shows that the values are not consulted while the
    // package is down.
    remote->Set("k", "1");
    auto experiment = RemoteExperimentHelper::Open(KExperiment());
    EXPECT_EQ(experiment->group, G::B);
    EXPECT_EQ(experiment->forceGroup, G::Invalidate);
    Pump(3);
    // The corrected `forceGroup` is written back too, not just fixed in memory.
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":7,"experimentName":"remote","forceGroup":0,"group":2})");
}

TEST_F(RemoteTest, OpeningRefusesBadConfigsAndDoesNotStoreOneWithoutVariants) {
    // An id of 0 and an empty name are refused with different exception types. A config with no
    // variants is accepted, but it opens as Invalidate and leaves no file.
    EXPECT_THROW(RemoteExperimentHelper::Open(KExperiment(0)), std::runtime_error);
    EXPECT_THROW(RemoteExperimentHelper::Open(RemoteExpConfig(7, "", {})), std::invalid_argument);
    auto empty = RemoteExperimentHelper::Open(RemoteExpConfig(7, "bare", {}));
    EXPECT_EQ(empty->group, G::Invalidate);
    EXPECT_TRUE(Logged("Experiment[bare] config is null."));
    Pump(3);
    EXPECT_EQ(FileText("rem_exp_bare"), "");

    Resolve();
    remote->Set("k", "1");
    auto experiment = RemoteExperimentHelper::Open(KExperiment());
    experiment->forceGroup = G::B;
    // Setting the field changes only the object; this call stores it. The matched group stays at 1
    // beside the forced 2, so clearing the force brings A back.
    RemoteExperimentHelper::UpdateExperiment(experiment);
    Pump(3);
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":7,"experimentName":"remote","forceGroup":2,"group":1})");
    RemoteExperimentHelper::ClearForceGroup(experiment);
    Pump(3);
    EXPECT_EQ(FileText("rem_exp_remote"), R"({"id":7,"experimentName":"remote","forceGroup":0,"group":1})");
    RemoteExperimentHelper::Close(experiment);
    // There is no pump after Close: the file is gone by the time the call returns.
    EXPECT_EQ(FileText("rem_exp_remote"), "");
}

TEST_F(RemoteTest, DistributionDownloadKeepsClearsOrIgnoresByTheValue) {
    Resolve();
    const std::string good =
        R"({"configs":[{"experimentName":"x","enable":true,"distributeGroup":2,"distributeObject":0}]})";
    const std::string kept = R"({"configs":[{"experimentName":"x","enable":true,"distributeGroup":2,"distributeObject":0}]})";
    // An empty `value` means the key is absent from the remote values, and an empty `line` means
    // no log line is checked for that row.
    struct Row {
        const char* what;
        std::optional<std::pair<std::string, ValueSource>> value;
        std::string file;  // after the download, with `good` stored before
        std::string line;
    };
    // A missing or merely local value leaves the stored config alone, empty or unparsable remote
    // text clears it, and text that parses replaces it.
    const std::vector<Row> rows = {
        {"no value", std::nullopt, kept, ""},
        {"a local value", std::pair{std::string("{}"), ValueSource::Local}, kept, ""},
        {"empty text", std::pair{std::string(""), ValueSource::Remote}, "", "Distribution config's text is null."},
        {"bad JSON", std::pair{std::string("{oops"), ValueSource::Remote}, "", "Distribution config [{oops] parse failed."},
        {"a new one", std::pair{std::string(R"({"configs":[]})"), ValueSource::Remote}, R"({"configs":[]})", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FirebaseDistributeService service;
        // Each row stores `good` again first, so its result does not depend on what the row before
        // it left behind.
        remote->Set(FirebaseDistributeService::RemoteKey, good);
        service.SyncDistribution();
        Pump(3);
        ASSERT_EQ(FileText("lib_exp_distributions"), kept);
        remote->values.erase(FirebaseDistributeService::RemoteKey);
        if (row.value) remote->Set(FirebaseDistributeService::RemoteKey, row.value->first, row.value->second);
        service.SyncDistribution();
        Pump(3);
        EXPECT_EQ(FileText("lib_exp_distributions"), row.file);
        if (!row.line.empty()) {
            EXPECT_TRUE(Logged(row.line));
        }
    }
    // Five rows with two syncs each make ten start lines.
    EXPECT_EQ(Lines("Start SyncDistribution--------->").size(), 10u);
}

TEST_F(RemoteTest, DistributionApplyReachesOpenLocalExperimentsOfQualifyingUsers) {
    auto x = std::make_shared<LocalExperiment>(LocalExpConfig(3, "x", {1, 1}));
    x->group = G::A;
    auto y = std::make_shared<LocalExperiment>(LocalExpConfig(4, "y", {1, 1, 1}));
    y->group = G::A;
    // Stands in for the table of open experiments; null means that the name is not open.
    auto lookup = [&](const std::string& name) -> std::shared_ptr<LocalExperiment> {
        return name == "x" ? x : name == "y" ? y : nullptr;
    };
    FirebaseDistributeService service(lookup);
    service.SyncExperiments();
    EXPECT_TRUE(Logged("Distribution config is null."));
    // A config with no entries is told apart from no config at all, which the call above reported.
    service.Archive()->MemoryValue() = DistributionConfig{};
    service.SyncExperiments();
    EXPECT_TRUE(Logged("Distribution config's length is 0."));

    ExperimentUserHelper::SetForTests(false, false);
    // Only the first entry may take effect. Both entries for `y` would move it out of A, one to C
    // and one to B, so a wrongly applied one would show.
    service.Archive()->MemoryValue() = DistributionConfig{{
        {"x", true, G::B, DistributeObject::All},
        {"y", false, G::C, DistributeObject::All},      // not enabled
        {"y", true, G::B, DistributeObject::NewUser},   // an old user
        {"missing", true, G::B, DistributeObject::All},  // not open
    }};
    service.SyncExperiments();
    EXPECT_EQ(x->Group(), G::B);
    EXPECT_EQ(x->GroupSource(), GroupSource::DistributeGroup);
    EXPECT_EQ(y->Group(), G::A);
    // The two calls that found nothing to apply logged their start as well.
    EXPECT_EQ(Lines("Start SyncExperiments--------->").size(), 3u);
}

}  // namespace ExperimentTests
