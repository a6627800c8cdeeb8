/*
 * Logs through the Debug facade and checks what the console stores and what the two log events
 * deliver, then tests the event type by itself. A line reaches the console, which keeps its kind,
 * text, frame and thread id, and the listeners, which get its text and kind. The fixture tests
 * start with a fresh engine, so line indexes and counts begin at zero. The last two tests use no
 * fixture, and the first of those needs a process with no engine in it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/Event.h"
#include "EngineFixture.h"
#include "Tasks/ThreadId.h"

namespace EngineTests {
namespace {

using Engine::LogType;

class ConsoleTest : public EngineTest {};

TEST_F(ConsoleTest, LinesKeepKindTextAndFrame) {
    Engine::Debug::Log("one");
    // One step takes the frame count from 0 to 1, so the line before it is stored with frame 0 and
    // the warning after it with frame 1.
    engine().Step();
    Engine::Debug::LogWarning("two");
    Engine::Debug::LogError("three");
    Engine::Debug::LogException(std::make_exception_ptr(std::out_of_range("four")));
    // An int is no std::exception and has no what() to read, so the stored text has to be the
    // fixed one checked below.
    Engine::Debug::LogException(std::make_exception_ptr(42));
    const auto lines = engine().Console().Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, LogType::Log);
    EXPECT_EQ(lines[0].frame, 0);
    EXPECT_EQ(lines[1].kind, LogType::Warning);
    EXPECT_EQ(lines[1].frame, 1);
    EXPECT_EQ(lines[2].kind, LogType::Error);
    EXPECT_EQ(lines[3].kind, LogType::Exception);
    EXPECT_EQ(lines[3].text, "four");
    EXPECT_EQ(lines[4].text, "Unknown exception");
    EXPECT_TRUE(engine().Console().Contains(LogType::Error, "three"));
    EXPECT_FALSE(engine().Console().Contains(LogType::Log, "three")) << "the kind must match";
    EXPECT_FALSE(engine().Console().Contains(LogType::Error, "thre")) << "Contains is exact";
    EXPECT_TRUE(engine().Console().ContainsText(LogType::Error, "hre"));
    engine().Console().Clear();
    EXPECT_EQ(engine().Console().Size(), 0u);
}

TEST_F(ConsoleTest, MainThreadEventSeesMainLinesThreadedEventSeesAll) {
    std::mutex mutex;
    Lines main;
    Lines threaded;
    Engine::Application::logMessageReceived().AddListener(
        [&](const std::string& text, const std::string&, LogType) { main.push_back(text); });
    const auto token = Engine::Application::logMessageReceivedThreaded().AddListener(
        [&](const std::string& text, const std::string&, LogType type) {
            // The threaded event calls its listeners on the thread that logs, here both the main
            // thread and the worker, so this vector needs the lock. The listener above fills its
            // vector from the main thread only.
            std::lock_guard lock(mutex);
            threaded.push_back(text + "/" + Engine::ToString(type));
        });
    Engine::Debug::Log("from main");
    std::thread worker([] { Engine::Debug::LogWarning("from worker"); });
    // The join comes before the checks so that the worker's line is complete and the vectors can
    // be read here without the lock.
    worker.join();
    EXPECT_EQ(main, (Lines{"from main"}));
    EXPECT_EQ(threaded, (Lines{"from main/Log", "from worker/Warning"}));
    EXPECT_TRUE(Engine::Application::logMessageReceivedThreaded().RemoveListener(token));
    Engine::Debug::Log("after");
    // Still 2, because "after" was logged once the token had been removed.
    EXPECT_EQ(threaded.size(), 2u);
    const auto lines = engine().Console().Lines();
    EXPECT_NE(lines[0].threadId, lines[1].threadId);
}

TEST_F(ConsoleTest, ALineWrittenWhileNobodyListensIsKeptAndALaterListenerHearsOnlyLaterLines) {
    Engine::Debug::Write(LogType::Warning, std::string("quiet"));
    Lines heard;
    Engine::Application::logMessageReceived().AddListener(
        [&](const std::string& text, const std::string&, LogType) { heard.push_back(text); });
    Engine::Debug::Write(LogType::Warning, std::string("heard"));
    EXPECT_EQ(heard, (Lines{"heard"}));
    EXPECT_TRUE(engine().Console().Contains(LogType::Warning, "quiet"));
    EXPECT_TRUE(engine().Console().Contains(LogType::Warning, "heard"));
}

// The listener logs and then throws, all inside one raise. The count stays at 1, so neither the
// echo nor the line made from the exception comes back to it, yet the console keeps both.
TEST_F(ConsoleTest, AListenerThatLogsOrThrowsDoesNotLoop) {
    int calls = 0;
    Engine::Application::logMessageReceived().AddListener(
        [&](const std::string&, const std::string&, LogType) {
            ++calls;
            Engine::Debug::Log("echo");
            throw std::runtime_error("listener broke");
        });
    Engine::Debug::Log("start");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine().Console().Contains(LogType::Log, "echo"));
    EXPECT_TRUE(engine().Console().Contains(LogType::Exception, "listener broke"));
}

TEST_F(ConsoleTest, ManyThreadsLogWithoutLosingLines) {
    constexpr int kThreads = 4;
    constexpr int kLines = 250;
    // Four workers can run the listener at the same moment, so a plain int would lose increments.
    std::atomic<int> heard{0};
    Engine::Application::logMessageReceivedThreaded().AddListener(
        [&](const std::string&, const std::string&, LogType) { heard.fetch_add(1); });
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([] {
            // The lambda captures nothing: kLines is a constexpr constant used only for its value,
            // which needs no capture.
            for (int i = 0; i < kLines; ++i) Engine::Debug::Log("line");
        });
    }
    // Listeners come and go meanwhile.
    for (int i = 0; i < 100; ++i) {
        // Adding and removing here changes the listener list while the workers raise the event.
        // The counting listener must still hear each of the 4 * 250 = 1000 lines.
        auto token = Engine::Application::logMessageReceivedThreaded().AddListener(
            [](const std::string&, const std::string&, LogType) {});
        Engine::Application::logMessageReceivedThreaded().RemoveListener(token);
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(engine().Console().Count(LogType::Log), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_EQ(heard.load(), kThreads * kLines);
}

TEST(ConsoleWithoutEngine, LoggingWithoutAnEngineIsHarmless) {
    // Fails if an earlier test in the process left its engine alive; the calls below would then
    // write to that engine's console instead.
    ASSERT_FALSE(Engine::GameEngine::Exists());
    Engine::Debug::Log("nobody listens");
    Engine::Debug::LogException(std::make_exception_ptr(std::runtime_error("nor here")));
}

TEST(EventTest, ListenersRunInOrderAndRemovalIsByToken) {
    Engine::Event<int> event;
    EXPECT_FALSE(event.HasListeners());
    std::vector<int> got;
    const auto a = event.AddListener([&](int v) { got.push_back(v); });
    EXPECT_TRUE(event.HasListeners());
    const auto b = event.AddListener([&](int v) { got.push_back(v * 10); });
    // A null callback is refused with token 0 and is not added, which is why the count further
    // down is 1 and not 2.
    EXPECT_EQ(event.AddListener(nullptr), 0u);
    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(2);
    // The first raise gives 1 and 1 * 10 = 10. With the first listener removed, the second raise
    // gives only 2 * 10 = 20.
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(event.ListenerCount(), 1u);
    EXPECT_TRUE(event.HasListeners());
    EXPECT_TRUE(event.RemoveListener(b));
    EXPECT_FALSE(event.HasListeners());
    event.AddListener([](int) {});
    event.RemoveAllListeners();
    EXPECT_FALSE(event.HasListeners());
    // A listener removing itself mid-raise still finishes that raise.
    Engine::Event<> selfRemoving;
    int calls = 0;
    // Declared ahead of the listener and captured by reference, since the token's value is known
    // only after AddListener returns. It is set by the time of the first raise.
    Engine::Event<>::Token token = 0;
    token = selfRemoving.AddListener([&] {
        ++calls;
        selfRemoving.RemoveListener(token);
    });
    selfRemoving.Invoke();
    selfRemoving.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace EngineTests
