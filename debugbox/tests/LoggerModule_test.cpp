#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/GameServiceLogger.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/IO/InternalPrinterProvider.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "Foundation/IO/LoggerModule.h"
#include "Foundation/IO/LoggerSettings.h"
#include "Foundation/Settings/LoggerSettingsProvider.h"

namespace {

using namespace Foundation::GameServices;
using namespace Foundation::IO;
using Foundation::Settings::LoggerSettingsProvider;

class DeveloperLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        MainThreadSyncContext::Install();
    }
    void TearDown() override { engine_.reset(); }

    Engine::TempFolder folder_;
    std::unique_ptr<Engine::GameEngine> engine_;
};

TEST_F(DeveloperLoggerTest, TheProvidedSettingsCarryTheGeneratedValues) {
    auto settings = LoggerSettingsProvider::Provide();
    EXPECT_TRUE(settings->Enable);
    EXPECT_EQ(settings->LogLevel, 0);
    EXPECT_EQ(settings->MaxCacheSize, 10000);
    EXPECT_FALSE(settings->IsAsyncMode);
    EXPECT_EQ(settings->ToString(), " Enable: True\nLogLevel: 0\n MaxCacheSize: 10000\n IsAsyncMode: False");

    ASSERT_NE(settings->AndroidBuilder, nullptr);
    EXPECT_EQ(settings->AndroidBuilder->Priority(), 2);
    ASSERT_EQ(settings->AndroidBuilder->Adapters().size(), 1u) << "the factory ran when the builder was made";
    auto adapter = std::dynamic_pointer_cast<LogCatAdapter2>(settings->AndroidBuilder->Adapters()[0]);
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->BaseTag(), "EngineLog");
    EXPECT_EQ(adapter->Separator(), "");
    EXPECT_TRUE(adapter->UsesDefaultFilter());
}

TEST_F(DeveloperLoggerTest, DefaultsWithoutTheProviderAreEnabledWithTheCacheBound) {
    LoggerSettings settings;
    EXPECT_TRUE(settings.Enable);
    EXPECT_EQ(settings.MaxCacheSize, 10000);
    EXPECT_EQ(settings.AndroidBuilder, nullptr);
}

TEST(LogCatAdapter2Test, ComposesTagsAndAsksItsFilter) {
    const LogCatAdapter2 plain("EngineLog", "");
    EXPECT_EQ(plain.FormatTag("[AnalysisModule]"), "EngineLog[AnalysisModule]");
    EXPECT_EQ(plain.FormatTag(""), "EngineLog");
    EXPECT_EQ(plain.FormatTag("EngineLog"), "EngineLog");
    EXPECT_TRUE(plain.IsLoggable(2, "any") && plain.IsLoggable(7, ""));
    EXPECT_FALSE(plain.StacktraceRequired() || plain.ThreadInfoRequired());

    const LogCatAdapter2 picky("Base", "/", [](int priority, std::string_view) { return priority >= 5; });
    EXPECT_EQ(picky.FormatTag("X"), "Base/X");
    EXPECT_FALSE(picky.UsesDefaultFilter());
    EXPECT_FALSE(picky.IsLoggable(4, "X"));
    EXPECT_TRUE(picky.IsLoggable(6, "X"));
}

TEST_F(DeveloperLoggerTest, InitRoutesTheFrameworkLoggersThroughItsPrinterAndReportsSuccessSilently) {
    LoggerSettingsProvider::Register();
    engine_->Console().Clear();
    LoggerModule module;
    module.InitAPI();

    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_NE(std::dynamic_pointer_cast<InternalPrinterProvider>(LogUtils::InstalledPrinter()), nullptr);
    EXPECT_EQ(engine_->Console().Size(), 0u) << "the logger package has no logger of its own";

    LogUtils::Provide("AnalysisModule", LogLevel::All)->Log("hello", LogLevel::Warn);
    EXPECT_TRUE(engine_->Console().Contains(Engine::LogType::Warning, "[AnalysisModule] hello"));
}

TEST_F(DeveloperLoggerTest, ADisabledLoggerLeavesTheFrameworkOnTheConsole) {
    auto settings = LoggerSettingsProvider::Provide();
    settings->Enable = false;
    SettingStore::RegisterSettings(settings);
    LoggerModule module;
    module.InitAPI();
    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_EQ(LogUtils::InstalledPrinter(), nullptr);
}

}  // namespace
