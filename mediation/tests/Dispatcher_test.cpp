/*
 * Checks how work reaches the engine's main thread and how timed waits end. The dispatcher is a
 * component on a hidden engine object; actions go into a queue that is emptied as frames run, and
 * Step() plays those frames here. Focus changes pass through the same dispatcher to its
 * subscribers, and coroutines started on it drive the wait instructions. An exception in one
 * action or handler must be logged without stopping the others.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/Object.h"
#include "Engine/Time.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Core/AdActivityFocusEvents.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "MorrowMediation/Core/RealtimeFrameWait.h"
#include "MorrowMediation/Core/WaitTimeoutInstruction.h"
#include "MorrowMediation/Core/WaitWhileInstruction.h"

namespace mediation_test {
namespace {

using MorrowMediation::Core::MainThreadDispatcher;

TEST_F(MediationTest, TheHiddenObjectIsMadeOnceAndRemadeWhenDestroyed) {
    Start();
    MainThreadDispatcher& first = MainThreadDispatcher::Current();
    EXPECT_EQ(&MainThreadDispatcher::Current(), &first);
    EXPECT_EQ(first.gameObject()->name(), "MorrowMediation");
    // Compared as a number, so adding or dropping a single flag fails the test.
    EXPECT_EQ(static_cast<unsigned>(first.gameObject()->hideFlags()), 61u);
    EXPECT_TRUE(first.gameObject()->keepsAcrossSceneLoad());
    // Loading a scene checks the effect of the flag above, not just its value.
    engine_->LoadScene();
    EXPECT_EQ(&MainThreadDispatcher::Current(), &first);

    // The reference first must not be used from here on. Existing() reports null instead of
    // handing out the destroyed component, and Current() then makes a new one.
    Engine::Object::DestroyImmediate(first.gameObject());
    EXPECT_EQ(MainThreadDispatcher::Existing(), nullptr);
    MainThreadDispatcher& second = MainThreadDispatcher::Current();
    EXPECT_NE(second.gameObject(), nullptr);
    EXPECT_EQ(MainThreadDispatcher::Existing(), &second);
}

// The actions for a frame are settled before they run. With a, a throwing action and c queued, one
// Step gives a and c plus one logged exception; what c queues while running waits for the second
// Step. Otherwise an action that queues itself again could keep a frame from ending.
TEST_F(MediationTest, QueuedActionsRunNextFrameInOrderAndEachOnItsOwn) {
    Start();
    MainThreadDispatcher::Current();
    std::vector<std::string> ran;
    MainThreadDispatcher::ExecuteInUpdate([&] { ran.push_back("a"); });
    MainThreadDispatcher::ExecuteInUpdate([&] { throw std::runtime_error("middle failed"); });
    MainThreadDispatcher::ExecuteInUpdate([&] {
        ran.push_back("c");
        MainThreadDispatcher::ExecuteInUpdate([&] { ran.push_back("queued inside"); });
    });
    // ExecuteInUpdate defers even when called on the main thread, unlike RunOnMainThread.
    EXPECT_TRUE(ran.empty());
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(Exceptions()[0].text, "middle failed");
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "c", "queued inside"}));
}

TEST_F(MediationTest, RunOnMainThreadRunsAtOnceThereAndRefusesAnEmptyAction) {
    Start();
    bool ran = false;
    // No Step() follows, so the action must have run inside the call.
    MainThreadDispatcher::RunOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_THROW(
        {
            try {
                // An empty action is refused at the call, where the caller can still be
                // identified. The inner catch checks the text and throws again so that
                // EXPECT_THROW sees the type.
                MainThreadDispatcher::RunOnMainThread(nullptr);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "The action can not be null.");
                throw;
            }
        },
        std::invalid_argument);
}

// A worker may post before a dispatcher exists, but it may not create one. The action waits in the
// queue, and the next frame on the main thread must run it although the test never calls Current()
// there.
TEST_F(MediationTest, WorkerPostsReachTheMainThreadWithoutMakingEngineObjects) {
    Start();
    std::atomic<bool> onMain{false};
    std::thread worker([&] {
        // The action runs after the worker has ended. Its reference stays valid because onMain
        // belongs to the test body, not to the worker's lambda.
        MainThreadDispatcher::RunOnMainThread([&] { onMain = engine_->IsMainThread(); });
        EXPECT_THROW(MainThreadDispatcher::Current(), std::logic_error);  // no dispatcher made here
    });
    worker.join();
    EXPECT_EQ(MainThreadDispatcher::Existing(), nullptr);
    Step();
    EXPECT_TRUE(onMain);
}

// Four threads add 500 actions each while frames run, so the count must end at 2000. A lower count
// would mean that actions were lost between adding and draining.
TEST_F(MediationTest, FourProducersLoseNoAction) {
    Start();
    MainThreadDispatcher::Current();
    constexpr int PerProducer = 500;
    std::atomic<int> ran{0};
    std::atomic<int> producing{4};
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < PerProducer; ++i) MainThreadDispatcher::ExecuteInUpdate([&] { ++ran; });
            --producing;
        });
    }
    // Frames run while the producers add: nothing is lost between a copy and an append.
    while (producing.load() > 0) Step();
    // Joining before the last Step() matters: actions added after the loop's final frame are still
    // queued, and this one frame must run them.
    for (auto& t : producers) t.join();
    Step();
    EXPECT_EQ(ran.load(), 4 * PerProducer);
}

TEST_F(MediationTest, FocusRelayReportsWhetherTheAdTookThePlayerAway) {
    Start();
    MorrowMediation::Core::AdActivityFocusEvents::Watch(MorrowMediation::Api::AdFormat::Reward);
    Step();
    engine_->SetFocus(false);
    engine_->SetFocus(true);
    engine_->SetFocus(false);
    engine_->SetFocus(true);  // the watcher is gone after the first regain
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, "lib_ad_game_focused");
    ASSERT_EQ(events_[0].parameters.size(), 2u);
    EXPECT_EQ(events_[0].parameters[0].Key, "ad_style");
    // The event's number for Reward is 2, unlike the configuration files, where ad_style "3"
    // stands for it.
    EXPECT_EQ(std::get<std::int64_t>(events_[0].parameters[0].Value), 2);
    EXPECT_EQ(events_[0].parameters[1].Key, "switch_to_ad_activity");
    EXPECT_EQ(std::get<std::string>(events_[0].parameters[1].Value), "True");

    // Here focus is regained without having been lost since Watch, so the relay reports "False".
    MorrowMediation::Core::AdActivityFocusEvents::Watch(MorrowMediation::Api::AdFormat::Interstitial);
    engine_->SetFocus(true);
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events_[1].parameters[1].Value), "False");
}

TEST_F(MediationTest, AThrowingFocusHandlerLeavesTheOthers) {
    Start();
    auto& dispatcher = MainThreadDispatcher::Current();
    std::vector<bool> seen;
    // The throwing handler is subscribed first, so the second one is reached only if the exception
    // is caught per handler.
    dispatcher.SubscribeFocusChanged([](bool) { throw std::runtime_error("handler failed"); });
    dispatcher.SubscribeFocusChanged([&](bool focus) { seen.push_back(focus); });
    Step();
    engine_->SetFocus(false);
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_EQ(Exceptions().size(), 1u);
}

// A routine that waits on one instruction, counting the frames until it goes on.
Engine::Routine WaitOn(std::shared_ptr<Engine::CustomYieldInstruction> wait, int* resumedAt) {
    // The coroutine keeps its own copy of the shared pointer, so the instruction lives as long as
    // the wait. The frame counter is a plain pointer and must outlive the routine.
    co_yield wait;
    *resumedAt = Engine::Time::frameCount();
}

TEST_F(MediationTest, WaitsEndAsTheirClocksSay) {
    Start();
    auto& dispatcher = MainThreadDispatcher::Current();

    // The ten seconds never pass: Stop() ends the wait at once, and a stopped wait refuses to be
    // reset.
    auto stopped = std::make_shared<MorrowMediation::Core::WaitWhileInstruction>(10.0f);
    stopped->Stop();
    EXPECT_FALSE(stopped->keepWaiting());
    EXPECT_THROW(stopped->Reset(), std::logic_error);

    int checks = 0;
    // The callback adds 1 for success and 100 for a timeout, so a result of 1 proves a single call
    // with the right outcome.
    auto ready = std::make_shared<MorrowMediation::Core::WaitTimeoutInstruction>(
        [] { return true; }, 1.0f, [&](bool done) { checks += done ? 1 : 100; });
    EXPECT_FALSE(ready->keepWaiting());
    EXPECT_EQ(checks, 1);

    int polls = 0;
    // The condition holds at the third poll. With polls at 0, 0.5 and 1.0 seconds the routine
    // resumes after about one second, and the count of 3 shows that the condition isn't evaluated
    // every frame.
    auto later = std::make_shared<MorrowMediation::Core::WaitTimeoutInstruction>([&] { return ++polls == 3; }, 0.5f);
    int resumedAt = -1;
    dispatcher.StartCoroutine(WaitOn(later, &resumedAt));
    // The limit of 120 frames, two seconds at 60 fps, turns a wait that never ends into a failed
    // check instead of a hang.
    for (int i = 0; i < 120 && resumedAt < 0; ++i) Step(1);
    EXPECT_EQ(polls, 3);  // at the first poll, then every half second
    EXPECT_GE(Engine::Time::time(), 1.0);

    auto timed = std::make_shared<MorrowMediation::Core::WaitWhileInstruction>(0.5f);
    int timedAt = -1;
    const int startFrame = Engine::Time::frameCount();
    dispatcher.StartCoroutine(WaitOn(timed, &timedAt));
    for (int i = 0; i < 120 && timedAt < 0; ++i) Step(1);
    EXPECT_NEAR(timedAt - startFrame, 30, 1);  // half a second of 60 fps frames

    Step();
    const MorrowMediation::Core::RealtimeFrameWait frames(3);
    EXPECT_NEAR(frames.Seconds(), 0.05, 1e-9);  // a 1/60 s frame: min(1/60, 0.05) x 3
}

}  // namespace
}  // namespace mediation_test
