/*
 * Checks the queue that carries work from other threads to the main thread and runs it as part of
 * a frame. Actions posted by the tests are held until Step, DrainNow or the engine's end drains
 * them, and they report back through captured locals. Work posted during a drain waits for the
 * next one. Tests with workers join them before stepping, so the posts are complete and the locals
 * can be read without a lock.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "Engine/Console.h"
#include "Engine/MainThreadQueue.h"
#include "Engine/Time.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

class MainThreadQueueTest : public EngineTest {};

TEST_F(MainThreadQueueTest, PostAlwaysQueuesAndTheFrameDrainsInOrder) {
    auto& queue = engine().Queue();
    EXPECT_TRUE(queue.IsMainThread());
    Lines ran;
    queue.Post([&] { ran.push_back("a"); });
    queue.Post([&] { ran.push_back("b"); });
    EXPECT_TRUE(ran.empty()) << "a post from the main thread must not run inline";
    EXPECT_EQ(queue.Pending(), 2u);
    engine().Step();
    EXPECT_EQ(ran, (Lines{"a", "b"}));
    EXPECT_EQ(queue.Pending(), 0u);
}

// Each action posts the next from inside a drain, giving frames 1, 2 and 3. If a drain also took
// new posts, the three would run together in frame 1. The fourth frame finds nothing left to run.
TEST_F(MainThreadQueueTest, PostsMadeDuringADrainRunNextFrame) {
    auto& queue = engine().Queue();
    std::vector<int> frames;
    queue.Post([&] {
        frames.push_back(Engine::Time::frameCount());
        queue.Post([&] {
            frames.push_back(Engine::Time::frameCount());
            queue.Post([&] { frames.push_back(Engine::Time::frameCount()); });
        });
    });
    engine().RunFrames(4);
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadQueueTest, WorkerPostsRunOnTheMainThreadAtTheNextDrain) {
    auto& queue = engine().Queue();
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    bool ranBeforeStep = false;
    std::thread worker([&] {
        EXPECT_FALSE(queue.IsMainThread());
        queue.Post([&] { ranOn = std::this_thread::get_id(); });
    });
    worker.join();
    // A default-constructed thread id belongs to no thread, so a different value here would mean
    // that the action ran before the frame.
    ranBeforeStep = ranOn != std::thread::id();
    engine().Step();
    EXPECT_FALSE(ranBeforeStep);
    EXPECT_EQ(ranOn, mainId);
}

// The 4 workers post 500 actions each, and one Step must run all 2000. Just the order within a
// worker is checked, as the mix between workers depends on scheduling.
TEST_F(MainThreadQueueTest, ManyWorkersLoseNothingAndKeepEachThreadsOrder) {
    auto& queue = engine().Queue();
    constexpr int kThreads = 4;
    constexpr int kPosts = 500;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The worker number is captured by value because the loop goes on changing t. The workers
        // do not touch the result vectors, which are filled by the drain on the main thread, so
        // they need no lock.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
        });
    }
    for (auto& worker : workers) worker.join();
    engine().Step();
    for (int t = 0; t < kThreads; ++t) {
        // The size is asserted first, as the loop below would read past the end of a shorter
        // vector.
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i) ASSERT_EQ(seen[t][i], i);
    }
}

TEST_F(MainThreadQueueTest, AThrowingActionIsLoggedAndTheRestStillRun) {
    auto& queue = engine().Queue();
    bool after = false;
    queue.Post([] { throw std::runtime_error("posted work failed"); });
    queue.Post([&] { after = true; });
    engine().Step();
    EXPECT_TRUE(after);
    const auto line = engine().Console().Find(Engine::LogType::Exception, "posted work failed");
    // A fatal assertion, because the next line dereferences the optional.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->frame, 1);
}

// DrainNow returns the number of actions run: 1, with the nested post still pending. Clear drops
// that one, so count stays at 1 after the Step.
TEST_F(MainThreadQueueTest, DrainNowRunsOnlyWhatWasQueuedAndClearDrops) {
    auto& queue = engine().Queue();
    int count = 0;
    queue.Post([&] {
        ++count;
        queue.Post([&] { ++count; });
    });
    EXPECT_EQ(queue.DrainNow(), 1u);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Clear();
    engine().Step();
    EXPECT_EQ(count, 1);
    queue.Post(nullptr);  // an absent action is ignored
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(MainThreadQueueTest, TheEngineRunsWhatIsQueuedAtItsEndAndDropsWhatComesLater) {
    // Shared through a pointer, so its destructor runs once, when the last holder lets go. That
    // makes it a probe for whether the closed queue still holds the action.
    struct Witness {
        bool* destroyed;
        ~Witness() { *destroyed = true; }
    };
    bool ranBefore = false, ranAfter = false, destroyed = false;
    engine().Queue().Post([&ranBefore] { ranBefore = true; });
    Engine::MainThreadQueue& queue = engine().Queue();
    engine_.reset();
    EXPECT_TRUE(ranBefore) << "the queue is drained once before it closes";
    EXPECT_TRUE(queue.IsClosed()) << "the queue outlives its engine";

    // This total is shared by all queues and may already be above zero, so the test compares it
    // with its earlier value.
    const std::size_t droppedBefore = Engine::MainThreadQueue::TotalDroppedAfterClose();
    auto witness = std::shared_ptr<Witness>(new Witness{&destroyed});
    std::thread([&] { queue.Post([&ranAfter, witness] { ranAfter = true; }); }).join();
    // Gives up the test's own reference. The flag can turn true only if the dropped action has
    // released its copy as well.
    witness.reset();
    EXPECT_FALSE(ranAfter);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(queue.DroppedAfterClose(), 1u);
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(Engine::MainThreadQueue::TotalDroppedAfterClose(), droppedBefore + 1);
}

}  // namespace
}  // namespace EngineTests
