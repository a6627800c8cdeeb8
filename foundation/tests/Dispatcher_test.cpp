#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Async/Dispatcher/CallbackOperation.h"
#include "Async/Dispatcher/CountOperation.h"
#include "EngineTest.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Task.h"

using namespace Async::Dispatcher;
using Foundation::GameServices::MainThreadSyncContext;

namespace {

template <class Op>
Tasks::Task<> AwaitAndRecord(Op op, bool& onMain, int& resumes) {
    co_await op;
    onMain = MainThreadSyncContext::IsMainThread();
    ++resumes;
}

std::string MessageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace

class DispatcherTest : public EngineTest {};

TEST_F(DispatcherTest, CallbackCompletedOnAWorkerResumesWhereTheFlagSays) {
    struct Case {
        bool syncContext;
        bool expectOnMain;
        bool needsStep;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.syncContext);
        CallbackOperation op(c.syncContext);
        bool onMain = false;
        int resumes = 0;
        auto task = AwaitAndRecord(op, onMain, resumes);
        std::thread([op] { op.Callback(); }).join();
        EXPECT_EQ(task.IsCompleted(), !c.needsStep);
        Step();
        EXPECT_EQ(resumes, 1);
        EXPECT_EQ(onMain, c.expectOnMain);
    }
}

TEST_F(DispatcherTest, ResultAndFailureTravelTogether) {
    CallbackOperationT<std::string> op(true);
    std::string got;
    auto task = [](CallbackOperationT<std::string> o, std::string& out) -> Tasks::Task<> {
        out = co_await o;
    }(op, got);
    std::thread([op] { op.NotifyCompleted("ready", nullptr); }).join();
    Step();
    EXPECT_EQ(got, "ready");

    CallbackOperationT<int> failing(false);
    failing.NotifyCompleted(0, std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_EQ(MessageOf([&] { failing.GetResult(); }), "broken");
}

TEST_F(DispatcherTest, MisuseMessages) {
    CallbackOperation op(false);
    EXPECT_EQ(MessageOf([&] { op.GetResult(); }), "Can not call [GetResult] method before completed.");
    op.Callback();
    EXPECT_EQ(MessageOf([&] { op.OnCompleted([] {}); }),
              "Method [OnCompleted] Called after completed in class CoroutineAwaiter.");
    // The await path never throws for a late continuation: it just continues.
    bool onMain = false;
    int resumes = 0;
    auto late = AwaitAndRecord(op, onMain, resumes);
    EXPECT_TRUE(late.IsCompleted());
    EXPECT_EQ(resumes, 1);
    int listened = 0;
    op.Listen([&] { ++listened; });
    EXPECT_EQ(listened, 1) << "Listen after completion runs at once";
}

TEST_F(DispatcherTest, CountOperationCompletesOnlyOnTheArrivalThatReachesTheCount) {
    CountOperation op(3, true, false);
    bool onMain = false;
    int resumes = 0;
    auto task = AwaitAndRecord(op, onMain, resumes);
    op.Sync();
    op.Sync();
    EXPECT_FALSE(op.IsCompleted());
    EXPECT_EQ(resumes, 0);
    op.Sync();
    EXPECT_TRUE(op.IsCompleted());
    EXPECT_EQ(resumes, 1);
    op.Sync();
    EXPECT_EQ(resumes, 1) << "a fourth arrival must not resume again";

    CountOperation none(0, false, false);
    EXPECT_TRUE(none.IsCompleted());
    int zero = 0;
    auto immediate = AwaitAndRecord(none, onMain, zero);
    EXPECT_EQ(zero, 1);
}

TEST_F(DispatcherTest, CountArrivalsFromManyThreadsResumeOnceOnTheCreatorsContext) {
    constexpr int kThreads = 8, kEach = 500;
    CountOperation op(kThreads * kEach, true, true);
    bool onMain = false;
    int resumes = 0;
    auto task = AwaitAndRecord(op, onMain, resumes);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([op] {
            for (int i = 0; i < kEach + 3; ++i) op.Sync();  // a few extra arrivals each
        });
    }
    for (auto& t : threads) t.join();
    Step();
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(onMain);
}

TEST_F(DispatcherTest, WorkerAwaitRacingMainCompletionNeverLosesTheContinuation) {
    constexpr int kRounds = 10000;
    std::atomic<int> resumed{0};
    for (int i = 0; i < kRounds; ++i) {
        CallbackOperation op(false);
        std::atomic<bool> go{false};
        Tasks::Task<> waiting;
        std::thread worker([&] {
            while (!go.load(std::memory_order_acquire)) {
            }
            waiting = [](CallbackOperation o, std::atomic<int>& n) -> Tasks::Task<> {
                co_await o;
                n.fetch_add(1);
            }(op, resumed);
        });
        go.store(true, std::memory_order_release);
        op.Callback();
        worker.join();
        ASSERT_TRUE(waiting.IsCompleted());
    }
    EXPECT_EQ(resumed.load(), kRounds);
}

TEST_F(DispatcherTest, AThrowingListenerNeitherReachesTheCompleterNorStrandsTheAwaiter) {
    // Each case: the operation and how it is completed (copies share one operation).
    struct Case {
        const char* name;
        SyncContextAwaiter op;
        std::function<void()> complete;
    };
    const CallbackOperation callback(false);
    const CountOperation countdown(2, true, false);
    const Case cases[] = {
        {"Callback of a callback operation", callback, [callback] { callback.Callback(); }},
        {"the last Sync of a countdown", countdown,
         [countdown] {
             countdown.Sync();
             countdown.Sync();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console().Clear();
        const SyncContextAwaiter& op = c.op;
        bool onMain = false, later = false;
        int resumes = 0;
        op.Listen([] { throw std::runtime_error("listener failed"); });
        auto awaiting = AwaitAndRecord(op, onMain, resumes);
        op.Listen([&] { later = true; });
        EXPECT_NO_THROW(c.complete());
        EXPECT_TRUE(awaiting.IsCompletedSuccessfully());
        EXPECT_EQ(resumes, 1);
        EXPECT_TRUE(later);
        ASSERT_EQ(console().Count(Engine::LogType::Exception), 1u);
        EXPECT_EQ(console().Lines(Engine::LogType::Exception).front().text, "listener failed");
    }
}
