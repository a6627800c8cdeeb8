/*
 * Runs the experiment module together with the remote-configuration and analysis modules in a
 * headless engine, and reads the outcome from the Firebase journal. Launch() builds an entire app
 * run and waits until it has settled; Quit() takes it down in reverse. Both runs of a test share
 * one data folder, so the second launch sees what the first one stored. The test follows a drawn
 * group that remote distribution overrides, through to the reported events and the next launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/Random.h"
#include "Engine/TempFolder.h"
#include "Foundation/Experiment/ExperimentClient.h"
#include "Foundation/Experiment/ExperimentModule.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"
#include "Tasks/Executor.h"

namespace {

using namespace Foundation::Experiment;
using Foundation::GameServices::GameContext;
using Foundation::GameServices::Status;

// The experiments over the real analysis and remote-configuration packages and the Firebase stand-ins:
// what reaches Firebase Analytics, and what the next launch keeps.
class RealPackagesTest : public ::testing::Test {
protected:
    // Can be called again after Quit(). It builds a new engine and new modules and registers the
    // settings afresh, while folder_ stays the same and carries the stored records over.
    void Launch() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        // Background work goes to a manual executor, so it runs only where the test calls RunAll()
        // and the timing stays repeatable.
        Tasks::SetDefaultExecutor(&background_);
        using Platform::Android::JavaBridge;
        // The Java answers have to be scripted before InitAPI(), when the modules start their
        // work.
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.AppVersion", "getAppVersionCode", 10);
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string("device-1"));
        JavaBridge::ScriptStatic("com.util.kit.AppPackageHelper", "getFirstInstallTime", std::int64_t{1'600'000'000'000});
        JavaBridge::ScriptStatic("com.util.kit.AppPackageHelper", "getLastUpdateTime", std::int64_t{1'700'000'000'000});
        Foundation::GameServices::SettingStore::RegisterSettings(Foundation::Settings::AnalysisSettingProvider::Provide());
        auto settings = std::make_shared<ExperimentSettings>();
        settings->LogLevel = static_cast<Foundation::GameServices::LogLevel>(30);
        settings->LocalExperiments = std::vector<LocalExpConfig>{{12, "price", {1, 1}}};
        settings->RemoteExperiments = std::vector<RemoteExpConfig>{
            {13, "shop", {{ExperimentGroup::A, {{"shop", "classic"}}}, {ExperimentGroup::B, {{"shop", "icons"}}}}}};
        Foundation::GameServices::SettingStore::RegisterSettings(settings);
        // Server values are set before the modules start, so the first fetch already finds them.
        // "shop" = "icons" matches variant B, and the distribution entry sends "price" to group 2,
        // which is B.
        Platform::Firebase::RemoteConfig::DefaultInstance().SetServerValues(
            {{"shop", "icons"},
             {"experiments_distribution",
              R"({"configs":[{"experimentName":"price","enable":true,"distributeGroup":2,"distributeObject":0}]})"}});

        remote_ = std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>();
        analysis_ = std::make_shared<Sorvex::Analysis::Module::AnalysisModule>();
        module_ = std::make_shared<ExperimentModule>();
        GameContext::RegisterPackage(remote_);
        GameContext::RegisterPackage(analysis_);
        GameContext::RegisterPackage(module_);
        // The experiment module comes last, after the two packages whose values and reporting it
        // works with.
        remote_->InitAPI();
        analysis_->InitAPI();
        module_->InitAPI();
        // Each step also runs the queued background work, without which the start-up could not
        // finish. A final status alone is not enough: events go out separately, so two of them
        // must have been logged too. The limit of 600 ends a stuck launch with a failed assertion.
        ASSERT_TRUE(engine_->StepUntil(
            [&] {
                background_.RunAll();
                return Foundation::GameServices::IsFinal(module_->CurrentStatus()) &&
                       Platform::Firebase::Analytics::Journal().Count("LogEvent") >= 2;
            },
            600));
    }

    void Quit() {
        // Frames and background work run on first, so that pending writes reach the folder before
        // anything is destroyed.
        engine_->RunFrames(30);
        background_.RunAll();
        // The experiment module goes before the packages it uses, and the engine goes last. The
        // default executor is cleared because it points to a member of this fixture.
        module_.reset();
        analysis_.reset();
        remote_.reset();
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    void TearDown() override {
        // A test may have quit already, or Launch() may not have got as far as creating the
        // engine.
        if (engine_) Quit();
    }

    static std::vector<std::string> Sent(const std::string& event) {
        std::vector<std::string> out;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) {
            if (entry.args["name"] != event) continue;
            std::string text;
            for (const auto& p : entry.args["parameters"]) {
                // Keeps three parameters only and joins their values in the order they were sent,
                // each followed by a semicolon, as in "12b;DistributeGroup;".
                if (p["name"] == "current_group" || p["name"] == "source" || p["name"] == "exp")
                    text += p["value"].get<std::string>() + ";";
            }
            out.push_back(text);
        }
        return out;
    }
    static std::string Property(const std::string& name) {
        std::string value;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("SetUserProperty")) {
            // Later entries overwrite earlier ones, so the result is the property's latest value,
            // or empty text if it was never set.
            if (entry.args["name"] == name) value = entry.args["value"].get<std::string>();
        }
        return value;
    }

    // Declared first and therefore destroyed last, so the folder outlives the engine and modules
    // that use it.
    Engine::TempFolder folder_{"sorvex-experiments-real"};
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
    std::shared_ptr<Sorvex::RemoteConfig::Module::RemoteConfigModule> remote_;
    std::shared_ptr<Sorvex::Analysis::Module::AnalysisModule> analysis_;
    std::shared_ptr<ExperimentModule> module_;
};

TEST_F(RealPackagesTest, GroupsReachFirebaseAndTheNextLaunchKeepsThem) {
    // One value suffices, as "price" is the only local experiment; 0 puts it into A.
    Engine::Random::Script({0});
    Launch();
    ASSERT_EQ(module_->CurrentStatus(), Status::Initialized);
    // The fetch answered during the wait, so this launch's distribution applies at once.
    ASSERT_TRUE(engine_->StepUntil([&] { return Sent("join_exp").size() >= 2; }, 120));
    // The new-group event reports the drawn A, while the join event and the user property carry
    // the distributed B.
    EXPECT_EQ(Sent("exp_new_group"), (std::vector<std::string>{"12A;"}));
    EXPECT_EQ(Sent("join_exp"), (std::vector<std::string>{"12b;DistributeGroup;", "13b;OriginGroup;"}));
    EXPECT_EQ(Property("game_model"), "12b_13b");
    Quit();

    // No value is scripted this time, because the stored group makes a draw unnecessary. The exact
    // lists below also show that the journal does not carry over the first launch's events.
    Launch();
    ASSERT_TRUE(engine_->StepUntil([&] { return Sent("join_exp").size() >= 2; }, 120));
    EXPECT_TRUE(Sent("exp_new_group").empty());
    EXPECT_EQ(Sent("join_exp"), (std::vector<std::string>{"12b;DistributeGroup;", "13b;OriginGroup;"}));
    // Reads the field, not Group(): the stored draw is still A although B was in effect in both
    // launches.
    EXPECT_EQ(ExperimentClient::GetLocalExperiment("price")->group, ExperimentGroup::A);
}

}  // namespace
