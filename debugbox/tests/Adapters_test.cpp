/*
 * Checks the adapters and the receivers behind them: how tags are joined, who gets a line first,
 * what a missing native entry does and how level flags shrink to one priority. Callbacks, cache
 * and native record are shared by the whole process, so the exact counts assume that each test
 * starts from reset state.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Engine/Console.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/IO/Dumps/LogHandler.h"
#include "Foundation/IO/InternalPrinterProvider.h"
#include "Foundation/IO/LogCat.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "Foundation/IO/VirtualConsoleAdapter.h"
#include "Foundation/IO/VirtualLogCat.h"
#include "LoggerTest.h"
#include "Platform/Native/LoggerLibrary.h"
#include "Vantor/Box/LogCache.h"

namespace {

using namespace Foundation::IO;
using Platform::Native::LoggerLibrary;
using Platform::Native::LoggerLine;

using AdaptersTest = LoggerTest;

TEST_F(AdaptersTest, TagsAreComposedByEachAdapter) {
    struct Case {
        std::string base, separator, tag, expected;
    };
    // The system adapter puts its separator between base and tag, but a tag that is empty or equal
    // to the base gives the base alone. The last row shows that it writes "/Net" where the virtual
    // console below gives just "Net".
    const std::vector<Case> system = {
        {"Base", "::", "Base", "Base"}, {"Base", "::", "Net", "Base::Net"}, {"Base", "::", "", "Base"},
        {"EngineLog", "", "[AnalysisModule]", "EngineLog[AnalysisModule]"}, {"", "/", "Net", "/Net"},
    };
    for (const Case& c : system) EXPECT_EQ(LogCatAdapter2(c.base, c.separator).FormatTag(c.tag), c.expected) << c.tag;

    // The separator column is not read for these rows, as VirtualConsoleAdapter puts in its own
    // "-".
    const std::vector<Case> virtualConsole = {
        {"EngineLog", "", "[Game-Services]", "EngineLog-[Game-Services]"}, {"EngineLog", "", "", "EngineLog"},
        {"EngineLog", "", "EngineLog", "EngineLog"}, {"", "", "Net", "Net"}, {"", "", "", ""},
    };
    for (const Case& c : virtualConsole) EXPECT_EQ(VirtualConsoleAdapter(c.base).FormatTag(c.tag), c.expected) << c.tag;
}

TEST_F(AdaptersTest, TheSystemLogAdapterWritesTheComposedTagThenRaisesTheHook) {
    std::vector<std::string> hook;
    Dumps::LogHandler::SetLogMessageReceived([&](int priority, std::string_view tag, std::string_view message) {
        hook.push_back(std::to_string(priority) + " " + std::string(tag) + " " + std::string(message));
        // The hook has just added its own entry, so equal sizes mean the native line was already
        // there: 1 and 1 on the first line. If the hook ran first, it would find 0 against 1.
        EXPECT_EQ(LoggerLibrary::Lines().size(), hook.size()) << "the native write comes first";
    });
    LogCatAdapter2 adapter("Base", "::");
    adapter.Log(5, "Net", "timeout", nullptr, nullptr);
    adapter.Log(2, "", "plain", nullptr, nullptr);
    const std::vector<LoggerLine> expected = {{5, "Base::Net", "timeout"}, {2, "Base", "plain"}};
    EXPECT_EQ(LoggerLibrary::Lines(), expected);
    EXPECT_EQ(hook, (std::vector<std::string>{"5 Base::Net timeout", "2 Base plain"}));
    // Two lines were written, so a count of 1 shows that the second write reused the entry found
    // by the first.
    EXPECT_EQ(LoggerLibrary::ResolveCalls(), 1) << "the entry is looked up once";
}

TEST_F(AdaptersTest, AMissingNativeEntryDropsLinesWithOneWarningAndStillRunsTheHook) {
    // Set before the first line, since the lookup happens once and its outcome is kept.
    LoggerLibrary::SetEntryMissing(true);
    int hooks = 0;
    Dumps::LogHandler::SetLogMessageReceived([&](int, std::string_view, std::string_view) { ++hooks; });
    std::thread worker([] { LogCat::Println(6, "T", "from a worker"); });
    // Joining before the second line fixes the order of the two writes and lets both threads raise
    // the plain int hooks without a lock.
    worker.join();
    LogCat::Println(6, "T", "again");
    EXPECT_TRUE(LoggerLibrary::Lines().empty());
    EXPECT_EQ(hooks, 2);
    // Two lines were dropped on two threads, yet just one warning appears, so the first failure is
    // remembered across threads.
    EXPECT_EQ(engine().Console().Count(Engine::LogType::Warning), 1u);
    EXPECT_EQ(LoggerLibrary::ResolveCalls(), 1);
}

TEST_F(AdaptersTest, LongAndChineseTextsReachTheWriterWhole) {
    // Long enough to show a cut at a small fixed buffer, in the tag as well as in the message.
    const std::string longText(1000, 'x');
    LogCat::Println(4, "标签", "中文消息");
    LogCat::Println(4, longText, longText);
    // An ASSERT, because the indexing below would run past the end if a line were missing.
    ASSERT_EQ(LoggerLibrary::Lines().size(), 2u);
    EXPECT_EQ(LoggerLibrary::Lines()[0].tag, "标签");
    EXPECT_EQ(LoggerLibrary::Lines()[0].message, "中文消息");
    EXPECT_EQ(LoggerLibrary::Lines()[1].message, longText);
}

TEST_F(AdaptersTest, TheVirtualConsoleCallsTheSlotThenTheCacheThenTheHook) {
    Vantor::Box::LogCache::SetIsEnable(true);
    std::vector<std::string> order;
    VirtualLogCat::SetOnMessageReceivedThreaded(
        [&](int priority, std::string_view tag, std::string_view message, const auto&) {
            order.push_back("slot " + std::to_string(priority) + " " + std::string(tag) + " " + std::string(message));
            // Together with the count of 1 in the hook below, this pins the order: the cache is
            // still empty in the slot and holds the line by the time the hook runs.
            EXPECT_EQ(Vantor::Box::LogCache::Count(), 0u);
        });
    Dumps::LogHandler::SetLogMessageReceived([&](int, std::string_view, std::string_view) {
        order.push_back("hook");
        EXPECT_EQ(Vantor::Box::LogCache::Count(), 1u);
    });
    VirtualConsoleAdapter adapter("EngineLog");
    adapter.Log(3, "[Shop]", "bought", nullptr, nullptr);
    // The slot gets the tag already joined by the adapter, not the bare "[Shop]".
    EXPECT_EQ(order, (std::vector<std::string>{"slot 3 EngineLog-[Shop] bought", "hook"}));
    ASSERT_EQ(Vantor::Box::LogCache::Count(), 1u);
    // The cache stores a level instead of the number: priority 3 comes back as Debug.
    EXPECT_EQ(Vantor::Box::LogCache::LOGEntries()[0]->level, Vantor::Box::LogLevel::Debug);
}

TEST_F(AdaptersTest, FrameworkFlagsMapToOnePriority) {
    using Foundation::GameServices::LogLevel;
    struct Case {
        LogLevel flags;
        int priority;
    };
    // The most severe flag wins: Info with Debug gives 4, not 3, and All gives 7. A value without
    // a known flag, such as None or 64, falls to 2.
    const std::vector<Case> cases = {
        {LogLevel::Fatal | LogLevel::Error, 7}, {LogLevel::Fatal, 7}, {LogLevel::Error | LogLevel::Warn, 6},
        {LogLevel::Warn, 5}, {LogLevel::Info | LogLevel::Debug, 4}, {LogLevel::Debug, 3},
        {LogLevel::None, 2}, {LogLevel::All, 7}, {static_cast<LogLevel>(64), 2},
    };
    for (const Case& c : cases) EXPECT_EQ(InternalPrinterProvider::PriorityOf(c.flags), c.priority) << ToString(c.flags);
}

}  // namespace
