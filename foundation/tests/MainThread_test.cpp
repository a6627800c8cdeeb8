/*
 * Checks that work handed to the main thread runs there, in its turn and exactly once. Work from a
 * worker waits in a queue until the main thread drains it, through Step or DrainNow, while the
 * main thread's own posts and hops go on at once. The fixture's tests rely on the main thread
 * being installed beforehand; the one test without the fixture clears that state to see posting
 * refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "EngineTest.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Task.h"
#include "Tasks/ThreadId.h"

using Foundation::GameServices::MainThreadSyncContext;

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs until an await really suspends, so on the main thread it is finished when the call returns.
// onMain is held by reference across the hop and must outlive the task.
Tasks::Task<int> HopToMainAndRecord(std::atomic<bool>& onMain) {
    co_await MainThreadSyncContext::WaitForMainThread();
    onMain = MainThreadSyncContext::IsMainThread();
    co_return Tasks::ManagedThreadId();
}

}  // namespace

class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, PostRunsInlineOnTheMainThreadAndAtTheNextDrainFromAWorker) {
    int order = 0;
    int inlineAt = -1, workerAt = -1;
    MainThreadSyncContext::Post([&] { inlineAt = order++; });
    EXPECT_EQ(inlineAt, 0) << "the main thread runs its own post before Post returns";

    // The join shows that posting is over, yet the action has not run. order needs no lock,
    // because both increments happen on the main thread.
    std::thread worker([&] { MainThreadSyncContext::Post([&] { workerAt = order++; }); });
    worker.join();
    EXPECT_EQ(workerAt, -1);
    Step();
    EXPECT_EQ(workerAt, 1);
}

TEST_F(MainThreadTest, ThreadIdentityIsTheInstallingThread) {
    EXPECT_TRUE(MainThreadSyncContext::IsMainThread());
    EXPECT_EQ(MainThreadSyncContext::ThreadId(), Tasks::ManagedThreadId());
    // Starts as true, so a worker that never wrote it would fail the check below.
    bool workerIsMain = true;
    std::thread worker([&] {
        workerIsMain = MainThreadSyncContext::IsMainThread();
        EXPECT_THROW(MainThreadSyncContext::CheckMainThread(), std::logic_error);
    });
    worker.join();
    EXPECT_FALSE(workerIsMain);
    EXPECT_NO_THROW(MainThreadSyncContext::CheckMainThreadContext());
    std::string message;
    // The exception is caught inside the thread, since one that leaves a thread function ends the
    // process. The join in the same statement makes message readable right after it.
    std::thread([&] {
        try {
            MainThreadSyncContext::CheckMainThreadContext();
        } catch (const std::logic_error& e) {
            message = e.what();
        }
    }).join();
    EXPECT_EQ(message, "Current Execute Not On Engine Thread!");
}

TEST_F(MainThreadTest, WaitForMainThreadHopsOnlyWhenNeeded) {
    std::atomic<bool> onMain{false};
    auto here = HopToMainAndRecord(onMain);
    EXPECT_TRUE(here.IsCompleted()) << "no hop needed on the main thread";
    EXPECT_TRUE(onMain);

    // Reset so that the second check cannot pass on the value left by the first hop.
    onMain = false;
    auto fromWorker = Tasks::Run(background_, [&] { return HopToMainAndRecord(onMain); });
    background_.RunAll();
    EXPECT_FALSE(fromWorker.IsCompleted()) << "the continuation waits for the main thread's turn";
    Step();
    ASSERT_TRUE(fromWorker.IsCompleted());
    EXPECT_TRUE(onMain);
    EXPECT_EQ(fromWorker.Result(), MainThreadSyncContext::ThreadId());
}

TEST_F(MainThreadTest, WorkerCompletionResumesTheMainThreadAwaiterAtStepWithTheSameException) {
    Tasks::TaskCompletionSource<int> source;
    const Failure* seen = nullptr;
    bool resumedOnMain = false;
    // The lambda object dies at the end of this statement while its coroutine is still suspended,
    // so it captures nothing and takes what it needs as parameters. The references point at locals
    // of the test that outlive the task.
    auto awaiting = [](Tasks::Task<int> t, const Failure*& out, bool& main) -> Tasks::Task<> {
        try {
            co_await t;
        } catch (const Failure& e) {
            out = &e;
        }
        main = MainThreadSyncContext::IsMainThread();
    }(source.GetTask(), seen, resumedOnMain);

    // error keeps the exception object alive, so both saved pointers stay valid, and comparing
    // them tells the same object from a copy.
    auto error = std::make_exception_ptr(Failure("from worker"));
    const Failure* original = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const Failure& e) {
        original = &e;
    }
    std::thread([&] { source.SetException(error); }).join();
    EXPECT_FALSE(awaiting.IsCompleted());
    Step();
    ASSERT_TRUE(awaiting.IsCompleted());
    EXPECT_EQ(seen, original);
    EXPECT_TRUE(resumedOnMain);
}

TEST(MainThreadBeforeInstall, PostFailsLoudlyInsteadOfRunningOnTheWrongThread) {
    // Clears a main thread that an earlier test in the same process may have installed.
    MainThreadSyncContext::ResetForTests();
    bool ran = false;
    EXPECT_THROW(MainThreadSyncContext::Post([&] { ran = true; }), std::logic_error);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(MainThreadSyncContext::IsMainThread());
}

TEST_F(MainThreadTest, RacingWorkerAwaitsAndMainCompletionsNeverLoseOrDoubleAResume) {
    // A worker awaits a main-thread hop while the main thread drains: 10,000 rounds, one resume each.
    constexpr int kRounds = 10000;
    std::atomic<int> resumed{0};
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int i = 0; i < kRounds; ++i) {
            // The task is dropped while its hop may still be queued, so the resume must not depend
            // on the task object.
            auto t = [](std::atomic<int>& count) -> Tasks::Task<> {
                co_await MainThreadSyncContext::WaitForMainThread();
                count.fetch_add(1);
            }(resumed);
            (void)t;
        }
        stop = true;
    });
    while (!stop.load()) engine().Queue().DrainNow();
    worker.join();
    // Picks up hops queued after the loop's last drain: the worker can request its final hop and
    // set stop before the loop looks again. Without this the count could fall short.
    engine().Queue().DrainNow();
    EXPECT_EQ(resumed.load(), kRounds);
}
