/*
 * Checks the Firebase dependency check and its repair: which status they give, on which frame and
 * on which thread. A test sets a script, calls a method that returns a task, and steps the engine
 * until the task ends. The script, the journal and the memory of a fix are static, and they last
 * until Reset or the end of the engine. Where the resumption matters, a small coroutine awaits the
 * task and writes down the frame and thread on which it continued.
 */
#include "Platform/Firebase/FirebaseApp.h"

#include <gtest/gtest.h>

#include <optional>

#include "Engine/Time.h"
#include "PlatformTest.h"

using namespace Platform::Firebase;

namespace {

// Awaits the task the way a service does (from the main thread) and notes where it came back.
struct Arrival {
    std::optional<DependencyStatus> status;
    // Stays at -1 until the awaiter has resumed.
    int frame = -1;
    bool onMainThread = false;
};

// The task is taken by value, so the coroutine keeps its own copy while suspended. The arrival is
// a reference and must outlive the coroutine. If the task has already ended, the whole body runs
// before this call returns.
Tasks::FireAndForget AwaitCheck(Tasks::Task<DependencyStatus> task, Arrival& arrival) {
    DependencyStatus status = co_await task;
    arrival.status = status;
    arrival.frame = Engine::Time::frameCount();
    arrival.onMainThread = Engine::GameEngine::Get().IsMainThread();
}

class FirebaseAppTest : public PlatformTest {};

struct DependencyCase {
    const char* name;
    FirebaseAppScript script;
    DependencyStatus beforeFix;
    DependencyStatus afterFix;
};

TEST_F(FirebaseAppTest, ScriptedDependenciesBeforeAndAfterAFix) {
    // "missing" and "fixed" give the same first answer and differ only after the repair: the first
    // stays UnavailableMissing, the second turns Available. For "available" the repair changes
    // nothing.
    const DependencyCase cases[] = {
        {"available", FirebaseAppScript::Available(), DependencyStatus::Available,
         DependencyStatus::Available},
        {"missing", FirebaseAppScript::Missing(), DependencyStatus::UnavailableMissing,
         DependencyStatus::UnavailableMissing},
        {"fixed", FirebaseAppScript::Fixed(), DependencyStatus::UnavailableMissing,
         DependencyStatus::Available},
    };
    for (const DependencyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so without this a fix made in one case would still count in
        // the next, and the journal would hold more than the six entries expected below.
        FirebaseApp::Reset();
        FirebaseApp::SetScript(c.script);

        auto first = FirebaseApp::CheckDependenciesAsync();
        Step();
        ASSERT_TRUE(first.IsCompletedSuccessfully());
        EXPECT_EQ(first.Result(), c.beforeFix);

        auto fix = FirebaseApp::FixDependenciesAsync();
        Step();
        ASSERT_TRUE(fix.IsCompletedSuccessfully());
        auto second = FirebaseApp::CheckDependenciesAsync();
        Step();
        EXPECT_EQ(second.Result(), c.afterFix);

        // Every call is journaled when made and again when it completes, so three calls give six
        // entries in strict alternation.
        EXPECT_EQ(FirebaseApp::Journal().Calls(),
                  (std::vector<std::string>{"CheckDependenciesAsync", "CheckDependenciesCompleted",
                                            "FixDependenciesAsync", "FixDependenciesCompleted",
                                            "CheckDependenciesAsync", "CheckDependenciesCompleted"}));
    }
}

TEST_F(FirebaseAppTest, CompletionArrivesOnTheMainThreadAtTheScriptedFrame) {
    const struct { int frames; } cases[] = {{0}, {1}, {3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        // Missing differs from the default script's answer, Available, so the status checked below
        // proves that this script was used.
        FirebaseAppScript script = FirebaseAppScript::Missing();
        script.frames = c.frames;
        FirebaseApp::SetScript(script);

        const int start = Engine::Time::frameCount();
        Arrival arrival;
        AwaitCheck(FirebaseApp::CheckDependenciesAsync(), arrival);
        if (c.frames == 0) {
            EXPECT_EQ(arrival.frame, start) << "no latency: the answer is there at once";
        } else {
            // For three frames, two steps must leave the arrival empty and the third fills it at
            // start + 3. For one frame this steps zero times, and the check is made in the
            // starting frame.
            Step(c.frames - 1);
            EXPECT_FALSE(arrival.status.has_value()) << "one frame early";
            Step();
            EXPECT_EQ(arrival.frame, start + c.frames);
        }
        EXPECT_EQ(arrival.status, DependencyStatus::UnavailableMissing);
        EXPECT_TRUE(arrival.onMainThread);
    }
}

TEST_F(FirebaseAppTest, WorkerDeliveryStillResumesTheMainThreadAwaiter) {
    // A real thread is used here in place of the manual executor, so the task is completed off the
    // main thread.
    Tasks::ThreadPool pool(1);
    Tasks::SetDefaultExecutor(&pool);
    FirebaseAppScript script;
    script.thread = Platform::DeliveryThread::Worker;
    FirebaseApp::SetScript(script);
    Arrival arrival;
    auto task = FirebaseApp::CheckDependenciesAsync();
    AwaitCheck(task, arrival);
    Step();
    // Blocks until the worker has completed the task. Without it the step below might run too
    // early to find the awaiter in the main thread's queue.
    task.Wait();  // completed by the pool's thread
    EXPECT_FALSE(arrival.status.has_value()) << "the awaiter goes back through the main thread's queue";
    Step();
    EXPECT_EQ(arrival.status, DependencyStatus::Available);
    EXPECT_TRUE(arrival.onMainThread);
    // The pool is local to this test, so the default executor must be switched back before the
    // pool is destroyed.
    Tasks::SetDefaultExecutor(&background_);
}

TEST_F(FirebaseAppTest, CheckAndFixRepairsOnlyWhenNeededAndAFaultedCheckFaults) {
    FirebaseApp::SetScript(FirebaseAppScript::Available());
    auto available = FirebaseApp::CheckAndFixDependenciesAsync();
    // The number of frames is not the point here, so the loop stops as soon as the task ends and
    // gives up after 10 frames.
    engine().StepUntil([&] { return available.IsCompleted(); }, 10);
    EXPECT_EQ(available.Result(), DependencyStatus::Available);
    EXPECT_EQ(FirebaseApp::Journal().Count("FixDependenciesAsync"), 0u);

    FirebaseApp::SetScript(FirebaseAppScript::Fixed());
    auto fixed = FirebaseApp::CheckAndFixDependenciesAsync();
    engine().StepUntil([&] { return fixed.IsCompleted(); }, 10);
    EXPECT_EQ(fixed.Result(), DependencyStatus::Available);
    // The journal was not cleared after the first part, where this count was 0, so the 1 comes
    // from this repair alone.
    EXPECT_EQ(FirebaseApp::Journal().Count("FixDependenciesAsync"), 1u);

    FirebaseAppScript faulty;
    faulty.faultCheck = true;
    FirebaseApp::SetScript(faulty);
    auto faulted = FirebaseApp::CheckDependenciesAsync();
    Step();
    EXPECT_TRUE(faulted.IsFaulted());
}

// A plain test without the fixture, because it needs two engines one after the other. The inner
// scope destroys the first engine before the second is built.
TEST(FirebaseAppReset, AnEngineEndForgetsTheScriptAndTheFix) {
    {
        Engine::GameEngine engine;
        FirebaseApp::SetScript(FirebaseAppScript::Fixed());
        auto fix = FirebaseApp::FixDependenciesAsync();
        engine.Step();
        ASSERT_TRUE(fix.IsCompleted());
    }
    Engine::GameEngine engine;
    EXPECT_EQ(FirebaseApp::Journal().Size(), 0u);
    auto check = FirebaseApp::CheckDependenciesAsync();
    engine.Step();
    // Had the Fixed script survived without its repair, the answer would be UnavailableMissing.
    // Available is what the default script gives.
    EXPECT_EQ(check.Result(), DependencyStatus::Available);
}

}  // namespace
