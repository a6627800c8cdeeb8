/*
 * Checks the logger package from its settings to the written line: the values the provider hands
 * out, the tag and filter rules of LogCatAdapter2, and what InitAPI does with the registered
 * settings. The tests that run InitAPI register settings first, then write through Log or LogUtils
 * and look for the result in the native writer, the engine's console or the log cache. The
 * settings must be registered before InitAPI, as the level, the mode and the installed printers
 * follow from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Foundation/GameServices/GameServiceLogger.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/IO/AsyncDispatcher.h"
#include "Foundation/IO/InternalPrinterProvider.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LoggerObjects.h"
#include "Foundation/IO/LoggerPrinter.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "Foundation/IO/LoggerModule.h"
#include "Foundation/IO/LoggerSettings.h"
#include "Foundation/Settings/LoggerSettingsProvider.h"
#include "LoggerTest.h"
#include "Platform/Native/LoggerLibrary.h"
#include "Vantor/Box/LogCache.h"

namespace {

using namespace Foundation::GameServices;
using namespace Foundation::IO;
using Foundation::Settings::LoggerSettingsProvider;

class DeveloperLoggerTest : public LoggerTest {};

TEST_F(DeveloperLoggerTest, TheProvidedSettingsCarryTheGeneratedValues) {
    auto settings = LoggerSettingsProvider::Provide();
    EXPECT_TRUE(settings->Enable);
    EXPECT_EQ(settings->LogLevel, 0);
    EXPECT_EQ(settings->MaxCacheSize, 10000);
    EXPECT_FALSE(settings->IsAsyncMode);
    // The text is compared whole, so the spacing counts: each line but LogLevel starts with a
    // space.
    EXPECT_EQ(settings->ToString(), " Enable: True\nLogLevel: 0\n MaxCacheSize: 10000\n IsAsyncMode: False");

    ASSERT_NE(settings->AndroidBuilder, nullptr);
    // The builder holds 2 although the settings say 0. After InitAPI the printer is at 0, so the
    // settings' level replaces the builder's.
    EXPECT_EQ(settings->AndroidBuilder->Priority(), 2);
    ASSERT_EQ(settings->AndroidBuilder->Adapters().size(), 1u) << "the factory ran when the builder was made";
    auto adapter = std::dynamic_pointer_cast<LogCatAdapter2>(settings->AndroidBuilder->Adapters()[0]);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->BaseTag(), "EngineLog");
    EXPECT_EQ(adapter->Separator(), "");
    EXPECT_TRUE(adapter->UsesDefaultFilter());
}

TEST_F(DeveloperLoggerTest, DefaultsWithoutTheProviderAreEnabledWithTheCacheBound) {
    // A plain object has no builder for any platform; the provider is what fills in the Android
    // one.
    LoggerSettings settings;
    EXPECT_TRUE(settings.Enable);
    EXPECT_EQ(settings.MaxCacheSize, 10000);
    EXPECT_EQ(settings.AndroidBuilder, nullptr);
    EXPECT_EQ(settings.AppleBuilder, nullptr);
    EXPECT_EQ(settings.EditorBuilder, nullptr);
}

// Needs no engine fixture, as tags and filtering depend only on the constructor's arguments.
TEST(LogCatAdapter2Test, ComposesTagsAndAsksItsFilter) {
    const LogCatAdapter2 plain("EngineLog", "");
    // The tag is base, separator, then the caller's tag. An empty tag, or one equal to the base,
    // gives the base alone, so "EngineLog" is not doubled.
    EXPECT_EQ(plain.FormatTag("[AnalysisModule]"), "EngineLog[AnalysisModule]");
    EXPECT_EQ(plain.FormatTag(""), "EngineLog");
    EXPECT_EQ(plain.FormatTag("EngineLog"), "EngineLog");
    EXPECT_TRUE(plain.IsLoggable(2, "any") && plain.IsLoggable(7, ""));
    EXPECT_FALSE(plain.StacktraceRequired() || plain.ThreadInfoRequired());

    // A supplied filter takes the place of the default one that passed everything above. This one
    // ignores the tag: 4 fails and 6 passes.
    const LogCatAdapter2 picky("Base", "/", [](int priority, std::string_view) { return priority >= 5; });
    EXPECT_EQ(picky.FormatTag("X"), "Base/X");
    EXPECT_FALSE(picky.UsesDefaultFilter());
    EXPECT_FALSE(picky.IsLoggable(4, "X"));
    EXPECT_TRUE(picky.IsLoggable(6, "X"));
}

TEST_F(DeveloperLoggerTest, InitInstallsThePrintersAndBoundsTheCacheSilently) {
    LoggerSettingsProvider::Register();
    Vantor::Box::LogCache::Initialized();
    // Cleared after the cache is set up, so the size of 0 checked below speaks for InitAPI alone.
    engine().Console().Clear();
    LoggerModule module;
    module.InitAPI();

    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_NE(std::dynamic_pointer_cast<InternalPrinterProvider>(LogUtils::InstalledPrinter()), nullptr);
    EXPECT_EQ(engine().Console().Size(), 0u) << "the logger package has no logger of its own";
    EXPECT_EQ(Vantor::Box::LogCache::MaxCacheSize(), 10000);
    auto printer = std::dynamic_pointer_cast<LoggerPrinter>(LoggerObjects::Installed());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->LoggableLevel(), 0);
    EXPECT_FALSE(printer->IsAsyncMode());

    // The framework's logger reaches the native writer through the installed provider. Warn
    // becomes priority 5, and the module name gets brackets before the base tag is put in front
    // with an empty separator.
    LogUtils::Provide("CrashModule", LogLevel::All)->Log("x", LogLevel::Warn);
    const auto lines = Platform::Native::LoggerLibrary::Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].priority, 5);
    EXPECT_EQ(lines[0].tag, "EngineLog[CrashModule]");
    EXPECT_EQ(lines[0].message, "x");
    EXPECT_EQ(Vantor::Box::LogCache::Count(), 0u) << "with the provided settings the cache gets no developer line";
    EXPECT_EQ(engine().Console().Size(), 0u) << "nor the engine's console";

    // Two flags in one call must not give a line for each; the single line carries 7, the priority
    // of Fatal.
    LogUtils::Provide("AnalysisModule", LogLevel::All)->Log("both", LogLevel::Fatal | LogLevel::Error);
    EXPECT_EQ(Platform::Native::LoggerLibrary::Lines().size(), 2u) << "written once";
    EXPECT_EQ(Platform::Native::LoggerLibrary::Lines()[1].priority, 7);
}

TEST_F(DeveloperLoggerTest, ADisabledLoggerSilencesLogAndLeavesTheFrameworkOnTheConsole) {
    auto settings = LoggerSettingsProvider::Provide();
    settings->Enable = false;
    SettingStore::RegisterSettings(settings);
    Vantor::Box::LogCache::Initialized();
    LoggerModule module;
    module.InitAPI();
    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(LogUtils::InstalledPrinter(), nullptr);
    EXPECT_EQ(LoggerObjects::Installed(), nullptr);
    // Nothing is installed, yet Default still returns a printer. Its level 8 is above Wtf's 7, so
    // every Log method is silenced.
    EXPECT_EQ(LoggerObjects::Default()->LoggableLevel(), 8);
    EXPECT_EQ(Vantor::Box::LogCache::MaxCacheSize(), 0) << "the bound is left as it was";

    Log::E("t", "silenced");
    Log::Wtf("t", "silenced too");
    EXPECT_TRUE(Platform::Native::LoggerLibrary::Lines().empty());
    EXPECT_EQ(Vantor::Box::LogCache::Count(), 0u);
    // Without an installed provider the framework's line goes to the engine's console instead,
    // with the bracketed module name but no "EngineLog" in front.
    LogUtils::Provide("AnalysisModule", LogLevel::All)->Log("hello", LogLevel::Warn);
    EXPECT_TRUE(engine().Console().Contains(Engine::LogType::Warning, "[AnalysisModule] hello"));
}

TEST_F(DeveloperLoggerTest, AnAsyncSettingGivesAnAsyncPrinterAtTheSettingsLevel) {
    auto settings = LoggerSettingsProvider::Provide();
    settings->IsAsyncMode = true;
    settings->LogLevel = 5;
    SettingStore::RegisterSettings(settings);
    LoggerModule module;
    module.InitAPI();
    auto printer = std::dynamic_pointer_cast<LoggerPrinter>(LoggerObjects::Installed());
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->IsAsyncMode());
    EXPECT_EQ(printer->LoggableLevel(), 5);
    EXPECT_TRUE(AsyncDispatcher::Default().IsPrepared());
    // At level 5, I (4) is dropped and W (5) is kept.
    Log::I("t", "dropped");
    Log::W("t", "kept");
    // In async mode a line may still be queued when Log returns, so the queue is drained before
    // the native lines are read.
    AsyncDispatcher::Default().Drain();
    ASSERT_EQ(Platform::Native::LoggerLibrary::Lines().size(), 1u);
    EXPECT_EQ(Platform::Native::LoggerLibrary::Lines()[0].tag, "EngineLogt");
}

}  // namespace
