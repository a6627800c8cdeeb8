/*
 * Drives the analysis module through whole app runs, frame by frame. StartEngine builds the engine
 * from the fixture's fields, registers the settings and scripts the Java answers; StartModule then
 * creates the module and pumps until it settles, and the journal helpers read back what reached
 * Firebase and Facebook. Background work runs only inside Pump, so a test has to pump before it
 * checks a result.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "Tasks/Executor.h"

namespace AnalyticsTests {

constexpr std::int64_t kHourTicks = 36'000'000'000LL;  // 100-ns ticks

// A fresh engine per run over one persistent folder, so a test can restart the app ("the next run")
// and see what was kept. Runs as an Android device; background work on a manual executor, pumped with
// the frames.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    // Reads the fields afresh at each start, so what a test sets between runs applies to the next
    // one.
    void StartEngine() {
        Engine::EngineOptions options;
        options.platform = platform;
        options.isEditor = platform == Engine::RuntimePlatform::Editor;
        options.persistentDataPath = folder_.path() / "persistent";
        options.version = version;
        options.startUtcTicks = startTicks;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background_);
        auto settings = Foundation::Settings::AnalysisSettingProvider::Provide();
        // The hook gets the default settings before they are registered, so the module finds the
        // changed values when it starts.
        if (configure) configure(*settings);
        Foundation::GameServices::SettingStore::RegisterSettings(settings);
        using Platform::Android::JavaBridge;
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.AppVersion", "getAppVersionCode", versionCode);
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string("device-1"));
        JavaBridge::ScriptStatic("com.util.kit.AppPackageHelper", "getFirstInstallTime", std::int64_t{1'600'000'000'000});
        JavaBridge::ScriptStatic("com.util.kit.AppPackageHelper", "getLastUpdateTime", std::int64_t{1'700'000'000'000});
        // Runs last, with the engine, settings and scripted Java answers in place, so a test can
        // add to them before the module exists.
        if (beforeStart) beforeStart();
    }

    // Lets the stand-ins' deliveries finish, so nothing waits on a queue the engine would drop.
    void StopEngine() {
        // Makes a second stop harmless, as when a test stops the engine itself and TearDown
        // follows.
        if (!engine_) return;
        Pump(12);
        // The module goes before the engine it runs on, and the default executor is cleared so
        // that it does not keep pointing at this fixture's member.
        module_.reset();
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    // The next run of the app, `hours` later on the wall clock.
    void Restart(double hours = 0) {
        StopEngine();
        // The sum is kept, so two calls of Restart(24) start the third run 48 hours after the
        // first. Fractions work too: 0.5 adds 18'000'000'000 ticks.
        startTicks += static_cast<std::int64_t>(hours * kHourTicks);
        StartEngine();
    }

    // Background work runs before the step, so the frame can pick up its results, and again after
    // it, so work the frame started does not wait for the next Pump.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            background_.RunAll();
            engine_->Step();
            background_.RunAll();
        }
    }
    // Checks before each frame, so a condition that already holds costs no frame. The final check
    // is needed because the last frame may be the one that fulfils it.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Pump();
        }
        return done();
    }

    void AdvanceHours(double hours) { engine_->AdvanceWallClock(static_cast<std::int64_t>(hours * kHourTicks)); }

    // Starts the module and pumps until both services are ready.
    Sorvex::Analysis::Module::AnalysisModule& StartModule(bool waitForServices = true) {
        module_ = std::make_shared<Sorvex::Analysis::Module::AnalysisModule>();
        module_->InitAPI();
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void. A
        // timeout marks the test as failed but goes on.
        EXPECT_TRUE(PumpUntil([&] { return Foundation::GameServices::IsFinal(module_->CurrentStatus()); }));
        if (waitForServices) {
            EXPECT_TRUE(PumpUntil([&] {
                for (const auto& service : module_->Services()) {
                    if (!Foundation::GameServices::IsFinal(service->CurrentStatus())) return false;
                }
                return true;
            }));
            Pump();
        }
        return *module_;
    }

    // Valid between StartModule and StopEngine; outside that the pointer is null.
    Sorvex::Analysis::Module::AnalysisModule& module() { return *module_; }
    Engine::Console& console() { return engine_->Console(); }
    static std::int64_t NowMs() { return Sorvex::Core::Utils::TimeUtil::TimeMilliseconds(); }

    static std::vector<nlohmann::json> FirebaseEvents() {
        std::vector<nlohmann::json> out;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) out.push_back(entry.args);
        return out;
    }
    static std::vector<std::string> FirebaseEventNames() {
        std::vector<std::string> out;
        for (const auto& args : FirebaseEvents()) out.push_back(args["name"].get<std::string>());
        return out;
    }
    static std::vector<std::string> FacebookEventNames() {
        std::vector<std::string> out;
        for (const auto& entry : Platform::Facebook::FB::Journal().Entries("LogAppEvent"))
            out.push_back(entry.args["logEvent"].get<std::string>());
        return out;
    }
    // The Firebase journal's order of events and properties: "event:<name>" / "property:<key>".
    static std::vector<std::string> FirebaseOrder() {
        std::vector<std::string> out;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries()) {
            if (entry.call == "LogEvent") out.push_back("event:" + entry.args["name"].get<std::string>());
            if (entry.call == "SetUserProperty") out.push_back("property:" + entry.args["name"].get<std::string>());
        }
        return out;
    }

    // SetUp has already started the engine when a test body begins, so changes made there to these
    // fields and hooks take effect at the next Restart.
    Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
    std::string version = "1.0.0";
    std::int32_t versionCode = 10;
    // Counted from the Unix epoch: 1'704'067'200 seconds times 10'000'000 ticks.
    std::int64_t startTicks = 17040672000000000LL;  // 2024-01-01 00:00:00 UTC
    std::function<void(Sorvex::Analysis::Setting::AnalysisSetting&)> configure;
    std::function<void()> beforeStart;

    // Members are destroyed in reverse order, so the folder and the executor declared here outlive
    // the engine and the module that use them.
    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
    std::shared_ptr<Sorvex::Analysis::Module::AnalysisModule> module_;
};

}  // namespace AnalyticsTests
