/*
 * Exercises tasks from completion through await, context hops, executors, WhenAll and
 * fire-and-forget. Most tests hold a TaskCompletionSource, start a small coroutine that awaits its
 * task, then complete the source and check where and when the coroutine resumed. TestContext and
 * ManualExecutor queue resumptions until drained, which makes those checks deterministic. Tests
 * that replace the sink or the default executor change process-wide state and must restore it
 * before their locals die.
 */
#include "Tasks/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Tasks/Executor.h"
#include "Tasks/Unhandled.h"
#include "TestContext.h"

using namespace Tasks;

namespace {

Task<int> AwaitAndAdd(Task<int> source, int add) { co_return co_await source + add; }

// The log is held by reference across the suspension, so it must outlive the task; source and name
// are copied into the coroutine frame.
Task<> Record(Task<> source, std::vector<std::string>& log, std::string name) {
    co_await source;
    log.push_back(name);
}

// The thread id is written after the await, so it names the thread that resumed the coroutine.
Task<> CaptureThread(Task<> source, std::thread::id& resumedOn) {
    co_await source;
    resumedOn = std::this_thread::get_id();
}

// A type of its own lets the tests tell their exceptions from the library's std::logic_error.
struct LocalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

TEST(Task, CompletedTaskContinuesInline) {
    // The source is already complete, so the coroutine runs through to 40 + 2 before the call
    // returns.
    auto task = AwaitAndAdd(FromResult(40), 2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);
}

TEST(Task, AwaitableManyTimesAndResumedInOrderAdded) {
    TaskCompletionSource<> source;
    std::vector<std::string> log;
    auto a = Record(source.GetTask(), log, "a");
    auto b = Record(source.GetTask(), log, "b");
    auto c = Record(source.GetTask(), log, "c");
    EXPECT_TRUE(log.empty());
    source.SetResult();
    // The resumptions ran inside SetResult, so the log can be checked straight away.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(c.IsCompletedSuccessfully());
}

TEST(Task, FirstCompletionWins) {
    TaskCompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetCanceled());
    // SetResult throws where TrySetResult returns false, and neither replaces the stored 1.
    EXPECT_THROW(source.SetResult(3), std::logic_error);
    EXPECT_EQ(source.GetTask().Result(), 1);
}

TEST(Task, ExceptionObjectIsRethrownUnchanged) {
    TaskCompletionSource<int> source;
    auto error = std::make_exception_ptr(LocalError("boom"));
    // Stays valid after the catch block because error still holds the exception object; comparing
    // addresses then shows that no copy was made on the way through the coroutine.
    const LocalError* original = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const LocalError& e) {
        original = &e;
    }
    auto chained = AwaitAndAdd(source.GetTask(), 1);
    source.SetException(error);
    ASSERT_TRUE(chained.IsFaulted());
    try {
        chained.Result();
        FAIL() << "expected the original exception";
    } catch (const LocalError& e) {
        EXPECT_EQ(&e, original);
        EXPECT_STREQ(e.what(), "boom");
    }
}

TEST(Task, CancellationIsItsOwnState) {
    auto thrower = []() -> Task<> {
        throw TaskCanceledException();
        // Unreachable, but it makes the lambda a coroutine; without it the exception would escape
        // from the call instead of being stored in the task.
        co_return;
    }();
    EXPECT_TRUE(thrower.IsCanceled());
    EXPECT_THROW(thrower.Result(), TaskCanceledException);
    EXPECT_TRUE(FromCanceled<int>().IsCanceled());
}

TEST(Task, ContinuationReturnsToTheAwaitersContext) {
    TestContext main;
    Tasks::ScopedSynchronizationContext onMain(&main);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = CaptureThread(source.GetTask(), resumedOn);

    std::thread worker([&] { source.SetResult(); });
    // After the join SetResult has returned, so a task that is still incomplete shows that the
    // resumption was queued, not run on the worker.
    worker.join();
    EXPECT_FALSE(task.IsCompleted()) << "must wait for the context to run it";
    EXPECT_EQ(main.Drain(), 1u);
    EXPECT_TRUE(task.IsCompleted());
    // Drain ran the coroutine here, on the test's own thread.
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(Task, CompletionOnTheAwaitersContextRunsInline) {
    TestContext main;
    Tasks::ScopedSynchronizationContext onMain(&main);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = CaptureThread(source.GetTask(), resumedOn);
    // The calling thread already has main as its current context, so the coroutine resumes inside
    // this call and nothing is posted.
    source.SetResult();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(main.Pending(), 0u);
}

TEST(Task, ConfigureAwaitFalseStaysOnTheCompletingThread) {
    TestContext main;
    Tasks::ScopedSynchronizationContext onMain(&main);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    // The task and the reference are parameters, not captures: the closure is a temporary that is
    // gone before the coroutine resumes, while parameters live in its frame.
    auto task = [](Task<> t, std::thread::id& on) -> Task<> {
        co_await t.ConfigureAwait(false);
        on = std::this_thread::get_id();
    }(source.GetTask(), resumedOn);
    std::thread::id workerId;
    std::thread worker([&] {
        workerId = std::this_thread::get_id();
        source.SetResult();
    });
    // The join also orders the worker's writes to workerId and resumedOn before the reads below.
    worker.join();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(resumedOn, workerId);
    EXPECT_EQ(main.Pending(), 0u);
}

TEST(Task, ContinuationsRunAfterTheCoroutineFrameIsGone) {
    // A lock held across co_return must be released before awaiters resume.
    std::mutex m;
    TaskCompletionSource<> gate;
    auto inner = [](std::mutex& mu, Task<> g) -> Task<int> {
        co_await g;
        std::lock_guard lock(mu);
        co_return 7;
    }(m, gate.GetTask());
    bool lockFree = false;
    auto outer = [](Task<int> t, std::mutex& mu, bool& free) -> Task<> {
        co_await t;
        free = mu.try_lock();
        if (free) mu.unlock();
    }(inner, m, lockFree);
    // Resumes inner, which takes the lock and returns 7, and then outer, all within this call.
    gate.SetResult();
    EXPECT_TRUE(outer.IsCompleted());
    EXPECT_TRUE(lockFree);
}

TEST(Task, ManualExecutorMakesRunDeterministic) {
    ManualExecutor executor;
    std::atomic<int> ran{0};
    auto task = Tasks::Run(executor, [&] { return ++ran; });
    // A callable that returns a task is unwrapped: nested completes with 5, not with an inner
    // task.
    auto nested = Tasks::Run(executor, [&]() -> Task<int> { co_return 5; });
    EXPECT_FALSE(task.IsCompleted());
    // Two items only, as the inner coroutine finishes within its own item without posting another.
    EXPECT_EQ(executor.RunAll(), 2u);
    EXPECT_EQ(task.Result(), 1);
    EXPECT_EQ(nested.Result(), 5);
}

TEST(Task, RunOnThreadPoolAndBlockingResult) {
    ThreadPool pool(2);
    auto task = Tasks::Run(pool, [] { return std::string("done"); });
    // Result blocks the test thread until a pool worker has finished the item.
    EXPECT_EQ(task.Result(), "done");
    auto failing = Tasks::Run(pool, []() -> int { throw LocalError("pool"); });
    // The exception thrown on the worker is stored in the task and rethrown on the thread that
    // asks for the result.
    EXPECT_THROW(failing.Result(), LocalError);
}

TEST(Task, WhenAllWaitsForEveryTaskAndKeepsTheFirstFailure) {
    TaskCompletionSource<> a, b;
    auto all = WhenAll({a.GetTask(), b.GetTask()});
    b.SetException(std::make_exception_ptr(LocalError("b")));
    // The combinator awaits in argument order and is still waiting on a, so the failure of b does
    // not end it early.
    EXPECT_FALSE(all.IsCompleted());
    a.SetResult();
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), LocalError);
}

TEST(Task, ForgottenFaultsReachTheSink) {
    std::vector<std::string> seen;
    SetUnhandledSink([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            seen.emplace_back(ex.what());
        }
    });
    TaskCompletionSource<> source;
    // Forgotten while still pending, so its fault can only be reported later, when SetException
    // runs.
    Forget(source.GetTask());
    [](Task<> t) -> FireAndForget {
        co_await t;
        throw LocalError("async void");
    }(CompletedTask());
    // The coroutine above awaited a completed task and has already thrown, hence "async void"
    // comes first in the list.
    source.SetException(std::make_exception_ptr(LocalError("forgotten")));
    // The sink captures seen by reference and must not outlast it.
    SetUnhandledSink(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"async void", "forgotten"}));
}

TEST(Task, RacingAwaitAndCompletionNeverLoseOrDoubleAResume) {
    // The awaiter subscribes on one thread while another completes: exactly one resume each time.
    constexpr int kRounds = 10000;
    std::atomic<int> resumed{0};
    for (int i = 0; i < kRounds; ++i) {
        TaskCompletionSource<int> source;
        std::atomic<bool> go{false};
        Task<> awaiting;
        std::thread awaiter([&] {
            // Spinning on the flag lets the await and SetResult start close together, which gives
            // both orders a chance over the rounds.
            while (!go.load(std::memory_order_acquire)) {
            }
            awaiting = [](Task<int> t, std::atomic<int>& count) -> Task<> {
                co_await t.ConfigureAwait(false);
                count.fetch_add(1);
            }(source.GetTask(), resumed);
        });
        go.store(true, std::memory_order_release);
        source.SetResult(i);
        // The thread assigns awaiting, so it must be joined before the task is read here.
        awaiter.join();
        awaiting.Wait();
    }
    // A lost resume would hang in Wait or leave the count short of 10000; a doubled one would push
    // it above.
    EXPECT_EQ(resumed.load(), kRounds);
}

namespace {

Task<> Link(Task<> previous) { co_await previous; }

// Installs an executor as the default one for a scope.
struct DefaultExecutorScope {
    // Does not own the executor, which must be declared first so that it is destroyed after the
    // scope.
    explicit DefaultExecutorScope(Executor& executor) { SetDefaultExecutor(&executor); }
    // Goes back to the shared pool rather than to an earlier override, so scopes must not be
    // nested.
    ~DefaultExecutorScope() { SetDefaultExecutor(nullptr); }
};

}  // namespace

TEST(Task, ALongChainOfAwaitingCoroutinesCompletesWithoutExhaustingTheStack) {
    ManualExecutor executor;
    DefaultExecutorScope scope(executor);
    constexpr int kLinks = 100000;
    TaskCompletionSource<> source;
    Task<> last = source.GetTask();
    // Each coroutine frame keeps its predecessor in its parameter, so overwriting last does not
    // drop the chain.
    for (int i = 0; i < kLinks; ++i) last = Link(last);
    // Resuming every link inline would nest 100000 resumptions on one stack.
    source.SetResult();
    // Past the inline depth the rest is queued; each queued resumption starts a fresh stack.
    executor.RunAll();
    ASSERT_TRUE(last.IsCompletedSuccessfully());
}

TEST(Task, AContextFreeContinuationCompletedOnAContextThreadGoesToTheDefaultExecutor) {
    ManualExecutor executor;
    DefaultExecutorScope scope(executor);
    TaskCompletionSource<> source;
    std::thread::id resumedOn;
    auto task = CaptureThread(source.GetTask(), resumedOn);  // awaited with no context
    // WhenAll awaits with ContinueInline, unlike the plain co_await in CaptureThread, so one
    // completion takes two different routes.
    auto all = WhenAll({source.GetTask()});

    TestContext main;
    {
        Tasks::ScopedSynchronizationContext onMain(&main);
        // Completes on a thread whose current context is main, although neither awaiter had a
        // context when it suspended.
        source.SetResult();
    }
    EXPECT_TRUE(all.IsCompletedSuccessfully()) << "the library's combinators still complete inline";
    EXPECT_FALSE(task.IsCompleted()) << "user code must not run on the context thread";
    // The one queued item is the resumption of CaptureThread; it went to the default executor, not
    // to main.
    EXPECT_EQ(executor.Pending(), 1u);
    EXPECT_EQ(main.Pending(), 0u);
    executor.RunAll();
    EXPECT_TRUE(task.IsCompleted());
}

TEST(Task, EveryUseOfADefaultConstructedTaskIsALogicError) {
    const Task<int> none;
    const Task<> noneVoid;
    // The lambdas put each use off until the loop, so that every throw is caught and checked
    // separately.
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"Result", [&] { (void)none.Result(); }},
        {"Wait", [&] { none.Wait(); }},
        {"OnCompleted", [&] { noneVoid.OnCompleted([] {}); }},
        {"ConfigureAwait", [&] { (void)none.ConfigureAwait(false); }},
        {"WhenAll", [&] { (void)WhenAll({CompletedTask(), noneVoid}); }},
    };
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        try {
            use();
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            // Matches the wording of ThrowInvalidTask, which tells this error from other logic
            // errors.
            EXPECT_NE(std::string(e.what()).find("default-constructed"), std::string::npos);
        }
    }
    // Inside a coroutine the error is stored, so the call itself returns normally and the outer
    // task is faulted.
    auto awaiting = [](Task<int> t) -> Task<int> { co_return co_await t; }(none);
    ASSERT_TRUE(awaiting.IsFaulted());
    EXPECT_THROW(awaiting.Result(), std::logic_error);
    // State queries do not throw on an invalid task; they report it as pending.
    EXPECT_FALSE(none.IsCompleted());
    EXPECT_EQ(none.Status(), TaskStatus::Pending);
}

TEST(Task, WhenAllFaultsOnAnyFaultInArgumentOrderAndCancelsOnlyWithoutOne) {
    // Builds a task that has already failed, so each WhenAll below is finished by the time it
    // returns and its status can be read at once.
    const auto fault = [](const char* what) { return FromException(std::make_exception_ptr(LocalError(what))); };
    struct Case {
        const char* name;
        std::vector<Task<>> tasks;
        TaskStatus expected;
        // Null where no fault is expected; the loop then checks the status alone.
        const char* message;  // of the rethrown fault
    };
    const Case cases[] = {
        {"all succeed", {CompletedTask(), CompletedTask()}, TaskStatus::RanToCompletion, nullptr},
        {"cancel before a fault", {FromCanceled(), fault("second")}, TaskStatus::Faulted, "second"},
        {"first fault in argument order", {fault("first"), FromCanceled(), fault("third")}, TaskStatus::Faulted,
         "first"},
        {"only cancellations", {CompletedTask(), FromCanceled()}, TaskStatus::Canceled, nullptr},
        {"none", {}, TaskStatus::RanToCompletion, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto all = WhenAll(c.tasks);
        // In "cancel before a fault" the cancellation comes first, yet the status is Faulted and
        // the message is "second".
        ASSERT_EQ(all.Status(), c.expected);
        if (c.message == nullptr) continue;
        try {
            all.Result();
            ADD_FAILURE();
        } catch (const LocalError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
