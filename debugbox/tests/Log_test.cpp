/*
 * Checks the logging front end from the level gate through formatting and exception text to the
 * adapters, and how the default printer is chosen and replaced. Most tests install a printer over
 * a recording adapter, write through Log or LoggerObjects and compare the lines the adapter kept.
 * The default printer, the stack capture and the log cache are reached through static calls and so
 * are shared state; the tests rely on the fixture's fresh engine to start from a known point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LogBuilder.h"
#include "Foundation/IO/LoggerImpl.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Foundation/IO/LoggerPrinter.h"
#include "Foundation/IO/StackCapture.h"
#include "Foundation/IO/Utils.h"
#include "Foundation/IO/VirtualConsoleAdapter.h"
#include "LoggerTest.h"
#include "Platform/Native/RuntimeLibrary.h"
#include "Runtime/EngineRuntime.h"
#include "Vantor/Box/LogCache.h"

namespace {

using namespace Foundation::IO;

class LogTest : public LoggerTest {
protected:
    // Installs a synchronous printer over one recording adapter at `level`.
    std::shared_ptr<RecordingAdapter> InstallRecorder(int level, bool wantsStack = false) {
        // The factory captures the pointer by value, so the printer and the test share one
        // recorder and the test can read it after the builder is gone. A later call replaces the
        // default printer, and the earlier recorder then gets no more lines.
        auto adapter = std::make_shared<RecordingAdapter>(wantsStack);
        Log::Builder([adapter] { return LogAdapters{adapter}; })->SetLogPriority(level).InstallAsDefault();
        return adapter;
    }
};

TEST_F(LogTest, APrinterPassesPrioritiesAtOrAboveItsLevel) {
    struct Case {
        int level;
        int priority;
        bool passes;
    };
    // Log writes priorities 2 (V) to 7 (Wtf). Level 0 lets both ends of that range through, while
    // 8 is one above the highest and drops even 7. The equal pairs pin the comparison: at level 5,
    // priority 5 passes and 4 does not.
    const std::vector<Case> cases = {
        {0, 2, true}, {0, 7, true}, {2, 2, true}, {5, 5, true}, {5, 4, false},
        {8, 7, false}, {8, 2, false}, {7, 7, true}, {3, 2, false},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the expected count at 0 or 1; a shared one would add
        // up lines from earlier cases.
        auto adapter = InstallRecorder(c.level);
        LoggerObjects::Echo(LoggerObjects::Default(), c.priority, "T", "m", nullptr, {});
        EXPECT_EQ(adapter->Lines().size(), c.passes ? 1u : 0u) << "level " << c.level << " priority " << c.priority;
    }
}

TEST_F(LogTest, EachOperationWritesItsPriorityForLogAndLoggerImpl) {
    auto adapter = InstallRecorder(0);
    Log::V("t", "v");
    Log::D("t", "d");
    Log::I("t", "i");
    Log::W("t", "w");
    Log::E("t", "e");
    Log::Wtf("t", "wtf");
    // This logger is built over the same recorder, so its four lines must follow the six from Log
    // in one list, which checks the order as well as the priorities.
    auto logger = Log::Builder([adapter] { return LogAdapters{adapter}; })->BuildLogger();
    logger->E("t", "impl e");
    logger->W("t", "impl w");
    logger->D("t", "impl d");
    logger->I("t", "impl i");
    const std::vector<SeenLine> expected = {{2, "t", "v"},      {3, "t", "d"},      {4, "t", "i"},
                                            {5, "t", "w"},      {6, "t", "e"},      {7, "t", "wtf"},
                                            {6, "t", "impl e"}, {5, "t", "impl w"}, {3, "t", "impl d"},
                                            {4, "t", "impl i"}};
    EXPECT_EQ(adapter->Lines(), expected);
}

TEST_F(LogTest, ArgumentsMakeTheMessageACompositeFormat) {
    auto adapter = InstallRecorder(2);
    Log::I("t", "{0}");
    Log::I("t", "{0}", 5);
    // Alignment 4 pads "ab" on the left to "  ab", F1 rounds 2.25 to 2.3, and the doubled braces
    // collapse to single ones.
    Log::I("t", "{0,4}|{1:F1}|{{x}}", "ab", 2.25);
    Log::I("t", "level {0}", Foundation::GameServices::LogLevel::Warn | Foundation::GameServices::LogLevel::Error);
    ASSERT_EQ(adapter->Lines().size(), 4u);
    EXPECT_EQ(adapter->Lines()[3].message, "level Warn, Error") << "a type with its own ToString";
    EXPECT_EQ(adapter->Lines()[0].message, "{0}") << "without args braces stand";
    EXPECT_EQ(adapter->Lines()[1].message, "5");
    EXPECT_EQ(adapter->Lines()[2].message, "  ab|2.3|{x}");

    // One argument fills only index 0, so {1} raises. The count below stays at 4 because
    // formatting fails before anything reaches the adapter.
    EXPECT_THROW(Log::I("t", "{1}", 5), Support::DotNet::FormatException);
    EXPECT_EQ(adapter->Lines().size(), 4u);
}

TEST_F(LogTest, ANullMessageRaisesButADroppedOneCostsNothing) {
    auto adapter = InstallRecorder(4);
    // Caught by hand because the exact text matters, and EXPECT_THROW would check only the type.
    try {
        Log::E("t", nullptr);
        ADD_FAILURE() << "a null message was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "object checked is null.");
    }
    EXPECT_NO_THROW(Log::D("t", nullptr)) << "below the level nothing is looked at";
    EXPECT_NO_THROW(Log::D("t", "{9}", 1)) << "below the level nothing is formatted";
    // This logger carries its own level 4, so the same order, gate first and formatting after, is
    // checked on the LoggerImpl path too.
    auto logger = Log::Builder([adapter] { return LogAdapters{adapter}; })->SetLogPriority(4).BuildLogger();
    EXPECT_NO_THROW(logger->D("t", "{9}", 1));
    EXPECT_NO_THROW(logger->D("t", nullptr));
    // Covers the null E line as well: it passed the gate but raised before the adapter was called.
    EXPECT_TRUE(adapter->Lines().empty());

    int value = 3;
    // The pointer comes back unchanged, so the check can be used inside an expression.
    EXPECT_EQ(Utils::CheckNotNull(&value), &value);
    EXPECT_THROW(Utils::CheckNotNull(static_cast<int*>(nullptr)), std::runtime_error);
}

TEST_F(LogTest, AnExceptionIsAppendedOnItsOwnLine) {
    auto adapter = InstallRecorder(2);
    const auto error = std::make_exception_ptr(std::runtime_error("disk full"));
    LoggerObjects::Echo(LoggerObjects::Default(), 6, "t", "save failed", error, {});
    // With an exception present a null message is accepted and counts as empty text. The line
    // break is still written, hence "\ndisk full" with nothing before it.
    LoggerObjects::Echo(LoggerObjects::Default(), 6, "t", nullptr, error, {});
    ASSERT_EQ(adapter->Lines().size(), 2u);
    EXPECT_EQ(adapter->Lines()[0].message, "save failed\ndisk full");
    EXPECT_EQ(adapter->Lines()[1].message, "\ndisk full");
}

TEST_F(LogTest, TheFallbackPrinterFeedsTheLogCacheUntilOneIsInstalled) {
    Vantor::Box::LogCache::SetIsEnable(true);
    Log::SetDefaultLogLevel(3);  // before any install: the fallback printer, made now
    Log::V("[Game-Services]", "dropped");
    Log::D("[Game-Services]", "kept");
    const auto entries = Vantor::Box::LogCache::LOGEntries();
    // Level 3 drops V, priority 2, and keeps D, priority 3, so one entry remains. Its tag is the
    // adapter's own tag, a dash and the caller's tag.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->tag, "EngineLog-[Game-Services]");
    EXPECT_EQ(entries[0]->message, "kept");
    EXPECT_FALSE(entries[0]->debugLog);

    // Kept as a raw pointer so the end of the test can show that the very same fallback object
    // returns after another printer was installed and cleared.
    auto fallback = dynamic_cast<LoggerPrinter*>(LoggerObjects::Default());
    ASSERT_NE(fallback, nullptr);
    EXPECT_FALSE(fallback->IsAsyncMode());
    ASSERT_EQ(fallback->Adapters().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<VirtualConsoleAdapter>(fallback->Adapters()[0])->Tag(), "EngineLog");

    auto adapter = InstallRecorder(2);
    Log::I("x", "to the installed printer");
    EXPECT_EQ(adapter->Lines().size(), 1u);
    // The count stays at 1 because the installed printer has the recorder as its only adapter, so
    // this line does not pass through the cache.
    EXPECT_EQ(Vantor::Box::LogCache::Count(), 1u);
    LoggerObjects::InstallDefault(nullptr);
    EXPECT_EQ(LoggerObjects::Default(), fallback) << "clearing falls back again";
}

TEST_F(LogTest, AnEmptyFactoryBuildsNothing) {
    auto adapter = InstallRecorder(2);
    IPrinter* before = LoggerObjects::Default();
    // Two ways to have no adapters: a factory that returns an empty list, and a std::function with
    // no target. The second must be detected rather than called, since calling it would throw
    // std::bad_function_call.
    for (const LogBuilder::AdapterFactory& factory :
         {LogBuilder::AdapterFactory([] { return LogAdapters{}; }), LogBuilder::AdapterFactory()}) {
        auto builder = Log::Builder(factory);
        EXPECT_EQ(builder->BuildOnly(), nullptr);
        builder->InstallAsDefault();
        EXPECT_EQ(LoggerObjects::Default(), before) << "the previous default stays";
        // The three ways to finish a builder differ here: BuildOnly returns null, InstallAsDefault
        // changes nothing, and BuildLogger raises.
        try {
            builder->BuildLogger();
            ADD_FAILURE() << "a logger without adapters was built";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Please configure at least one LogAdapter instance");
        }
    }
}

TEST_F(LogTest, BuildOnlyMakesANewPrinterEachTimeWithTheBuildersSettings) {
    int calls = 0;
    auto builder = Log::Builder([&calls] {
        ++calls;
        return LogAdapters{std::make_shared<RecordingAdapter>(true, false)};
    });
    EXPECT_EQ(calls, 1) << "the factory runs when the builder is made";
    builder->SetLogPriority(5).SetAsyncLogMode(false);
    auto first = builder->BuildOnly();
    auto second = builder->BuildOnly();
    // The printers are distinct objects, yet the factory has still run once, so both are made from
    // the adapters gathered when the builder was created.
    EXPECT_NE(first, second);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first->LoggableLevel(), 5);
    EXPECT_TRUE(first->RequiredStacktrace()) << "one adapter asks for stacks";
}

TEST_F(LogTest, AStackIsCapturedOnlyWhenAnAdapterAsksForIt) {
    auto scripted = std::make_shared<ScriptedStackCapture>(
        std::vector<StackFrame>{{"Game::Shop", "Buy", {"int"}, "Shop.cs", 12}});
    // The test keeps its own pointer to the scripted source, so it can read how often a capture
    // was made.
    StackCapture::Install(scripted);
    auto plain = InstallRecorder(2, false);
    Log::I("t", "no stack");
    EXPECT_EQ(scripted->captures, 0);
    EXPECT_FALSE(plain->Lines()[0].hadStack);

    // Level 4 drops D, priority 3, before any capture. I, priority 4, passes and costs exactly
    // one.
    auto wanting = InstallRecorder(4, true);
    Log::D("t", "dropped");
    EXPECT_EQ(scripted->captures, 0) << "a dropped line captures nothing";
    Log::I("t", "with stack");
    EXPECT_EQ(scripted->captures, 1);
    EXPECT_TRUE(wanting->Lines()[0].hadStack);
}

TEST_F(LogTest, TheFirstUseInstallsTheRuntimeAndRegistersTheCommandReceiver) {
    // Must come before any write: creating the engine does not install the runtime, the first Log
    // call does.
    EXPECT_FALSE(Runtime::EngineRuntime::IsInstalled());
    Log::V("t", "first");
    EXPECT_TRUE(Runtime::EngineRuntime::IsInstalled());
    EXPECT_EQ(Platform::Native::RuntimeLibrary::Deliver("-virtualLog 0"), 1) << "the receiver took it";
    Log::V("t", "second");
    EXPECT_EQ(Platform::Native::RuntimeLibrary::SetHandlesCalls(), 1) << "once per engine life";
}

}  // namespace
