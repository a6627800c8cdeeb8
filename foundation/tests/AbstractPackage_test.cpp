/*
 * Checks how a package moves through its start-up states, what it logs on the way and how waiting
 * callers learn the outcome. A table drives single SetStatus calls; the tests after it run whole
 * start-ups through InitAPI, with a Plan choosing when and how the fake one ends. Work that ends
 * later moves on only when a test runs engine frames, so the frame counts decide what is still
 * pending at each check. Two special packages cover background work that fails after success and a
 * package that has no logger.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Time.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "PackagesTestKit.h"
#include "Tasks/Task.h"

namespace packages_test {
namespace {

PACKAGES_TEST_MODULE(Pkg);

// With the defaults the package succeeds inside InitAPI and needs no frames.
FakeConfig Named(std::string id, Plan plan = Plan::SucceedNow, int frames = 0) {
    FakeConfig config;
    config.id = std::move(id);
    config.plan = plan;
    config.frames = frames;
    return config;
}

class PackageTest : public PackagesTest {
protected:
    // Runs before each test. The context is needed by the tests that wait for a task and ask
    // whether they resumed on the main thread.
    void SetUp() override {
        StartEngine();
        MainThreadSyncContext::Install();
    }
};

// One SetStatus call: the state before it, the value passed, and the status, console lines and
// notification expected after it.
struct SetStatusCase {
    std::string name;
    std::optional<Status> from;  // none: a new package
    // An int and not a Status, so that rows can hold values outside the enum, such as 7 and -1.
    int to;
    Status expected;
    // Compared as a whole, so an extra line fails the case just as a missing one does.
    std::vector<Line> lines;
    bool notified;
};

// GoogleTest finds this by name and prints the case name where it would otherwise dump the bytes
// of the struct.
void PrintTo(const SetStatusCase& c, std::ostream* out) {
    *out << c.name;
}

class SetStatusTable : public PackageTest, public ::testing::WithParamInterface<SetStatusCase> {};

TEST_P(SetStatusTable, ChangesLogsAndNotifies) {
    const SetStatusCase& c = GetParam();
    Pkg package(Named("Pkg"));
    if (c.from) package.SetStatus(*c.from);
    // Reaching the start state logs and notifies by itself; both records are emptied so that only
    // the call under test counts.
    console().Clear();
    package.changes.clear();

    // The four states are 0 to 3. Anything else must throw, and the checks below then prove that
    // status, console and change list stayed as they were.
    if (c.to < 0 || c.to > 3) {
        EXPECT_THROW(package.SetStatus(static_cast<Status>(c.to)), std::out_of_range);
    } else {
        package.SetStatus(static_cast<Status>(c.to));
    }

    EXPECT_EQ(package.CurrentStatus(), c.expected);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(package.changes.size(), c.notified ? 1u : 0u);
}

const std::string kIdleRefused = "[Pkg] The Idle state is not allowed to be set externally.";

// A refused Idle logs a warning and notifies nobody, while setting the current status again logs
// and notifies like a real change.
INSTANTIATE_TEST_SUITE_P(
    Packages, SetStatusTable,
    ::testing::Values(
        SetStatusCase{"IdleToInitializing",
                      std::nullopt,
                      1,
                      Status::Initializing,
                      {Plain("[Pkg] Initializing....")},
                      true},
        SetStatusCase{
            "IdleIsRefusedOnANewPackage", std::nullopt, 0, Status::Idle, {Warning(kIdleRefused)}, false},
        SetStatusCase{"IdleIsRefusedLater",
                      Status::Initialized,
                      0,
                      Status::Initialized,
                      {Warning(kIdleRefused)},
                      false},
        SetStatusCase{"Success",
                      Status::Initializing,
                      2,
                      Status::Initialized,
                      {Plain("[Pkg] Initialize success.")},
                      true},
        SetStatusCase{"Failure",
                      Status::Initializing,
                      3,
                      Status::InitializeFailed,
                      {Failure("[Pkg] Initialize failed.")},
                      true},
        SetStatusCase{"SameStatusIsReportedAgain",
                      Status::Initialized,
                      2,
                      Status::Initialized,
                      {Plain("[Pkg] Initialize success.")},
                      true},
        SetStatusCase{"FailedMayStartAgain",
                      Status::InitializeFailed,
                      1,
                      Status::Initializing,
                      {Plain("[Pkg] Initializing....")},
                      true},
        SetStatusCase{"ValueOutsideTheFourThrows", Status::Initializing, 7, Status::Initializing, {}, false},
        SetStatusCase{"NegativeValueThrows", std::nullopt, -1, Status::Idle, {}, false}),
    [](const ::testing::TestParamInfo<SetStatusCase>& info) { return info.param.name; });

// Uses one package per state that a second InitAPI can meet: Initialized and Initializing ignore
// it, InitializeFailed runs Init again.
TEST_F(PackageTest, SecondInitIsIgnoredUnlessTheFirstFailed) {
    Pkg up(Named("Up"));
    up.InitAPI();
    console().Clear();
    up.InitAPI();
    EXPECT_EQ(up.initCalls, 1);
    EXPECT_TRUE(Lines().empty()) << "an Initialized package logs nothing the second time";

    Pkg down(Named("Down", Plan::FailNow));
    down.InitAPI();
    down.InitAPI();
    EXPECT_EQ(down.initCalls, 2);
    EXPECT_EQ(down.CurrentStatus(), Status::InitializeFailed);

    Pkg pending(Named("Pending", Plan::SucceedLater, 1));
    pending.InitAPI();
    pending.InitAPI();
    EXPECT_EQ(pending.initCalls, 1) << "ignored while Initializing";
    engine().RunFrames(2);
    EXPECT_EQ(pending.CurrentStatus(), Status::Initialized);
}

// The two references are written when the coroutine resumes, so the caller's variables must live
// until the task completes. The returned frame count tells when that was.
Tasks::Task<int> AwaitOnMain(Tasks::Task<InitResult> task, InitResult& result, bool& onMain) {
    result = co_await task;
    onMain = MainThreadSyncContext::IsMainThread();
    co_return Engine::Time::frameCount();
}

// No frame is run here: a task asked for after the start-up has ended must already be complete.
TEST_F(PackageTest, InitTaskIsCompleteOnceTheStatusIsFinal) {
    Pkg up(Named("Up"));
    up.InitAPI();
    auto success = up.InitTask();
    ASSERT_TRUE(success.IsCompleted());
    EXPECT_EQ(success.Result(), InitResult::Success);

    Pkg thrown(Named("Thrown", Plan::Throw));
    thrown.InitAPI();
    auto failure = thrown.InitTask();
    ASSERT_TRUE(failure.IsCompleted());
    EXPECT_EQ(failure.Result(), InitResult::Failure) << "a failed start-up is a result, not an exception";
}

TEST_F(PackageTest, PendingInitTasksWaitFrameByFrameAndResumeOnTheMainThread) {
    Pkg late(Named("Late", Plan::SucceedLater, 3));
    late.InitAPI();
    // Two tasks from one start-up; each must complete by itself, whether or not a coroutine awaits
    // it.
    auto first = late.InitTask();
    auto second = late.InitTask();
    EXPECT_FALSE(first.IsCompleted());

    // Both start with the wrong answer, so the checks at the end pass only if the coroutine really
    // resumed and wrote them.
    InitResult result = InitResult::Failure;
    bool onMain = false;
    auto awaited = AwaitOnMain(first, result, onMain);
    // The plan takes three frames: after two the wait must still be open, and three more bring it
    // to an end.
    engine().RunFrames(2);
    EXPECT_FALSE(awaited.IsCompleted());
    engine().RunFrames(3);

    ASSERT_TRUE(awaited.IsCompleted());
    EXPECT_EQ(result, InitResult::Success);
    EXPECT_TRUE(onMain);
    EXPECT_GE(awaited.Result(), 3);
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), InitResult::Success);
}

TEST_F(PackageTest, LateFailureGivesFailureAndAVanishedPackageEndsTheWait) {
    Pkg broken(Named("Broken", Plan::ThrowLater, 1));
    broken.InitAPI();
    auto failed = broken.InitTask();
    engine().RunFrames(3);
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_EQ(failed.Result(), InitResult::Failure);

    // Held by pointer so that the test can destroy the package while a task still waits on it.
    auto pending = std::make_unique<Pkg>(Named("Gone"));
    // Set directly and without InitAPI, so no start-up runs that could end the wait; only the
    // destruction below can.
    pending->SetStatus(Status::Initializing);
    auto orphaned = pending->InitTask();
    pending.reset();
    engine().RunFrames(2);
    ASSERT_TRUE(orphaned.IsCompleted());
    EXPECT_EQ(orphaned.Result(), InitResult::Failure);
}

// Reports success at once, then its background work fails.
class Hasty final : public FakeModule {
public:
    using FakeModule::FakeModule;

protected:
    void Init() override {
        // The status must be final before the task starts, because the test is about a failure
        // that comes after success.
        SetStatus(Status::Initialized);
        RunInitAsync(FailSoon());
    }

private:
    // Waits one frame before throwing, so the exception arrives after Init has returned and not
    // during it.
    Tasks::Task<> FailSoon() {
        auto nextFrame = Async::Dispatcher::CoroutineExtensions::GetAwaiter(Engine::NextFrame{});
        co_await nextFrame;
        throw std::runtime_error("background work failed");
    }
};

TEST_F(PackageTest, LateFailureAfterSuccessIsLoggedButDoesNotUndoTheSuccess) {
    Hasty hasty(Named("Hasty"));
    hasty.InitAPI();
    engine().RunFrames(2);
    EXPECT_EQ(hasty.CurrentStatus(), Status::Initialized);
    // The exception itself must be logged, but not the usual failure line, since the status stays
    // Initialized.
    EXPECT_TRUE(console().Contains(Engine::LogType::Exception, "background work failed"));
    EXPECT_FALSE(console().ContainsText(Engine::LogType::Error, "Initialize failed."));
}

// Has no logger, and makes SetStatus public so that the test can call it from outside.
class Silent final : public PackageModule {
public:
    std::optional<std::string> Id() const override { return "Silent"; }
    ILogger* Logger() const override { return nullptr; }
    using PackageModule::SetStatus;

protected:
    void Init() override { SetStatus(Status::Initialized); }
};

TEST_F(PackageTest, APackageWithoutLoggerChangesStatusSilently) {
    Silent silent;
    silent.InitAPI();
    // With a logger this refusal writes a warning; here the status must stay the same with nothing
    // written.
    silent.SetStatus(Status::Idle);
    EXPECT_EQ(silent.CurrentStatus(), Status::Initialized);
    EXPECT_TRUE(silent.InitSucceed());
    EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace packages_test
