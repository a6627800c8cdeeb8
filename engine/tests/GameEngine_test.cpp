/*
 * Tests the engine's lifetime, its load hooks and its clocks. The lifetime and hook tests build
 * engines by hand in inner scopes, because they check what holds before, during and after one; the
 * clock tests take theirs from the fixture. Hooks and resets belong to the process and outlast an
 * engine, so those tests register them once and clear what earlier runs recorded. Time moves by
 * explicit calls and not with the real clock, which is why exact values can be expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <thread>

#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/MainThreadQueue.h"
#include "Engine/Time.h"
#include "EngineFixture.h"
#include "Tasks/SynchronizationContext.h"
#include "Tasks/Unhandled.h"

namespace EngineTests {
namespace {

using Engine::GameEngine;

TEST(GameEngineLifetime, OneEngineAtATimeAndFacadesNeedOne) {
    // Holds only if the tests that ran earlier in this process have destroyed their engines.
    EXPECT_FALSE(GameEngine::Exists());
    EXPECT_THROW(GameEngine::Get(), std::logic_error);
    EXPECT_THROW(Engine::Time::frameCount(), std::logic_error);
    EXPECT_EQ(Tasks::SynchronizationContext::Current(), nullptr);
    {
        GameEngine first;
        EXPECT_TRUE(GameEngine::Exists());
        EXPECT_EQ(&GameEngine::Get(), &first);
        EXPECT_EQ(Tasks::SynchronizationContext::Current(), &first.Queue());
        try {
            GameEngine second;
            // Reached only if the constructor did not throw. ADD_FAILURE records the failure and
            // lets the test go on.
            ADD_FAILURE() << "a second engine was made";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "A game engine is already running in this process.");
        }
        // The refused one left the first untouched.
        EXPECT_EQ(&GameEngine::Get(), &first);
        // A constructor that throws never gets its destructor run, so the refused engine cannot
        // count on that to give the context back.
        EXPECT_EQ(Tasks::SynchronizationContext::Current(), &first.Queue());
    }
    EXPECT_FALSE(GameEngine::Exists());
    EXPECT_EQ(Tasks::SynchronizationContext::Current(), nullptr);
    GameEngine again;  // a later one is fine
    EXPECT_EQ(Engine::Time::frameCount(), 0);
}

TEST(GameEngineLifetime, UnhandledErrorsBecomeExceptionLinesWhileTheEngineLives) {
    {
        GameEngine engine;
        // The call names no engine: while one lives, its sink receives the process's unhandled
        // errors and turns them into console lines.
        Tasks::ReportUnhandled(std::make_exception_ptr(std::runtime_error("lost task")));
        EXPECT_TRUE(engine.Console().Contains(Engine::LogType::Exception, "lost task"));
    }
    // After the engine the sink is gone again (the default one writes to stderr, not to a dead console).
    Tasks::ReportUnhandled(std::make_exception_ptr(std::runtime_error("after")));
}

TEST(GameEngineLifetime, ProcessResetsRunAtEveryEngineEndInOrder) {
    // Static because the registered callbacks outlive this call. They run at the end of later
    // engines too, in other tests as well, and so must not refer to locals.
    static std::vector<int> runs;
    static bool registered = false;
    // Without the guard, repeating the test in one process would register a second pair, and each
    // engine's end would then record four numbers instead of two.
    if (!registered) {
        registered = true;
        GameEngine::RegisterProcessReset([] { runs.push_back(1); });
        GameEngine::RegisterProcessReset([] {
            runs.push_back(2);
            // Resets run while the engine still stands, so they may use it.
            EXPECT_TRUE(GameEngine::Exists());
        });
    }
    // On a repeated run, engines of other tests have already added their numbers.
    runs.clear();
    { GameEngine engine; }
    { GameEngine engine; }
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 1, 2}));
}

TEST(GameEngineLifetime, DefaultPersistentFolderIsFreshAndRemoved) {
    // Declared outside the scope so that the path is still known once the engine is gone.
    std::filesystem::path folder;
    {
        GameEngine engine;
        folder = Engine::Application::persistentDataPath();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(LoadHooks, BootRunsPhasesInOrderAndHooksStayAcrossEngines) {
    static std::vector<std::string> calls;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Registered out of phase order on purpose.
        GameEngine::RegisterLoadHook(Engine::LoadPhase::AfterSceneLoad,
                                     [] { calls.push_back("after-scene"); });
        GameEngine::RegisterLoadHook(Engine::LoadPhase::SubsystemRegistration,
                                     [] { calls.push_back("subsystem"); });
        // Registered ahead of the "splash" hook in the same phase, so finding "splash" in the list
        // shows that the phase goes on after the exception.
        GameEngine::RegisterLoadHook(Engine::LoadPhase::BeforeSplashScreen,
                                     [] { throw std::runtime_error("hook failed"); });
        GameEngine::RegisterLoadHook(Engine::LoadPhase::BeforeSplashScreen,
                                     [] { calls.push_back("splash"); });
        GameEngine::RegisterLoadHook(Engine::LoadPhase::AfterAssembliesLoaded,
                                     [] { calls.push_back("assemblies"); });
        GameEngine::RegisterLoadHook(Engine::LoadPhase::BeforeSceneLoad,
                                     [] { calls.push_back("before-scene"); });
    }
    // The second round registers nothing, so getting the same list again shows that the hooks do
    // not end with the first engine.
    for (int round = 0; round < 2; ++round) {
        calls.clear();
        GameEngine engine;
        engine.Boot();
        EXPECT_EQ(calls, (std::vector<std::string>{"subsystem", "assemblies", "splash", "before-scene",
                                                   "after-scene"}));
        // A failing hook is logged and the next one still runs.
        EXPECT_TRUE(engine.Console().Contains(Engine::LogType::Exception, "hook failed"));
        calls.clear();
        // A single phase can be run again after the boot, and it calls the hooks of that phase
        // alone.
        engine.RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        EXPECT_EQ(calls, (std::vector<std::string>{"assemblies"}));
    }
}

class ClockTest : public EngineTest {};

TEST_F(ClockTest, GameTimeScalesAndTheOtherClocksDoNot) {
    engine().Step(0.5);
    Engine::Time::SetTimeScale(2.0);
    // The first step adds 0.5 to both clocks. At scale 2 this one adds 0.25 * 2 = 0.5 to game
    // time, giving 1.0, and 0.25 to unscaled time, giving 0.75.
    engine().Step(0.25);
    EXPECT_EQ(Engine::Time::frameCount(), 2);
    EXPECT_DOUBLE_EQ(Engine::Time::deltaTime(), 0.5);
    EXPECT_DOUBLE_EQ(Engine::Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(Engine::Time::unscaledDeltaTime(), 0.25);
    EXPECT_DOUBLE_EQ(Engine::Time::unscaledTime(), 0.75);
    EXPECT_DOUBLE_EQ(Engine::Time::realtimeSinceStartup(), 0.75);
    Engine::Time::SetTimeScale(0.0);
    // At scale 0 game time stays at 1.0, while unscaled time goes on to 0.75 + 1.0 = 1.75.
    engine().Step(1.0);
    EXPECT_DOUBLE_EQ(Engine::Time::time(), 1.0);
    EXPECT_DOUBLE_EQ(Engine::Time::unscaledTime(), 1.75);
    Engine::Time::SetTimeScale(-3.0);  // taken as a pause, never as time running back
    EXPECT_EQ(Engine::Time::timeScale(), 0.0);
}

TEST_F(ClockTest, VirtualWallClockKeepsSubMillisecondTicksWithoutDrift) {
    const std::int64_t start = engine().Options().startUtcTicks;
    EXPECT_EQ(Engine::Clock::UtcNowTicks(), start);
    // A frame of 1/60 s is 166,666.67 ticks. Rounding each to 166,667 would give 100,000,200 ticks
    // after 600 frames instead of 100,000,000, so the fraction has to be carried along.
    engine().RunFrames(600, 1.0 / 60);  // ten seconds of 1/60 frames: no per-frame rounding drift
    EXPECT_EQ(Engine::Clock::UtcNowTicks(), start + 10 * Engine::Clock::TicksPerSecond);
    engine().AdvanceWallClock(5'000);  // half a millisecond
    EXPECT_EQ(Engine::Clock::UtcNowTicks(), start + 10 * Engine::Clock::TicksPerSecond + 5'000);
    // Ten seconds of frames are 10,000 ms, and the extra 5,000 ticks at 10,000 per millisecond add
    // the 0.5.
    EXPECT_DOUBLE_EQ(Engine::Clock::UtcNowMilliseconds(), static_cast<double>(start / 10'000) + 10'000.5);
    // Time scale never touches the wall clock.
    Engine::Time::SetTimeScale(0.0);
    engine().Step(1.0);
    // The paused second still counts: 10 + 1 = 11 seconds, with the 5,000 ticks kept.
    EXPECT_EQ(Engine::Clock::UtcNowTicks(), start + 11 * Engine::Clock::TicksPerSecond + 5'000);
}

TEST_F(ClockTest, WorkersReadTheSameClock) {
    engine().Step(0.1);
    std::int64_t seen = 0;
    int frame = 0;
    std::thread worker([&] {
        seen = Engine::Clock::UtcNowTicks();
        frame = Engine::Time::frameCount();
    });
    // The two locals are plain integers written by the worker; the join makes it sound to read
    // them here.
    worker.join();
    EXPECT_EQ(seen, Engine::Clock::UtcNowTicks());
    EXPECT_EQ(frame, 1);
}

TEST_F(ClockTest, StepRefusesMisuse) {
    EXPECT_THROW(engine().Step(-1.0), std::invalid_argument);
    // Each ordered comparison with NaN is false, so a check for a negative step alone would let it
    // through.
    EXPECT_THROW(engine().Step(std::nan("")), std::invalid_argument);
    bool threw = false;
    // The posted call runs inside the Step below, so its own Step is a nested one and must throw.
    // The flag also shows that the call ran at all.
    engine().Queue().Post([&] {
        try {
            engine().Step();
        } catch (const std::logic_error&) {
            threw = true;
        }
    });
    engine().Step();
    EXPECT_TRUE(threw);
    // The exception has to be caught on the worker itself, since one that leaves a thread's
    // function ends the process.
    std::thread worker([&] { EXPECT_THROW(engine().Step(), std::logic_error); });
    worker.join();
    // Only the outer Step counted; the refused calls did not move the frame number.
    EXPECT_EQ(Engine::Time::frameCount(), 1);
}

TEST_F(ClockTest, StepUntilChecksBeforeEachFrameAndGivesUp) {
    // The condition already holds, so no frame is run.
    EXPECT_TRUE(engine().StepUntil([] { return true; }, 10));
    EXPECT_EQ(Engine::Time::frameCount(), 0);
    EXPECT_TRUE(engine().StepUntil([] { return Engine::Time::frameCount() == 3; }, 10));
    EXPECT_EQ(Engine::Time::frameCount(), 3);
    // Gives up after its five frames, taking the count from 3 to 8, and reports false.
    EXPECT_FALSE(engine().StepUntil([] { return false; }, 5));
    EXPECT_EQ(Engine::Time::frameCount(), 8);
}

TEST_F(ClockTest, ApplicationFactsComeFromTheOptions) {
    Engine::EngineOptions options;
    options.platform = Engine::RuntimePlatform::Android;
    options.isEditor = false;
    options.isDebugBuild = false;
    options.identifier = "com.sorvex.inner";
    options.version = "2.3.4";
    options.systemLanguage = "ChineseSimplified";
    options.reachability = Engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // Replaces the fixture's engine. The options are passed by value with the persistent path left
    // empty, so Restart fills in the test folder.
    Restart(options);
    EXPECT_EQ(Engine::Application::platform(), Engine::RuntimePlatform::Android);
    // No option sets this directly; it follows from the Android platform.
    EXPECT_TRUE(Engine::Application::isMobilePlatform());
    EXPECT_FALSE(Engine::Application::isEditor());
    EXPECT_TRUE(Engine::Application::isPlaying());
    EXPECT_FALSE(Engine::Application::isDebugBuild());
    EXPECT_EQ(Engine::Application::identifier(), "com.sorvex.inner");
    EXPECT_EQ(Engine::Application::version(), "2.3.4");
    EXPECT_EQ(Engine::Application::systemLanguage(), "ChineseSimplified");
    EXPECT_EQ(Engine::Application::internetReachability(),
              Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    // The option is only the starting value, and a test can change reachability while the engine
    // runs.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(Engine::Application::internetReachability(), Engine::NetworkReachability::NotReachable);
    Engine::Application::OpenURL("https://example.org/privacy");
    EXPECT_EQ(Engine::Application::OpenedURLs(), (std::vector<std::string>{"https://example.org/privacy"}));
}

}  // namespace
}  // namespace EngineTests
