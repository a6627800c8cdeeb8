/*
 * Runs the real packages inside a simulated engine for the tag tests. SetUp builds the engine, a
 * test then calls StartPackages, drives time with the Pump methods and reads the results from the
 * Firebase journal, the console or the files on disk. Nothing advances by itself: frames, clock
 * and background work move when a test pumps. The folder belongs to the fixture and the engine
 * does not, so a restart replaces the engine and keeps the files.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Engine/Time.h"
#include "Foundation/Archive/ObjectArchiveFiles.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Foundation/Settings/Injections.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Analysis/AttributeModule.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Extension/Tag/TagEventExtension.h"
#include "Sorvex/Extension/Tag/TagEventSetting.h"
#include "Sorvex/RemoteConfig/Module/RemoteConfigModule.h"
#include "Tasks/Executor.h"

namespace TagTests {

// Ticks of 100 nanoseconds: 3600 seconds * 10,000,000.
constexpr std::int64_t kHourTicks = 36'000'000'000LL;

// The remote configuration, analysis, attribution and tag packages started through the registry over
// one persistent folder, so a test can restart the app and see what was kept. Background work runs on
// a manual executor pumped with the frames.
class TagTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    void StartEngine() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        // The same path for each engine of a test, which is what lets saved state come back after
        // a restart.
        options.persistentDataPath = folder_.path() / "persistent";
        options.startUtcTicks = startTicks;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        // From here on background work queues up in background_ and waits for a Pump, so its
        // timing is the same in each run.
        Tasks::SetDefaultExecutor(&background_);
        Foundation::GameServices::SettingStore::RegisterSettings(Foundation::Settings::AnalysisSettingProvider::Provide());
        auto tag = std::make_shared<Sorvex::Extension::Tag::TagEventSetting>();
        tag->LogLevel = Foundation::GameServices::LogLevel::All;
        Foundation::GameServices::SettingStore::RegisterSettings(tag);
        using Platform::Android::JavaBridge;
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.AppVersion", "getAppVersionCode", std::int32_t{10});
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string("device-1"));
    }

    void StopEngine() {
        // A test may have stopped the engine itself; TearDown then has nothing left to do.
        if (!engine_) return;
        // Lets pending saves reach the disk. Without these frames a restart could lose what the
        // test has just changed.
        Pump(12);
        // The default executor is a plain pointer to a member of this fixture and must not outlast
        // it.
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    void Restart(double hours = 0) {
        StopEngine();
        // Counts from the start of the previous run, not from its end: Restart() sets the clock
        // back to the same first instant, and Restart(-1.0) to one hour before it. Time added with
        // AdvanceWallClock is not carried over.
        startTicks += static_cast<std::int64_t>(hours * kHourTicks);
        StartEngine();
    }

    void Pump(int frames = 1, double dt = 1.0 / 60) {
        for (int i = 0; i < frames; ++i) {
            // Draining before the step lets the frame see finished work; draining after it runs
            // what the frame has queued.
            background_.RunAll();
            engine_->Step(dt);
            background_.RunAll();
        }
    }
    // Tests the condition before each frame, so one that already holds costs no frame. After the
    // last frame it is tested once more; 600 frames are ten seconds at the default step.
    bool PumpUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Pump();
        }
        return done();
    }
    // Moves the unscaled clock by stepping frames of the given length.
    void PumpSeconds(double seconds) {
        // Steps of 0.25 seconds: 5.5 seconds take about 22 frames and may overshoot by less than
        // one step.
        const double until = Engine::Time::unscaledTime() + seconds;
        while (Engine::Time::unscaledTime() < until) Pump(1, 0.25);
    }

    // The server values, then the four packages through the registry; pumps until the tag extension has
    // finished its start-up.
    Sorvex::Extension::Tag::TagEventExtension* StartPackages(const nlohmann::json& server = nlohmann::json::object(),
                                                             bool waitInitialized = true) {
        namespace A = Sorvex::Analysis;
        // Must come before the load phases, so that the first fetch already finds these values.
        Platform::Firebase::RemoteConfig::DefaultInstance().SetServerValues(server);
        Foundation::GameServices::Manifest::Install(
            [] { Foundation::Settings::Injections::Inject({}); },
            {[] { return std::make_shared<Sorvex::RemoteConfig::Module::RemoteConfigModule>(); },
             [] { return std::make_shared<A::Module::AnalysisModule>(); },
             [] { return std::make_shared<A::AttributeModule>(); },
             [] { return std::make_shared<Sorvex::Extension::Tag::TagEventExtension>(); }});
        // Last chance to script a platform service for this start, after the manifest is installed
        // and before a package runs.
        if (beforeLoad) beforeLoad();
        engine_->RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        engine_->RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
        auto* tag = Sorvex::Core::S::Resolve<Sorvex::Extension::Tag::TagEventExtension>();
        EXPECT_NE(tag, nullptr);
        // With false the caller gets the extension before any frame has run, which is how tests
        // reach the time before start-up is complete.
        if (waitInitialized) {
            EXPECT_TRUE(PumpUntil([&] {
                return tag->CurrentStatus() == Foundation::GameServices::Status::Initialized;
            }));
            // A few more frames let the first events triggered by the start-up arrive in the
            // journal.
            Pump(4);
        }
        return tag;
    }

    // Returns the full arguments in the order of sending, for this engine's run.
    static std::vector<nlohmann::json> FirebaseEvents(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (const auto& entry : Platform::Firebase::Analytics::Journal().Entries("LogEvent")) {
            if (entry.args["name"] == name) out.push_back(entry.args);
        }
        return out;
    }
    static std::size_t Sent(const std::string& name) { return FirebaseEvents(name).size(); }

    // Counts lines, not occurrences: a line that holds the fragment twice adds one. The console
    // belongs to the engine, so a restart begins at zero.
    std::size_t ConsoleCount(const std::string& fragment) const {
        std::size_t count = 0;
        for (const auto& line : engine_->Console().Lines()) {
            if (line.text.find(fragment) != std::string::npos) ++count;
        }
        return count;
    }
    bool ConsoleHas(const std::string& fragment) const { return ConsoleCount(fragment) > 0; }

    static std::filesystem::path ObjectFile(const std::string& name) {
        return std::filesystem::path(Foundation::Archive::ObjectArchiveFiles::ObjectFilesRoot()) / name;
    }

    static void PaidAd(MorrowMediation::Api::AdFormat format, std::int64_t value) {
        MorrowMediation::Api::AdValue adValue(value, "USD");
        MorrowMediation::Api::MorrowMediation::Instance().RaiseAdRevenuePaid("unit", format, 0, adValue, std::nullopt);
    }
    static void FilledAd(MorrowMediation::Api::AdFormat format, std::int64_t value) {
        MorrowMediation::Api::MorrowMediation::Instance().RaiseWinnerAdLoaded(
            MorrowMediation::Api::AdInfo(format, 0, "unit", MorrowMediation::Api::AdValue(value, "USD")));
    }

    // 1,704,067,200 seconds since 1970 at 10,000,000 ticks each. Restart shifts it, so it always
    // holds the start of the latest run.
    std::int64_t startTicks = 17040672000000000LL;  // 2024-01-01 00:00:00 UTC
    std::function<void()> beforeLoad;
    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    // Declared last and so destroyed first, while the executor and the folder still exist.
    std::unique_ptr<Engine::GameEngine> engine_;
};

}  // namespace TagTests
