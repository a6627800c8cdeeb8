#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Async/Dispatcher/CallbackOperation.h"
#include "Async/Dispatcher/CoroutineExtensions.h"
#include "EngineTest.h"
#include "Engine/GameObject.h"
#include "Engine/MainThreadQueue.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/Initializer/InitializerUtils.h"
#include "Tasks/Task.h"

using namespace Async::Dispatcher;
using Foundation::GameServices::EngineHandlerContext;
using Foundation::GameServices::MainThreadSyncContext;

namespace {

// Work that a worker completes after the engine has ended is dropped, never run: the frames of these
// coroutines stay suspended for good. Their names carry the token that the leak checker's suppression
// file names, so only this deliberate leak is tolerated.
Tasks::Task<> AwaitTaskLeakedAcrossEngineEnd(Tasks::Task<int> task) { co_await task; }
Tasks::Task<> AwaitOperationLeakedAcrossEngineEnd(CallbackOperation operation) { co_await operation; }

Tasks::Task<> AwaitWait(CoroutineAwaiter awaiter) { co_await awaiter; }

std::size_t Dropped() { return Engine::MainThreadQueue::TotalDroppedAfterClose(); }

}  // namespace

class EngineEndTest : public EngineTest {
public:
    void EndEngine() { engine_.reset(); }
    void Restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(EngineEndTest, StoppedWaitsEndCancelled) {
    struct Case {
        const char* name;
        std::function<void(EngineEndTest&)> stop;
    };
    const Case cases[] = {
        {"the handler object is destroyed", [](EngineEndTest&) { EngineHandlerContext::DestroySingleton(); }},
        {"the handler object is deactivated",
         [](EngineEndTest&) { EngineHandlerContext::Instance()->gameObject()->SetActive(false); }},
        {"the engine ends", [](EngineEndTest& t) { t.EndEngine(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        auto timed = AwaitWait(CoroutineExtensions::GetAwaiter(10.0));
        auto until = AwaitWait(CoroutineExtensions::GetAwaiter(Engine::WaitUntil([] { return false; })));
        Step();
        c.stop(*this);
        if (engine_) Step();
        EXPECT_TRUE(timed.IsCanceled());
        EXPECT_TRUE(until.IsCanceled());
    }
}

TEST_F(EngineEndTest, WaitsMetByTheEndItselfEndCancelledToo) {
    // A wait whose start a worker posted and the main thread never ran.
    CoroutineAwaiter fromWorker;
    std::thread([&] { fromWorker = CoroutineExtensions::GetAwaiter(Engine::NextFrame{}); }).join();
    auto queued = AwaitWait(fromWorker);
    // A caller that, told its wait was stopped, starts another one while the engine ends.
    int cancellations = 0;
    auto retrying = [](int& count) -> Tasks::Task<> {
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                auto wait = CoroutineExtensions::GetAwaiter(5.0);
                co_await wait;
            } catch (const Tasks::TaskCanceledException&) {
                ++count;
            }
        }
    }(cancellations);
    // And one waiting for a first frame that never comes.
    auto firstFrame = Foundation::Initializer::InitializerUtils::WaitForMonoFirstStarted();

    EndEngine();
    EXPECT_TRUE(queued.IsCanceled());
    EXPECT_TRUE(retrying.IsCompletedSuccessfully());
    EXPECT_EQ(cancellations, 3);
    EXPECT_TRUE(firstFrame.IsCanceled());
}

TEST_F(EngineEndTest, WorkACompletingWorkerHandsInAfterTheEndIsDroppedLeakedAcrossEngineEnd) {
    Tasks::TaskCompletionSource<int> source;
    CallbackOperation operation(true);
    auto awaitingTask = AwaitTaskLeakedAcrossEngineEnd(source.GetTask());
    auto awaitingOperation = AwaitOperationLeakedAcrossEngineEnd(operation);
    EndEngine();

    const std::size_t before = Dropped();
    std::atomic<bool> ran{false};
    std::thread([&] {
        source.SetResult(1);
        operation.Callback();
        MainThreadSyncContext::Post([&ran] { ran = true; });
    }).join();
    EXPECT_EQ(Dropped(), before + 3) << "each of the three resumptions is dropped and counted";
    EXPECT_FALSE(ran) << "never run on the worker";
    EXPECT_FALSE(awaitingTask.IsCompleted());
    EXPECT_FALSE(awaitingOperation.IsCompleted());
}

TEST_F(EngineEndTest, WorkersRacingTheEndLoseNothingAndRunNothingTwiceLeakedAcrossEngineEnd) {
    constexpr int kRounds = 60;
    std::atomic<int> ran{0};
    int resumed = 0;
    const std::size_t droppedBefore = Dropped();
    for (int round = 0; round < kRounds; ++round) {
        Restart();
        Tasks::TaskCompletionSource<int> source;
        CallbackOperation operation(true);
        auto awaitingTask = AwaitTaskLeakedAcrossEngineEnd(source.GetTask());
        auto awaitingOperation = AwaitOperationLeakedAcrossEngineEnd(operation);
        std::atomic<bool> go{false};
        std::thread worker([&] {
            while (!go.load(std::memory_order_acquire)) {
            }
            source.SetResult(round);
            operation.Callback();
            MainThreadSyncContext::Post([&ran] { ran.fetch_add(1); });
        });
        go.store(true, std::memory_order_release);
        if (round % 2 == 0) Step();
        EndEngine();
        worker.join();
        resumed += awaitingTask.IsCompleted() ? 1 : 0;
        resumed += awaitingOperation.IsCompleted() ? 1 : 0;
    }
    // Every one of the three posts of a round either ran on the main thread or was dropped.
    EXPECT_EQ(static_cast<std::size_t>(resumed + ran.load()) + (Dropped() - droppedBefore),
              static_cast<std::size_t>(3 * kRounds));
}
