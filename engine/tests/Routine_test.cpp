/*
 * Runs coroutine routines through engine frames and checks when they resume, which value they keep
 * and how they end. Most tests start a routine on a Host component, which runs it at once up to
 * its first yield, and then step the engine and compare frame counts or recorded lines. The frame
 * count begins at 0 after a restart, so an expected frame is also the number of steps taken. Later
 * tests cover failure handlers and watch for the moment a routine's frame is destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Routine.h"
#include "Engine/TextAsset.h"
#include "Engine/Time.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using Engine::GameObject;
using Engine::Routine;
using Engine::YieldValue;

// Runs routines for the tests.
class Host : public Engine::MonoBehaviour {};

class RoutineTest : public EngineTest {
protected:
    // Creates the host object on first use and returns the same component afterwards. After a
    // Restart or the destruction of its object, host_ must be set to null before the next call, or
    // this returns a stale pointer.
    Host* host() {
        if (!host_) host_ = GameObject::Create("host")->AddComponent<Host>();
        return host_;
    }
    Host* host_ = nullptr;
};

// Yields one wait and notes the frame it resumed on.
Routine WaitOnce(YieldValue wait, int* resumedAt) {
    // The wait was taken by value, so it lives in the coroutine frame across the suspension;
    // resumedAt is a plain pointer, and its target must outlive the routine.
    co_yield wait;
    *resumedAt = Engine::Time::frameCount();
}

// One row of the timing table. The wait is a factory, not a finished value, so it is built after
// the engine has restarted for that row.
struct WaitCase {
    std::string name;
    std::function<YieldValue()> wait;
    // Unscaled seconds per step. Scaled waits count dt times timeScale: 0.5 s at 0.1 and double
    // speed adds 0.2 a frame, giving 0.2, 0.4 and 0.6, so it ends in frame 3. At half speed each
    // frame adds 0.05 and it takes 10.
    double dt;
    double timeScale;
    int expectedFrame;  // frame count when the routine goes on (started at frame 0)
};

TEST_F(RoutineTest, WaitsResumeOnTheExpectedFrame) {
    const std::vector<WaitCase> cases = {
        {"null", [] { return YieldValue(nullptr); }, 0.1, 1.0, 1},
        {"next frame", [] { return YieldValue(Engine::NextFrame{}); }, 0.1, 1.0, 1},
        {"plain value", [] { return YieldValue(Engine::Value(42)); }, 0.1, 1.0, 1},
        {"0.5 s at 0.1", [] { return YieldValue(Engine::WaitForSeconds(0.5)); }, 0.1, 1.0, 5},
        {"0.5 s at 0.1, double speed", [] { return YieldValue(Engine::WaitForSeconds(0.5)); }, 0.1, 2.0, 3},
        {"0.5 s at 0.1, half speed", [] { return YieldValue(Engine::WaitForSeconds(0.5)); }, 0.1, 0.5, 10},
        {"zero seconds still waits a frame", [] { return YieldValue(Engine::WaitForSeconds(0)); }, 0.1, 1.0,
         1},
        {"1 s at 1/60", [] { return YieldValue(Engine::WaitForSeconds(1.0)); }, 1.0 / 60, 1.0, 60},
        {"realtime ignores scale", [] { return YieldValue(Engine::WaitForSecondsRealtime(0.5)); }, 0.1, 4.0,
         5},
        {"wait-until true at once", [] { return YieldValue(Engine::WaitUntil([] { return true; })); }, 0.1,
         1.0, 0},
        {"wait-while false at once", [] { return YieldValue(Engine::WaitWhile([] { return false; })); }, 0.1,
         1.0, 0},
        {"wait-until frame 3",
         [] { return YieldValue(Engine::WaitUntil([] { return Engine::Time::frameCount() >= 3; })); }, 0.1,
         1.0, 3},
        {"wait-while before frame 2",
         [] { return YieldValue(Engine::WaitWhile([] { return Engine::Time::frameCount() < 2; })); }, 0.1,
         1.0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the frame count back to 0, which expectedFrame relies on.
        Restart();
        // The old host belonged to the engine that was just replaced; clearing the pointer makes
        // host() create a new one.
        host_ = nullptr;
        Engine::Time::SetTimeScale(c.timeScale);
        // Uses -1 for "not resumed yet", since a condition that is met at once resumes in frame 0.
        int resumedAt = -1;
        host()->StartCoroutine(WaitOnce(c.wait(), &resumedAt));
        // The limit of 100 steps ends the case if the routine never resumes, and resumedAt then
        // fails the comparison as -1.
        engine().StepUntil([&] { return resumedAt >= 0; }, 100, c.dt);
        EXPECT_EQ(resumedAt, c.expectedFrame);
    }
}

TEST_F(RoutineTest, StartCoroutineRunsAtOnceUpToTheFirstYield) {
    Lines steps;
    // The closure is kept in a named local because a coroutine lambda reaches its captures through
    // the closure object; a temporary one would be gone by the time the routine resumes.
    auto routine = [&]() -> Routine {
        steps.push_back("before");
        co_yield nullptr;
        steps.push_back("after");
    };
    auto coroutine = host()->StartCoroutine(routine());
    EXPECT_EQ(steps, (Lines{"before"}));
    EXPECT_FALSE(coroutine.IsDone());
    engine().Step();
    EXPECT_EQ(steps, (Lines{"before", "after"}));
    EXPECT_TRUE(coroutine.IsDone());
}

TEST_F(RoutineTest, WaitUntilIsPolledOnceAtYieldThenOncePerFrame) {
    int polls = 0;
    bool open = false;
    bool done = false;
    auto routine = [&]() -> Routine {
        co_yield Engine::WaitUntil([&] {
            ++polls;
            return open;
        });
        done = true;
    };
    host()->StartCoroutine(routine());
    // The first poll happens inside StartCoroutine, when the routine yields. Three frames then
    // make 4 polls, and the frame that finds the condition true makes 5. After that the wait is
    // over and polling stops.
    EXPECT_EQ(polls, 1);
    engine().RunFrames(3);
    EXPECT_EQ(polls, 4);
    open = true;
    engine().Step();
    EXPECT_EQ(polls, 5);
    EXPECT_TRUE(done);
    engine().RunFrames(2);
    EXPECT_EQ(polls, 5);
}

TEST_F(RoutineTest, CustomYieldInstructionIsPolledLikeWaitUntil) {
    struct Countdown : Engine::CustomYieldInstruction {
        int left = 2;
        // Counts down with each poll: the one at the yield sees 2 and the one in frame 1 sees 1,
        // so both keep waiting. Frame 2 sees 0 and lets the routine go on.
        bool keepWaiting() override { return left-- > 0; }
    };
    int resumedAt = -1;
    host()->StartCoroutine(WaitOnce(std::make_shared<Countdown>(), &resumedAt));
    engine().StepUntil([&] { return resumedAt >= 0; }, 10);
    EXPECT_EQ(resumedAt, 2);
}

// Takes three frames at 0.1 s each: the plain value costs one, and the 0.2 s wait that starts in
// frame 1 ends in frame 3.
Routine Inner(Lines* steps) {
    steps->push_back("inner-1");
    co_yield Engine::Value(std::string("inner value"));
    steps->push_back("inner-2");
    co_yield Engine::WaitForSeconds(0.2);
    steps->push_back("inner-end");
}

Routine Outer(Lines* steps) {
    steps->push_back("outer-start");
    // Yielding a routine starts it right away, so "inner-1" is recorded before the first engine
    // step.
    co_yield Inner(steps);
    steps->push_back("outer-after-inner@" + std::to_string(Engine::Time::frameCount()));
    co_yield Engine::Value(7);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideAndTheOuterGoesOnWhenItEnds) {
    Lines steps;
    auto coroutine = host()->StartCoroutine(Outer(&steps));
    EXPECT_EQ(steps, (Lines{"outer-start", "inner-1"}));
    EXPECT_EQ(coroutine.Current().kind(), Engine::YieldKind::Routine)
        << "the outer one yielded the inner routine";
    engine().Step(0.1);
    EXPECT_EQ(steps, (Lines{"outer-start", "inner-1", "inner-2"}));
    engine().Step(0.1);
    engine().Step(0.1);
    // The inner wait ended in frame 3; the outer resumed in that same frame.
    EXPECT_EQ(steps, (Lines{"outer-start", "inner-1", "inner-2", "inner-end", "outer-after-inner@3"}));
    ASSERT_NE(coroutine.Current().As<int>(), nullptr);
    EXPECT_EQ(*coroutine.Current().As<int>(), 7);
    // The plain value 7 still waits one frame, so the outer routine ends in frame 4, not in the
    // frame that produced the value.
    EXPECT_FALSE(coroutine.IsDone());
    engine().Step(0.1);
    EXPECT_TRUE(coroutine.IsDone());
    EXPECT_EQ(*coroutine.Current().As<int>(), 7) << "the last value stays after the end";
}

TEST_F(RoutineTest, ARoutineDrivenByHandKeepsItsLastValue) {
    auto values = []() -> Routine {
        co_yield Engine::Value(1);
        co_yield Engine::Value(std::string("two"));
    }();
    // Before the first MoveNext nothing has run, and Current reads as a next-frame wait.
    EXPECT_TRUE(values.Current().IsNextFrame());
    ASSERT_TRUE(values.MoveNext());
    EXPECT_EQ(*values.Current().As<int>(), 1);
    ASSERT_TRUE(values.MoveNext());
    // Asking for a type other than the stored one yields null, not a conversion or an exception.
    EXPECT_EQ(values.Current().As<int>(), nullptr);
    EXPECT_EQ(*values.Current().As<std::string>(), "two");
    // This call runs the body to its end. It returns false and leaves the last yielded value in
    // place.
    EXPECT_FALSE(values.MoveNext());
    EXPECT_TRUE(values.IsDone());
    EXPECT_EQ(*values.Current().As<std::string>(), "two");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndGoesToTheConsole) {
    bool after = false;
    auto failing = [&]() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("routine failed");
        after = true;
        co_yield nullptr;
    };
    Lines steps;
    auto outer = [&]() -> Routine {
        co_yield failing();
        steps.push_back("outer went on");
    };
    auto coroutine = host()->StartCoroutine(outer());
    engine().RunFrames(3);
    EXPECT_TRUE(coroutine.IsDone());
    EXPECT_FALSE(after);
    EXPECT_TRUE(steps.empty()) << "a failure ends the whole chain";
    // Logged once, although the exception passed through two nested routines.
    EXPECT_EQ(engine().Console().Count(Engine::LogType::Exception), 1u);
    EXPECT_TRUE(engine().Console().Contains(Engine::LogType::Exception, "routine failed"));
}

TEST_F(RoutineTest, StoppingEndsTheRoutineAndItsLocals) {
    // Reports the destruction of the coroutine frame that holds it as a local.
    struct Witness {
        bool* gone;
        ~Witness() { *gone = true; }
    };
    // Both routines point their witness at this one flag, so it tells that at least one of the
    // frames was destroyed.
    bool localGone = false;
    int ticks = 0;
    auto ticking = [&]() -> Routine {
        Witness witness{&localGone};
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    };
    auto a = host()->StartCoroutine(ticking());
    auto b = host()->StartCoroutine(ticking());
    engine().Step();
    // Two starts give 2 ticks and one frame adds 2 more. With a stopped, the next frame adds a
    // single tick from b, which makes 5.
    EXPECT_EQ(ticks, 4);
    host()->StopCoroutine(a);
    EXPECT_TRUE(a.IsDone());
    engine().Step();
    EXPECT_EQ(ticks, 5);
    host()->StopAllCoroutines();
    engine().Step();
    EXPECT_EQ(ticks, 5);
    EXPECT_TRUE(b.IsDone());
    a = {};
    b = {};
    engine().Step();  // the engine lets go of finished coroutines at the end of the routine phase
    EXPECT_TRUE(localGone);
}

TEST_F(RoutineTest, ARoutineMayStopItsOwnBehaviourFromInside) {
    int ticks = 0;
    auto selfStopping = [&]() -> Routine {
        for (;;) {
            ++ticks;
            // The routine is running while it gets stopped, so it carries on to its next yield and
            // is not resumed after that. The start gives tick 1, the first frame tick 2, and the
            // other three frames add none.
            if (ticks == 2) host()->StopAllCoroutines();
            co_yield nullptr;
        }
    };
    auto coroutine = host()->StartCoroutine(selfStopping());
    engine().RunFrames(4);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(coroutine.IsDone());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsItsRoutines) {
    int ticks = 0;
    auto ticking = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_yield nullptr;
        }
    };
    auto coroutine = host()->StartCoroutine(ticking());
    host()->gameObject()->SetActive(false);
    EXPECT_TRUE(coroutine.IsDone());
    engine().Step();
    EXPECT_EQ(ticks, 1);
    // Starting on an inactive object is refused with an error line.
    auto refused = host()->StartCoroutine(ticking());
    EXPECT_TRUE(refused.IsDone());
    EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "is inactive"));
    // Reactivating the object does not bring back the coroutine that was stopped; a new one has to
    // be started.
    host()->gameObject()->SetActive(true);
    auto again = host()->StartCoroutine(ticking());
    // The host component dies with its object, so host() must not be called again in this test.
    Engine::Object::DestroyImmediate(host()->gameObject());
    EXPECT_TRUE(again.IsDone());
    engine().Step();
    // One tick came from the first start and one from the last. The refused start added none, so
    // its body did not run even up to the first yield.
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, ARoutineCanWaitForAnotherStartedCoroutine) {
    Lines steps;
    auto slow = [&]() -> Routine {
        co_yield Engine::WaitForSeconds(0.3);
        steps.push_back("slow done");
    };
    // The handle is a by-value parameter and is kept in the coroutine frame, so it remains valid
    // while the routine is suspended.
    auto waiting = [&](Engine::Coroutine other) -> Routine {
        co_yield other;
        steps.push_back("waiter resumed@" + std::to_string(Engine::Time::frameCount()));
    };
    auto first = host()->StartCoroutine(slow());
    host()->StartCoroutine(waiting(first));
    engine().RunFrames(4, 0.1);
    // The slow routine ends in frame 3, after 0.3 s in steps of 0.1, and the waiter resumes in
    // that same frame, not one later.
    EXPECT_EQ(steps, (Lines{"slow done", "waiter resumed@3"}));
}

TEST_F(RoutineTest, OneRoutineCannotRunInTwoCoroutines) {
    auto shared = []() -> Routine {
        for (;;) co_yield nullptr;
    }();
    host()->StartCoroutine(shared);
    // Copies of a Routine refer to the same coroutine, so a second start would have two owners
    // advance one set of locals. It is rejected with an exception.
    EXPECT_THROW(host()->StartCoroutine(shared), std::logic_error);
}

// Adds a resource folder with one text file. The file has to be written before the restart that
// points the engine at it, and host_ is still null at that moment, so no stale pointer is left.
class RoutineAssetTest : public RoutineTest {
protected:
    RoutineAssetTest() {
        const auto resources = folder_.path() / "resources";
        std::filesystem::create_directories(resources);
        std::ofstream(resources / "greeting.txt") << "hello";
        Engine::EngineOptions options;
        options.resourcesPath = resources;
        Restart(options);
    }
};

TEST_F(RoutineAssetTest, ARoutineWaitsForAnAssetLoadAndGetsTheAsset) {
    std::shared_ptr<Engine::TextAsset> loaded;
    int resumedAt = -1;
    auto loading = [&]() -> Routine {
        auto request = Engine::Resources::LoadAsync("greeting");
        co_yield request;
        resumedAt = Engine::Time::frameCount();
        // The asset is handed out through a base pointer; the cast leaves loaded null if it is
        // missing or of another type.
        loaded = std::dynamic_pointer_cast<Engine::TextAsset>(request->asset());
    };
    // Must come before StartCoroutine, which runs the routine up to its first yield and thereby
    // already issues the load.
    Engine::Resources::SetLoadFrames(2);
    host()->StartCoroutine(loading());
    engine().RunFrames(3);
    EXPECT_EQ(resumedAt, 2);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->text(), "hello");
    EXPECT_EQ(loaded->name(), "greeting");
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

// The routine stores just the pointer, so the text has to live until the throw a frame later;
// string literals do.
Routine ThrowsAfterAFrame(const char* what) {
    co_yield nullptr;
    throw std::runtime_error(what);
}

// Adds one level of nesting, so a test can see how a failure travels outward.
Routine Nests(Routine inner) { co_yield inner; }

Routine WaitsUntil(std::function<bool()> condition) { co_yield Engine::WaitUntil(std::move(condition)); }

// Counts its frames' destruction, so a test sees when the engine lets a routine go.
struct FrameWitness {
    int* destroyed;
    explicit FrameWitness(int* d) : destroyed(d) {}
    // Leaves the source with a null pointer, so its destructor counts nothing. The argument is
    // moved into the coroutine frame on the way in, and just the last holder reports, once per
    // routine.
    FrameWitness(FrameWitness&& o) noexcept : destroyed(std::exchange(o.destroyed, nullptr)) {}
    ~FrameWitness() {
        if (destroyed) ++*destroyed;
    }
};

// The parameter has no name but is still moved into the coroutine frame and destroyed with it,
// which ties the count to the frame's lifetime.
Routine Forever(FrameWitness) {
    for (;;) co_yield nullptr;
}

TEST_F(RoutineTest, AFailureStoppingACoroutineGoesToItsRoutinesHandlerInsteadOfTheConsole) {
    const std::pair<const char*, std::function<Routine()>> cases[] = {
        {"the routine throws", [] { return ThrowsAfterAFrame("own"); }},
        {"a nested routine throws", [] { return Nests(ThrowsAfterAFrame("nested")); }},
        {"a yielded condition throws", [] { return WaitsUntil([]() -> bool { throw std::runtime_error("cond"); }); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        engine().Console().Clear();
        std::string seen;
        Routine routine = make();
        // The handler has to be attached before the start: a yielded condition is polled at the
        // yield, so the third case already throws inside StartCoroutine. The copy passed to
        // StartCoroutine shares the handler with this one.
        routine.OnFailure([&](std::exception_ptr error) {
            try {
                // An exception_ptr cannot be read directly; rethrowing it is the way to get at the
                // message.
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                seen = e.what();
            }
        });
        auto coroutine = host()->StartCoroutine(routine);
        engine().RunFrames(3);
        EXPECT_TRUE(coroutine.IsDone());
        EXPECT_FALSE(seen.empty());
        EXPECT_EQ(engine().Console().Count(Engine::LogType::Exception), 0u);
    }
    host()->StartCoroutine(ThrowsAfterAFrame("unhandled"));
    engine().RunFrames(2);
    EXPECT_EQ(engine().Console().Count(Engine::LogType::Exception), 1u) << "without a handler it is logged";
}

TEST_F(RoutineTest, AStoppedCoroutineLetsItsRoutineGoAtOnceButKeepsItsLastValue) {
    int destroyed = 0;
    auto coroutine = host()->StartCoroutine(Forever(FrameWitness(&destroyed)));
    engine().Step();
    EXPECT_EQ(destroyed, 0);
    host()->StopCoroutine(coroutine);
    EXPECT_EQ(destroyed, 1) << "freed on stop, though the handle is still held";
    EXPECT_TRUE(coroutine.IsDone());
    // The value outlives the routine's frame: the last yield was null, which reads as a next-frame
    // wait.
    EXPECT_TRUE(coroutine.Current().IsNextFrame());
}

TEST_F(RoutineTest, TearingDownManyObjectsStopsEachOnesRoutinesAndKeepsTheSceneConsistent) {
    int destroyed = 0;
    auto* kept = GameObject::Create("kept");
    Engine::Object::DontDestroyOnLoad(kept);
    std::vector<GameObject*> parents;
    for (int i = 0; i < 200; ++i) {
        auto* object = GameObject::Create("object " + std::to_string(i));
        // Each parent and its child run one routine apiece, so the 200 pairs hold 400 witnesses in
        // total.
        object->AddComponent<Host>()->StartCoroutine(Forever(FrameWitness(&destroyed)));
        auto* child = GameObject::Create("child");
        child->SetParent(object);
        child->AddComponent<Host>()->StartCoroutine(Forever(FrameWitness(&destroyed)));
        parents.push_back(object);
    }
    auto* last = GameObject::Create("kept too");
    Engine::Object::DontDestroyOnLoad(last);
    engine().Step();
    Engine::Object::DestroyImmediate(parents[10]);
    // Destroying a parent takes its child along, so one object accounts for two routines.
    EXPECT_EQ(destroyed, 2);
    // Destroy is checked after a step, in contrast to DestroyImmediate above, whose effect is
    // checked right away.
    Engine::Object::Destroy(parents[20]);
    engine().Step();
    EXPECT_EQ(destroyed, 4);
    engine().LoadScene();
    // Loading a scene removes the remaining 198 pairs: 396 more on top of the 4 already counted.
    EXPECT_EQ(destroyed, 400);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Host>(true).size(), 0u);
    // The two kept objects were created at opposite ends of the list, so indices 0 and 1 show that
    // the gap between them was closed.
    EXPECT_EQ(kept->GetSiblingIndex(), 0);
    EXPECT_EQ(last->GetSiblingIndex(), 1);
    engine().Step();
    auto* fresh = GameObject::Create("fresh");
    EXPECT_EQ(fresh->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace EngineTests
