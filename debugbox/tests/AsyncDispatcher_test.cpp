/*
 * Tests delivery through the shared dispatcher: async printers post lines, and recording adapters
 * note what arrives on the logger's thread. A test may count lines only after a Drain, the
 * engine's end or a joined queue, since posting returns before delivery. The queue is also tested
 * alone, and process exit is tested in a forked child.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Foundation/IO/AsyncDispatcher.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LoggerPrinter.h"
#include "Foundation/IO/MessageQueue.h"
#include "LoggerTest.h"

namespace {

using namespace Foundation::IO;

using AsyncDispatcherTest = LoggerTest;

// The adapters are captured by value, so the factory does not depend on the argument's lifetime.
std::shared_ptr<IPrinter> AsyncPrinter(const LogAdapters& adapters) {
    return Log::Builder([adapters] { return adapters; })->SetAsyncLogMode(true).BuildOnly();
}

TEST_F(AsyncDispatcherTest, TwoPrintersShareOneThreadAndKeepPostingOrderAcrossFourProducers) {
    // A printer gathers thread info only if one of its adapters requires it. Printer b has this
    // adapter alone, so the hadThread check below relies on shared asking for it.
    auto shared = std::make_shared<RecordingAdapter>(false, true);
    auto onlyA = std::make_shared<RecordingAdapter>();
    auto a = AsyncPrinter({onlyA, shared});
    auto b = AsyncPrinter({shared});
    ASSERT_TRUE(AsyncDispatcher::Default().IsPrepared());

    // Producers take a number and post under one lock, so the posting order is known.
    std::mutex order;
    // Guarded by order, as is each post.
    int next = 0;
    constexpr int kPerProducer = 500;
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                // The lock has to span both taking the number and posting it. Otherwise one
                // producer could take 7, lose its turn and post after another's 8, and the order
                // check would fail by chance.
                std::lock_guard lock(order);
                (i % 2 == 0 ? a : b)->Printf(4, "P" + std::to_string(p), std::to_string(next++), nullptr);
            }
        });
    }
    for (auto& producer : producers) producer.join();
    // Joining the producers first means that all lines are posted before the drain begins.
    AsyncDispatcher::Default().Drain();

    const auto lines = shared->Lines();
    ASSERT_EQ(lines.size(), 4u * kPerProducer);
    std::set<std::thread::id> threads;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Numbers were handed out in posting order, so the line at position i must carry the text
        // i, even though lines alternate between a and b.
        ASSERT_EQ(lines[i].message, std::to_string(i)) << "posting order, whatever printer posted";
        EXPECT_TRUE(lines[i].hadThread) << "the thread is taken on the caller's side";
        threads.insert(lines[i].thread);
    }
    EXPECT_EQ(threads.size(), 1u) << "one Logger-Thread";
    // The one delivering thread must not be the test's own, which would mean synchronous printing.
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    // Printer a gets the even turns: 250 of 500 for each of four producers, 1000 lines in all.
    EXPECT_EQ(onlyA->Lines().size(), 2u * kPerProducer);
}

TEST_F(AsyncDispatcherTest, AThrowingAdapterDoesNotStopLaterLines) {
    auto throwing = std::make_shared<RecordingAdapter>(false, false, "boom");
    auto after = std::make_shared<RecordingAdapter>();
    auto printer = AsyncPrinter({throwing, after});
    printer->Printf(6, "t", "one", nullptr);
    printer->Printf(6, "t", "boom", nullptr);
    printer->Printf(6, "t", "three", nullptr);
    AsyncDispatcher::Default().Drain();
    EXPECT_EQ(throwing->Lines().size(), 2u);
    // Deliver leaves its loop at the exception, so this adapter receives "one" and "three" but not
    // "boom". The dispatcher goes on with the next action.
    ASSERT_EQ(after->Lines().size(), 2u) << "the adapter after the throwing one misses that line only";
    EXPECT_EQ(after->Lines()[1].message, "three");

    // Synchronous printers let the sink's exception reach the caller.
    auto sync = Log::Builder([throwing] { return LogAdapters{throwing}; })->BuildOnly();
    // Without async mode Printf calls the adapter directly, so nothing stands between its
    // exception and the caller.
    EXPECT_THROW(sync->Printf(6, "t", "boom", nullptr), std::runtime_error);
}

TEST_F(AsyncDispatcherTest, AnEnginesEndDeliversEveryLinePostedBeforeIt) {
    auto slow = std::make_shared<RecordingAdapter>();
    auto printer = AsyncPrinter({slow});
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) printer->Printf(3, "t", "line", nullptr);
        });
    }
    // All 4 × 250 lines are posted before the engine ends, so none of them can arrive too late.
    for (auto& producer : producers) producer.join();
    // Ending the engine runs the registered reset. The test makes no Drain call of its own, so the
    // full 1000 below must come from the one in that reset.
    engine_.reset();
    EXPECT_EQ(slow->Lines().size(), 1000u);
}

TEST(MessageQueueTest, ADisposedQueueRunsWhatItHoldsAndRefusesMore) {
    std::vector<int> ran;
    std::promise<void> gate;  // holds the consumer in its first action
    std::shared_future<void> opened = gate.get_future().share();
    // Declared after ran and opened, so it is destroyed first and its thread has been joined
    // before they go away.
    MessageQueue queue([&](MessageQueue& q) {
        MessageQueue::Action action;
        while (q.Take(action)) action();
    });
    for (int i = 0; i < 3; ++i) {
        MessageQueue::Action action = [&, i] {
            // Action 0 holds the consumer at the gate, so 1 and 2 are still queued when the gate
            // opens.
            if (i == 0) opened.wait();
            ran.push_back(i);
        };
        ASSERT_TRUE(queue.Add(action));
    }
    // The gate must open before Dispose, which joins the consumer and would otherwise wait for it
    // forever.
    gate.set_value();
    queue.Dispose();
    // Read without a lock, because the join in Dispose has ended the thread that wrote it.
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    MessageQueue::Action late = [&] { ran.push_back(9); };
    EXPECT_FALSE(queue.Add(late));
    // Add tests for closing before it moves the action, so late still holds its function.
    EXPECT_TRUE(static_cast<bool>(late)) << "a refused action is handed back";
}

// The process's exit closes the queue, runs everything in it and joins the thread.
TEST(AsyncDispatcherExitTest, ProcessExitDeliversTheQueuedLines) {
    // A fork copies only the calling thread. With the logger thread already started, the child
    // would have a prepared dispatcher and nobody to serve its queue.
    if (AsyncDispatcher::Default().IsPrepared()) GTEST_SKIP() << "needs a process whose logger thread has not started";
    // A writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/sorvex-logger-exit-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Just the name is needed; the child opens the file again for appending.
    close(fd);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        class FileAdapter final : public ILogAdapter {
        public:
            explicit FileAdapter(const char* file) : out_(file, std::ios::app) {}
            bool IsLoggable(int, std::string_view) const override { return true; }
            void Log(int, std::string_view, std::string_view message, const std::shared_ptr<const StackTrace>&,
                     const ThreadInfo*) override {
                out_ << message << '\n';
                // Flushing after each line gets it into the file without relying on the stream
                // being closed during exit.
                out_.flush();
            }
            bool StacktraceRequired() const override { return false; }
            bool ThreadInfoRequired() const override { return false; }
            std::string FormatTag(std::string_view tag) const override { return std::string(tag); }

        private:
            std::ofstream out_;
        };
        auto printer = std::make_shared<LoggerPrinter>(LogAdapters{std::make_shared<FileAdapter>(path)}, true);
        for (int i = 0; i < 2000; ++i) printer->Printf(4, "t", "x", nullptr);
        // Unlike _exit, std::exit runs the static destructors and exit handlers, the stage at
        // which the remaining lines have to be delivered. There is no Drain before it for that
        // reason.
        std::exit(0);
    }
    int status = 0;
    // The child must have ended before its file is read, or the count could be taken halfway.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    std::remove(path);
    EXPECT_EQ(lines, 2000);
}

}  // namespace
