/*
 * Checks on which frame, and with which value or exception, a coroutine resumes after it awaits an
 * engine wait, a routine or an asset load. Small coroutines wrap the awaiters in tasks, and the
 * tests step the engine by hand, so frame counts are exact and a wait that never ends fails at the
 * step limit. Routines that yield known values or throw at a chosen poll feed the nested and
 * failing cases. Failures are expected to come out of the task and not on the console.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Async/Dispatcher/CoroutineExtensions.h"
#include "EngineTest.h"
#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "Engine/Time.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/WaitUntilExtension.h"

using namespace Async::Dispatcher;
using Foundation::GameServices::MainThreadSyncContext;

namespace {

// Returns the frame number at which the await resumed. The awaiter is taken by value so that it
// lives in the coroutine frame for as long as the wait lasts.
template <class Awaiter>
Tasks::Task<int> AwaitAndStamp(Awaiter awaiter) {
    co_await awaiter;
    EXPECT_TRUE(MainThreadSyncContext::IsMainThread());
    co_return Engine::Time::frameCount();
}

// Yields 10, 20, 30 for n = 3 and nothing for n = 0. The coroutine keeps a reference to progress,
// so the caller's variable must outlive the routine.
Engine::Routine CountTo(int n, int& progress) {
    for (int i = 1; i <= n; ++i) {
        progress = i;
        co_yield Engine::Value(i * 10);
    }
}

// The yield moves the throw to a later resumption, so the failure arises while somebody is already
// waiting.
Engine::Routine Failing() {
    co_yield nullptr;
    throw std::runtime_error("routine failed");
}

}  // namespace

class FrameWaitsTest : public EngineTest {
protected:
    // Runs inside SetUp, when folder_ already exists. The temporary stream closes at the end of
    // its statement, so the asset is complete on disk before the engine learns the path.
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions o;
        o.resourcesPath = folder_.path() / "resources";
        std::filesystem::create_directories(o.resourcesPath);
        std::ofstream(o.resourcesPath / "greeting.txt") << "hello";
        return o;
    }
};

TEST_F(FrameWaitsTest, WaitsResumeAtTheExpectedFrame) {
    struct Case {
        const char* name;
        double timeScale;
        std::function<CoroutineAwaiter()> make;
        int expectedFrame;
    };
    // At dt 0.1 and scale 1.0, half a second takes 0.5 / 0.1 = 5 frames. At scale 0.5 a frame adds
    // only 0.05 s of game time, which gives 10, while the real-time wait still needs 5.
    const Case cases[] = {
        {"game-time 0.5 s at dt 0.1", 1.0, [] { return CoroutineExtensions::GetAwaiter(0.5); }, 5},
        {"game time honours the scale", 0.5, [] { return CoroutineExtensions::GetAwaiter(0.5); }, 10},
        {"real time ignores the scale", 0.5,
         [] { return CoroutineExtensions::GetAwaiter(Engine::WaitForSecondsRealtime(0.5)); }, 5},
        {"next frame", 1.0, [] { return CoroutineExtensions::GetAwaiter(Engine::NextFrame{}); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is set before the wait is made and the start frame is read before the
        // coroutine runs, so the difference below counts just the frames of this wait.
        Engine::Time::SetTimeScale(c.timeScale);
        const int start = Engine::Time::frameCount();
        auto task = AwaitAndStamp(c.make());
        ASSERT_TRUE(engine().StepUntil([&] { return task.IsCompleted(); }, 50, 0.1));
        EXPECT_EQ(task.Result() - start, c.expectedFrame);
    }
    Engine::Time::SetTimeScale(1.0);
}

TEST_F(FrameWaitsTest, WaitUntilIsPolledOnceWhenYieldedThenOncePerFrame) {
    int polls = 0;
    bool open = false;
    auto task = AwaitAndStamp(Foundation::GameServices::WaitUntilExtension::GetAwaiter(Engine::WaitUntil([&] {
        ++polls;
        return open;
    })));
    // The first poll happens before any step, as part of starting the wait.
    EXPECT_EQ(polls, 1);
    Step();
    Step();
    EXPECT_EQ(polls, 3);
    // Polls so far: 1 at the start and 2 from the steps. The next step makes the fourth, which
    // succeeds; the step after it shows that a met condition is not polled again.
    open = true;
    Step();
    Step();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(polls, 4);
}

TEST_F(FrameWaitsTest, AWaitMadeOnAWorkerStartsOnTheMainThreadAndCompletesThere) {
    CoroutineAwaiter awaiter;
    // Joined at once, so the awaiter is fully assigned before this thread uses it. AwaitAndStamp
    // itself checks that the wait resumes on the main thread.
    std::thread([&] { awaiter = CoroutineExtensions::GetAwaiter(Engine::NextFrame{}); }).join();
    auto task = AwaitAndStamp(awaiter);
    ASSERT_TRUE(engine().StepUntil([&] { return task.IsCompleted(); }, 5));
}

TEST_F(FrameWaitsTest, NestedRoutineYieldsItsLastValueAndAFailureReachesTheAwaiter) {
    int progress = 0;
    // The routine is a parameter and not a capture: parameters are moved into the coroutine frame,
    // while this temporary lambda is gone after the statement and its captures would dangle.
    auto counting = [](Engine::Routine r) -> Tasks::Task<int> {
        Engine::YieldValue last = co_await CoroutineExtensions::GetAwaiter(std::move(r));
        co_return *last.As<int>();
    }(CountTo(3, progress));
    ASSERT_TRUE(engine().StepUntil([&] { return counting.IsCompleted(); }, 10));
    EXPECT_EQ(progress, 3);
    // The awaited value is the last one yielded, 3 * 10, not the number of steps.
    EXPECT_EQ(counting.Result(), 30);

    auto failing = [](Engine::Routine r) -> Tasks::Task<> {
        co_await CoroutineExtensions::GetAwaiter(std::move(r));
    }(Failing());
    ASSERT_TRUE(engine().StepUntil([&] { return failing.IsCompleted(); }, 10));
    // Reading the result rethrows what the routine threw, with its type kept.
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(FrameWaitsTest, AssetLoadYieldsTheLoadedAsset) {
    // The path is taken by value because the string made from the literal dies with the calling
    // statement, while the load is still running.
    auto load = [](std::string path) -> Tasks::Task<std::string> {
        LoadedAsset asset = co_await CoroutineExtensions::GetAwaiter(Engine::Resources::LoadAsync(path));
        auto text = std::dynamic_pointer_cast<Engine::TextAsset>(asset);
        co_return text ? text->text() : "<none>";
    };
    // Both loads are under way at the same time; neither may disturb the other's result.
    auto found = load("greeting");
    auto missing = load("absent");
    ASSERT_TRUE(engine().StepUntil([&] { return found.IsCompleted() && missing.IsCompleted(); }, 10));
    EXPECT_EQ(found.Result(), "hello");
    EXPECT_EQ(missing.Result(), "<none>");
}

TEST_F(FrameWaitsTest, GetResultBeforeTheWaitEndsFails) {
    auto awaiter = CoroutineExtensions::GetAwaiter(1.0);
    try {
        // No step was made, so the one-second wait cannot have ended.
        awaiter.GetResult();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Can not call [GetResult] method before completed.");
    }
}

namespace {

// A type of its own, so that the catch below accepts only failures planted here; any other
// exception escapes to the test framework.
struct ConditionFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Answers `answer` (keep waiting), and throws on its `failAt`-th poll (1 = the poll made when yielded).
std::function<bool()> FailingCondition(int failAt, const char* what, bool answer = false) {
    // The counter is shared because std::function copies its target; with a counter held by value,
    // each copy would count from its own start. For failAt = 3, two polls answer and the third
    // throws.
    auto polls = std::make_shared<int>(0);
    return [polls, failAt, what, answer]() -> bool {
        if (++*polls >= failAt) throw ConditionFailed(what);
        return answer;
    };
}

// Gives up a frame first, so the condition is polled from inside a running routine and not when
// the awaiter is made.
Engine::Routine YieldsUntil(std::function<bool()> condition) {
    co_yield nullptr;
    co_yield Engine::WaitUntil(std::move(condition));
}

// The last yield is reached only if the inner routine ends without a failure.
Engine::Routine YieldsRoutine(Engine::Routine inner) {
    co_yield nullptr;
    co_yield inner;
    co_yield nullptr;
}

Engine::Routine FailsAfterAFrame(const char* what) {
    co_yield nullptr;
    throw ConditionFailed(what);
}

}  // namespace

TEST_F(FrameWaitsTest, AFailingWaitEndsItsAwaiterFaultedWithThatFailure) {
    using Make = std::function<Tasks::Task<>()>;
    const auto awaitVoid = [](CoroutineAwaiter awaiter) -> Tasks::Task<> { co_await awaiter; };
    const auto awaitRoutine = [](Engine::Routine routine) -> Tasks::Task<> {
        auto awaiter = CoroutineExtensions::GetAwaiter(std::move(routine));
        co_await awaiter;
    };
    struct Case {
        const char* name;
        // A factory and not a finished task, because a condition may throw as soon as the wait is
        // yielded; that has to happen inside the loop, after the console was cleared.
        Make make;
        const char* message;
    };
    const Case cases[] = {
        {"wait-until failing when yielded",
         [&] { return awaitVoid(CoroutineExtensions::GetAwaiter(Engine::WaitUntil(FailingCondition(1, "now")))); },
         "now"},
        {"wait-until failing on a later frame",
         [&] { return awaitVoid(CoroutineExtensions::GetAwaiter(Engine::WaitUntil(FailingCondition(3, "later")))); },
         "later"},
        {"wait-while failing",
         [&] {
             // Wait-while goes on as long as its condition is true, hence the answer true: poll 1
             // keeps waiting, poll 2 throws.
             return awaitVoid(CoroutineExtensions::GetVoidAwaiter(Engine::WaitWhile(FailingCondition(2, "while", true))));
         },
         "while"},
        {"a routine's own wait-until failing",
         [&] { return awaitRoutine(YieldsUntil(FailingCondition(2, "routine's condition"))); },
         "routine's condition"},
        {"a routine nested in the routine failing",
         [&] { return awaitRoutine(YieldsRoutine(FailsAfterAFrame("nested routine"))); }, "nested routine"},
        {"a condition in a nested routine failing",
         [&] { return awaitRoutine(YieldsRoutine(YieldsUntil(FailingCondition(1, "nested condition")))); },
         "nested condition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits the count of logged exceptions below to the current case.
        console().Clear();
        auto task = c.make();
        ASSERT_TRUE(engine().StepUntil([&] { return task.IsCompleted(); }, 10));
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
            // Non-fatal, so a case that does not throw still lets the remaining cases run.
            ADD_FAILURE();
        } catch (const ConditionFailed& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(console().Count(Engine::LogType::Exception), 0u) << "handed to the awaiter, not logged";
    }
}
