/*
 * Checks which settings an experiment module works with after construction, when some were
 * registered and when none were. The fixture starts an engine but registers no settings, so each
 * test decides what the module's constructor will find.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/Experiment/DefaultInitConfigurationProvider.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/GameServices/Logger.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/ExperimentSettingsProvider.h"

namespace {

using namespace Foundation::GameServices;
using namespace Foundation::Experiment;
using Foundation::Settings::ExperimentSettingsProvider;

class ExperimentPackageTest : public ::testing::Test {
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

TEST_F(ExperimentPackageTest, TheProvidedSettingsCarryTheGeneratedValues) {
    auto settings = ExperimentSettingsProvider::Provide();
    EXPECT_EQ(settings->CustomReportProperty, "game_model");
    EXPECT_TRUE(settings->AutoInit && settings->Enable && !settings->Debug);
    EXPECT_EQ(settings->LogLevel, static_cast<LogLevel>(30));
    // Asserted rather than expected, because the lines below dereference the provider.
    ASSERT_NE(std::dynamic_pointer_cast<DefaultInitConfigurationProvider>(settings->InitProvider), nullptr);

    auto configuration = settings->InitProvider->Provide();
    EXPECT_EQ(configuration->RemoteTimeoutInMs, -1);
    // The default configuration assigns no group to a name: 0 means no migration, and an
    // experiment opened with that answer draws its group.
    EXPECT_EQ(configuration->ExecuteMigrateGroup("any"), 0);
    EXPECT_TRUE(configuration->ExecuteFilter("any"));
}

TEST_F(ExperimentPackageTest, ConstructionLoadsTheRegisteredSettingsAndTakesItsLoggerFromThem) {
    // Has to come before the module, whose constructor reads the settings.
    ExperimentSettingsProvider::Register();
    ExperimentModule module;
    // Construction alone starts nothing: the module stays idle and has no experiments.
    EXPECT_EQ(module.CurrentStatus(), Status::Idle);
    EXPECT_TRUE(module.Experiments().empty());
    // Logger() returns an interface pointer, and the cast gives access to the tag.
    auto* logger = dynamic_cast<Logger*>(module.Logger());
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->Tag(), "[ExperimentModule]");
    EXPECT_EQ(logger->LogLevel(), static_cast<LogLevel>(30));
}

TEST_F(ExperimentPackageTest, WithoutRegisteredSettingsTheDefaultsAreMadeAndKept) {
    ExperimentModule module;
    auto settings = ExperimentSettings::LoadSettings();
    EXPECT_EQ(settings->CustomReportProperty, "game_model");
    EXPECT_EQ(settings->InitProvider, nullptr);
    EXPECT_EQ(module.Logger()->LogLevel(), static_cast<LogLevel>(-2));
    // One entry after both the module and LoadSettings asked for settings shows that the defaults
    // were made once and stored, not built per call.
    EXPECT_EQ(SettingStore::GetAllSettings().size(), 1u);
}

}  // namespace
