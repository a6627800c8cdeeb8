/*
 * Checks the log cache, which collects lines from two sources: the logger through PushLog and the
 * engine's console through LogCallback. Both paths share one bounded list, one count per level and
 * one change event, and queries filter the list by level, source and search text. The cache is
 * static, so tests clear it or set its limit where they depend on that. The last test runs writers
 * and a reader together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Clock.h"
#include "Engine/Debug.h"
#include "Foundation/IO/StackCapture.h"
#include "LoggerTest.h"
#include "Vantor/Box/LogCache.h"
#include "Vantor/Box/LogLevelExtension.h"

namespace {

using namespace Vantor::Box;
using Foundation::IO::StackFrame;
using Foundation::IO::StackTrace;

// An empty trace is not the same as a null one: null makes PushLog capture the stack itself.
std::shared_ptr<const StackTrace> NoFrames() {
    return std::make_shared<const StackTrace>(std::vector<StackFrame>{});
}

class LogCacheTest : public LoggerTest {
protected:
    void SetUp() override {
        LoggerTest::SetUp();
        // Runs after the base setup and also subscribes the cache to the engine's console, so
        // tests receive engine lines without calling Start.
        LogCache::Initialized();
    }
    // Both sources are included unless a test leaves one out: virtualLog stands for logger lines
    // and debugLog for engine lines.
    std::vector<LogEntryRef> Query(LogLevel mask, bool isRegex, std::string_view search, bool virtualLog = true,
                                   bool debugLog = true) {
        std::vector<LogEntryRef> out;
        LogCache::GetLogEntries(out, mask, isRegex, search, virtualLog, debugLog);
        return out;
    }
};

TEST_F(LogCacheTest, TheBoundTrimsTenOldestFromEitherSource) {
    for (const bool engineLines : {false, true}) {
        LogCache::Clear();
        LogCache::SetMaxCacheSize(10000);
        // Each message is its own index, so the first remaining entry tells how many were dropped.
        for (int i = 0; i < 10000; ++i) LogCache::PushLog(3, "t", std::to_string(i), NoFrames());
        ASSERT_EQ(LogCache::Count(), 10000u);
        if (engineLines) {
            LogCache::LogCallback("engine", "", Engine::LogType::Log);
        } else {
            LogCache::PushLog(4, "t", "one more", NoFrames());
        }
        // A full cache drops ten entries and then adds the new one: 10000 - 10 + 1 = 9991.
        EXPECT_EQ(LogCache::Count(), 9991u) << (engineLines ? "engine line" : "logger line");
        EXPECT_EQ(LogCache::LOGEntries().front()->message, "10") << "the ten oldest went";
        // Priority 3 and the engine's Log kind both count as Debug, so the engine line makes
        // 10001; priority 4 is another level and leaves 10000. The counts cover all lines
        // received, not those still kept.
        EXPECT_EQ(LogCache::LogsCount()[LogLevel::Debug], engineLines ? 10001 : 10000) << "a trim subtracts nothing";
    }
    // Zero switches the bound off, so 9991 + 20 = 10011 entries remain.
    LogCache::SetMaxCacheSize(0);
    for (int i = 0; i < 20; ++i) LogCache::LogCallback("more", "", Engine::LogType::Log);
    EXPECT_EQ(LogCache::Count(), 10011u) << "no bound";

    // Long runs against a small bound keep the newest lines in order.
    LogCache::Clear();
    LogCache::SetMaxCacheSize(25);
    for (int i = 0; i < 1000; ++i) LogCache::PushLog(3, "t", std::to_string(i), NoFrames());
    const auto kept = LogCache::LOGEntries();
    // The cache first fills at 25 lines and is full again after each ten more, so it is full at
    // 995. The next push leaves 16, and four more make 20, with messages 980 to 999.
    ASSERT_EQ(kept.size(), 20u);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i]->message, std::to_string(980 + i));
}

TEST_F(LogCacheTest, AnOutOfRangePriorityIsRefusedBeforeAnythingIsTrimmed) {
    // The cache is filled to its limit, so a push that trimmed before checking the priority would
    // change the count.
    LogCache::SetMaxCacheSize(5);
    for (int i = 0; i < 5; ++i) LogCache::PushLog(2, "t", "x", NoFrames());
    // Valid priorities run from 2 to 7, so 1 and 8 test both edges.
    for (const int priority : {1, 8, 0, -3}) {
        // The exception is caught by hand because its text must name the argument as well.
        try {
            LogCache::PushLog(priority, "t", "bad", NoFrames());
            ADD_FAILURE() << priority;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("'priority'"), std::string::npos);
        }
    }
    EXPECT_EQ(LogCache::Count(), 5u);
    // The cast makes an engine kind that has no enumerator, and it is refused in the same way.
    EXPECT_THROW(LogCache::LogCallback("bad", "", static_cast<Engine::LogType>(9)), std::out_of_range);
    EXPECT_EQ(LogCache::Count(), 5u);
}

TEST_F(LogCacheTest, EngineKindsAndPrioritiesMapToLevels) {
    // Exception has no level of its own and becomes Error; the plain Log kind becomes Debug, not
    // Info.
    const std::vector<std::pair<Engine::LogType, LogLevel>> kinds = {
        {Engine::LogType::Error, LogLevel::Error},     {Engine::LogType::Assert, LogLevel::Assert},
        {Engine::LogType::Warning, LogLevel::Warning}, {Engine::LogType::Log, LogLevel::Debug},
        {Engine::LogType::Exception, LogLevel::Error},
    };
    for (const auto& [kind, level] : kinds) {
        LogCache::LogCallback("m", "engine stack", kind);
        EXPECT_EQ(LogCache::LOGEntries().back()->level, level);
        EXPECT_TRUE(LogCache::LOGEntries().back()->debugLog);
        // An engine line keeps the stack text it was given, and its tag is empty.
        EXPECT_EQ(LogCache::LOGEntries().back()->stacktrace, "engine stack");
        EXPECT_EQ(LogCache::LOGEntries().back()->tag, "");
    }
    const LogLevel byPriority[] = {LogLevel::Verbose, LogLevel::Debug, LogLevel::Info,
                                   LogLevel::Warning, LogLevel::Error, LogLevel::Assert};
    for (int priority = 2; priority <= 7; ++priority) {
        LogCache::PushLog(priority, "t", "m", NoFrames());
        // Priorities start at 2, so the table is read at priority - 2.
        EXPECT_EQ(LogCache::LOGEntries().back()->level, byPriority[priority - 2]);
        EXPECT_FALSE(LogCache::LOGEntries().back()->debugLog);
    }
    // Three lines were counted as errors: the engine's Error and Exception kinds, and priority 6.
    EXPECT_EQ(LogCache::LogsCount().at(LogLevel::Error), 3);
    EXPECT_EQ(LogCache::LogsCount().count(LogLevel::Verbose), 1u);
}

TEST_F(LogCacheTest, EngineLinesArriveFromTheConsolesMainThreadEvent) {
    Engine::Debug::LogWarning("from the engine");
    // A line logged on another thread does not raise the main-thread event, so it must not be
    // recorded.
    std::thread worker([] { Engine::Debug::Log("from a worker"); });
    worker.join();
    ASSERT_EQ(LogCache::Count(), 1u) << "the main-thread event only";
    EXPECT_EQ(LogCache::LOGEntries()[0]->message, "from the engine");
    // The cache is already subscribed, and a second subscription would record the next line twice.
    LogCache::Start();
    Engine::Debug::Log("once");
    EXPECT_EQ(LogCache::Count(), 2u) << "subscribed at most once";
    LogCache::Stop();
    Engine::Debug::Log("not recorded");
    LogCache::SetIsEnable(false);
    // Starting again does not lift the disabled switch: lines from the engine and from the logger
    // are both dropped.
    LogCache::Start();
    Engine::Debug::Log("disabled");
    LogCache::PushLog(4, "t", "disabled", NoFrames());
    EXPECT_EQ(LogCache::Count(), 2u);
}

TEST_F(LogCacheTest, QueriesFilterByMaskSourceAndSearch) {
    // Two engine lines and two logger lines, each at a different mix of source, level and text;
    // the expected counts below depend on exactly these four.
    LogCache::LogCallback("engine abc", "", Engine::LogType::Warning);
    LogCache::PushLog(6, "Net", "logger a.c", NoFrames());
    LogCache::PushLog(2, "a.c tag", "plain", NoFrames());
    LogCache::LogCallback("engine axc", "", Engine::LogType::Error);

    struct Case {
        LogLevel mask;
        bool virtualLog, debugLog;
        std::size_t count;
    };
    // The mask and the source flags must both accept an entry. Error matches one engine line and
    // one logger line, so leaving out the logger gives 1; with both sources off, nothing is
    // returned.
    const std::vector<Case> matrix = {
        {AllLevels, true, true, 4},          {AllLevels, true, false, 2},          {AllLevels, false, true, 2},
        {AllLevels, false, false, 0},        {LogLevel::Error, true, true, 2},     {LogLevel::Error, false, true, 1},
        {LogLevel::Warning | LogLevel::Verbose, true, false, 1}, {LogLevel::Info, true, true, 0},
    };
    for (const Case& c : matrix) {
        EXPECT_EQ(Query(c.mask, false, "", c.virtualLog, c.debugLog).size(), c.count)
            << static_cast<int>(c.mask) << " " << c.virtualLog << c.debugLog;
    }

    EXPECT_EQ(Query(AllLevels, true, "a.c").size(), 4u) << "abc, axc, a.c and the tag all match the pattern";
    EXPECT_EQ(Query(AllLevels, false, "a.c").size(), 2u) << "plain: the literal text in message or tag";
    EXPECT_EQ(Query(AllLevels, true, "^engine a").size(), 2u);
    EXPECT_EQ(Query(AllLevels, false, "Engine").size(), 0u) << "case-sensitive";
    // A blank search means no filter, even in pattern mode. The last string is the UTF-8 form of
    // the wide ideographic space, which counts as blank too.
    for (const char* blank : {"", "   ", "\t\n", "\xe3\x80\x80"}) EXPECT_EQ(Query(AllLevels, true, blank).size(), 4u);

    // The list starts with an entry in it, to show that a query which fails on its pattern still
    // leaves the list empty.
    std::vector<LogEntryRef> out = {LogCache::LOGEntries()[0]};
    try {
        LogCache::GetLogEntries(out, AllLevels, true, "a(b", true, true);
        ADD_FAILURE() << "an invalid pattern was accepted";
    } catch (const RegexParseError& error) {
        EXPECT_NE(std::string(error.what()).find("missing closing parenthesis"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(out.empty());
    LogCache::PushLog(4, "t", "call a(b here", NoFrames());
    EXPECT_EQ(Query(AllLevels, false, "a(b").size(), 1u) << "plain mode takes it as text";

    const auto all = Query(AllLevels, false, "");
    // Equal addresses prove that a query hands out the cached entries and not copies of them.
    EXPECT_EQ(all[0].get(), LogCache::LOGEntries()[0].get()) << "references to the cache's entries";
}

TEST_F(LogCacheTest, ClearEmptiesEntriesAndCountsButKeepsTheSwitches) {
    // A limit set by hand, so that a Clear which restored some other value would be noticed.
    LogCache::SetMaxCacheSize(7);
    int changes = 0;
    const auto token = LogCache::DataChanged().Subscribe([&] { ++changes; });
    LogCache::PushLog(5, "t", "m", NoFrames());
    LogCache::LogCallback("e", "", Engine::LogType::Log);
    EXPECT_EQ(changes, 2);
    // Holds references to the entries, which must keep them alive after the cache lets go.
    const auto held = LogCache::LOGEntries();
    LogCache::Clear();
    EXPECT_EQ(changes, 2) << "no notification";
    EXPECT_EQ(LogCache::Count(), 0u);
    EXPECT_TRUE(LogCache::LogsCount().empty());
    EXPECT_TRUE(LogCache::IsEnable());
    EXPECT_EQ(LogCache::MaxCacheSize(), 7);
    EXPECT_EQ(held[0]->message, "m") << "a held entry outlives the clear";
    // The callback refers to a local counter, so it has to be removed before the test returns.
    LogCache::DataChanged().Unsubscribe(token);
}

TEST_F(LogCacheTest, TheDeveloperLinesStackTextComesFromTheFrames) {
    // The logger's and the cache's own frames must be left out of the text. A frame without a
    // class is written as Unknown, and one without a file gets no location.
    const std::vector<StackFrame> frames = {
        {"Foundation::IO::LoggerObjects", "Echo", {"IPrinter*"}, "LoggerObjects.cpp", 10},
        {"Vantor::Box::LogCache", "PushLog", {}, "", 0},
        {"Game::Shop", "Buy", {"int", "string"}, "Assets/Shop.cs", 42},
        {"", "main", {}, "", 0},
    };
    auto scripted = std::make_shared<ScriptedStackCapture>(frames);
    Foundation::IO::StackCapture::Install(scripted);
    LogCache::PushLog(4, "t", "given", std::make_shared<const StackTrace>(frames));
    EXPECT_EQ(LogCache::LOGEntries().back()->stacktrace,
              "Game::Shop:Buy (int,string) (at <a href=\"Assets/Shop.cs\" line=\"42\">Assets/Shop.cs:42</a>)\n"
              "Unknown:main () \n");
    // A null trace makes the cache capture the stack. The count of 1 also shows that the push
    // before it, which brought its own trace, captured nothing.
    LogCache::PushLog(4, "t", "captured here", nullptr);
    EXPECT_EQ(scripted->captures, 1);
    EXPECT_EQ(LogCache::LOGEntries().back()->stacktrace, "Game::Shop:Buy (int,string) \nUnknown:main () \n")
        << "no file information outside the editor";
    LogCache::PushLog(4, "t", "empty", NoFrames());
    // An empty trace gives an empty text, where the installed capture would have given two lines.
    EXPECT_EQ(LogCache::LOGEntries().back()->stacktrace, "");
}

TEST_F(LogCacheTest, DatetimeIsTheEnginesWallClockInLocalTime) {
    // The cache writes local time, so the zone is fixed to make the expected text the same on any
    // machine; tzset makes the C library read it again.
    setenv("TZ", "UTC", 1);
    tzset();
    // The engine starts at 2024-01-01 00:00:00 UTC.
    engine().AdvanceWallClock(Engine::Clock::TicksPerSecond * 3723 + Engine::Clock::TicksPerMillisecond * 45);
    LogCache::PushLog(4, "t", "m", NoFrames());
    EXPECT_EQ(LogCache::LOGEntries().back()->datetime, "01:02:03.045");
    engine().AdvanceWallClock(Engine::Clock::TicksPerMillisecond * 7);
    LogCache::LogCallback("e", "", Engine::LogType::Log);
    EXPECT_EQ(LogCache::LOGEntries().back()->datetime, "01:02:03.052");
}

TEST_F(LogCacheTest, MarksAndColoursTakeExactlyOneLevel) {
    EXPECT_EQ(LogCache::AllLogLevels().size(), 6u);
    EXPECT_EQ(LogLevelExtension::Mark(LogLevel::Verbose), "【叮嘱】");
    EXPECT_EQ(LogLevelExtension::Mark(LogLevel::Assert), "【断言】");
    EXPECT_EQ(LogLevelExtension::Color(LogLevel::Warning), (Engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
    EXPECT_EQ(LogLevelExtension::Color(LogLevel::Info), (Engine::Color{0, 1, 0, 1}));
    // A combination, zero and the full mask are all refused, since a mark or a colour belongs to
    // one level.
    for (const LogLevel bad : {LogLevel::Error | LogLevel::Info, static_cast<LogLevel>(0), AllLevels}) {
        EXPECT_THROW(LogLevelExtension::Mark(bad), std::out_of_range);
        EXPECT_THROW(LogLevelExtension::Color(bad), std::out_of_range);
    }
}

TEST_F(LogCacheTest, FourThreadsPushWhileAnotherQueries) {
    // The limit is far below the 4000 lines pushed, so trimming goes on while the reader queries.
    LogCache::SetMaxCacheSize(500);
    // Subscribers run on the pushing threads, so the counter must be atomic. Relaxed order is
    // enough, because it is read only after those threads are joined.
    std::atomic<int> changes{0};
    const auto token = LogCache::DataChanged().Subscribe([&] { changes.fetch_add(1, std::memory_order_relaxed); });
    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::vector<LogEntryRef> out;
        while (!done.load()) {
            LogCache::GetLogEntries(out, AllLevels, true, "line [0-9]+", true, true);
            // The entries are read after the query has returned, when the writers may already have
            // trimmed them from the cache. A failed ASSERT ends only this thread's function.
            for (const auto& entry : out) ASSERT_FALSE(entry->message.empty());
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
        // `w` is captured by value, since the loop changes it while the threads run; the
        // priorities become 2 to 5.
        writers.emplace_back([w] {
            for (int i = 0; i < 1000; ++i) LogCache::PushLog(2 + w, "w", "line " + std::to_string(i), NoFrames());
        });
    }
    for (auto& writer : writers) writer.join();
    // The reader loops until it sees this flag, so joining it before setting the flag would wait
    // forever.
    done = true;
    reader.join();
    EXPECT_EQ(changes.load(), 4000);
    EXPECT_LE(LogCache::Count(), 500u);
    int total = 0;
    for (const auto& [level, count] : LogCache::LogsCount()) total += count;
    // Trimming does not lower the counts, so their sum must equal all 4000 pushes; a smaller sum
    // would mean that an update was lost between threads.
    EXPECT_EQ(total, 4000);
    LogCache::DataChanged().Unsubscribe(token);
}

}  // namespace
