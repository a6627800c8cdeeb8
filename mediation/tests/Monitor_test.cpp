/*
 * Covers the debugging aids: the monitor mode and where it is stored, the gate that pauses
 * requests per placement, the exception listener, the configuration dump and the start-up step
 * that loads a monitor file. Most of it depends on the package id, so MonitorTest builds setups
 * with Package and imitates app launches with Start and Restart. The stored mode and the monitor
 * file outlive a Restart. A test of the monitor step therefore sets the mode, puts the file in
 * place, and then calls RunStart in a fresh launch, reading the outcome through CoreFailure and
 * the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Monitor/AdMonitor.h"
#include "MorrowMediation/Monitor/DebugConfigDump.h"
#include "MorrowMediation/Monitor/ExceptionMonitor.h"
#include "MorrowMediation/Monitor/PlacementRequestGate.h"
#include "Tasks/Unhandled.h"

namespace mediation_test {
namespace {

using MorrowMediation::Config::MediationKeyStore;
using MorrowMediation::Core::MediationController;
using MorrowMediation::Monitor::AdMonitor;
using MorrowMediation::Monitor::AdMonitorMode;
using MorrowMediation::Monitor::DebugConfigDump;
using MorrowMediation::Monitor::ExceptionKind;
using MorrowMediation::Monitor::ExceptionMonitor;
using MorrowMediation::Monitor::PlacementRequestGate;

// The monitor mode takes effect and is stored under this package id; the plain "com.sorvex.demo"
// serves as the counterexample.
constexpr const char* DebugPackageId = "com.sorvex.demo.inner";

// The monitor configuration: one AdMob interstitial group in place of the default reward group.
constexpr const char* MonitorConfiguration = R"({"status":"ok","errno":0,"data":{"app_id":"111","controller":[
    {"app_placement_id":"inter_monitor","ad_style":"2","concurrent":1024,"timeout":30000,"conf_id":"m1",
     "ad":[{"platform_id":50002,"placement_id":"admob-inter-1","extra_data":{"ecpm":2.0,"monitorSuccess":true}}]}],
    "config_global":{}}})";

// Adds launch and file helpers to MediationTest. None of them calls Start on its own except
// Restart, so a test picks its first setup itself.
class MonitorTest : public MediationTest {
protected:
    EngineSetup Package(const char* identifier, Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android) {
        EngineSetup setup;
        setup.identifier = identifier;
        setup.platform = platform;
        // Kept in step with the platform, so a test cannot ask for the editor platform without the
        // editor flag.
        setup.editor = platform == Engine::RuntimePlatform::Editor;
        return setup;
    }
    // A quit and a new launch.
    void Restart(const EngineSetup& setup) {
        // Lets pending work run while the old engine still exists. The preferences are then saved
        // before that engine goes, because the next launch has to find the stored mode.
        Step();
        Engine::PlayerPrefs::Save();
        engine_.reset();
        Start(setup);
    }
    void WriteMonitorFile(const std::string& text) {
        // Replaces any earlier content. The temporary stream closes at the end of the statement,
        // so the text is on disk when the helper returns.
        std::ofstream(MediationController::MonitorConfigPath()) << text;
    }
    void RunStart() {
        // No completion callback is given: tests look at the controller's state and the log after
        // the ten steps instead.
        MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
        Step(10);
    }
    // Turns the stored exception into its text; an empty string means the core step did not fail.
    std::string CoreFailure() const {
        const auto failure = MediationController::Instance().CoreFailure();
        return failure ? Tasks::DescribeException(failure) : std::string();
    }
};

TEST_F(MonitorTest, OutsideADebugPackageTheModeIsNeitherOnNorStored) {
    Start(Package("com.sorvex.demo"));
    AdMonitor::SetMode(AdMonitorMode::TemplateAd);
    // The mode is remembered for this run, yet it switches nothing on and leaves no key behind, so
    // the next launch starts at None.
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::TemplateAd);
    EXPECT_FALSE(AdMonitor::IsOn());
    EXPECT_FALSE(AdMonitor::IsTemplateMode());
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MediationKeyStore::MonitorModeKey));

    // In the editor the test ads apply whatever the mode.
    Restart(Package("com.sorvex.demo", Engine::RuntimePlatform::Editor));
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::None);
    // On and template mode are separate questions: in the editor the monitor is off while test ads
    // still apply.
    EXPECT_FALSE(AdMonitor::IsOn());
    EXPECT_TRUE(AdMonitor::IsTemplateMode());
}

TEST_F(MonitorTest, InADebugPackageTheModeIsStoredOnceAndReadAtTheNextStart) {
    Start(Package(DebugPackageId));
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::None);
    EXPECT_FALSE(AdMonitor::IsOn());
    EXPECT_FALSE(AdMonitor::IsTemplateMode());

    AdMonitor::SetMode(AdMonitorMode::TemplateAd);
    // Pins the stored number of TemplateAd. Changing it would make modes already saved on a device
    // read differently.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MediationKeyStore::MonitorModeKey), 1);
    EXPECT_TRUE(AdMonitor::IsOn());
    EXPECT_TRUE(AdMonitor::IsTemplateMode());
    // The same mode again writes nothing.
    Engine::PlayerPrefs::DeleteKey(MediationKeyStore::MonitorModeKey);
    AdMonitor::SetMode(AdMonitorMode::TemplateAd);
    // With the key deleted beforehand, a repeated write would bring it back, so its absence proves
    // that nothing was written.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MediationKeyStore::MonitorModeKey));

    // A changed mode is written again, which also restores the key deleted above; the restart
    // below reads it.
    AdMonitor::SetMode(AdMonitorMode::NormalAd);
    EXPECT_TRUE(AdMonitor::IsOn());
    EXPECT_FALSE(AdMonitor::IsTemplateMode());

    Restart(Package(DebugPackageId));
    EXPECT_EQ(AdMonitor::Mode(), AdMonitorMode::NormalAd);
    EXPECT_TRUE(MediationController::IsAdMonitorOn());
}

// The gate keeps static state and this test has no fixture, so it resets the gate at both ends to
// stay independent of test order.
TEST(PlacementRequestGateTest, PausesAndLetsOneOrAllRequestsThrough) {
    PlacementRequestGate::ResetForTests();
    // A placement the gate has not heard of is open, so normal requests need no registration.
    EXPECT_FALSE(PlacementRequestGate::IsPaused("never"));
    EXPECT_TRUE(PlacementRequestGate::TakePass("never"));

    PlacementRequestGate::Pause("p1");
    EXPECT_TRUE(PlacementRequestGate::IsPaused("p1"));
    EXPECT_FALSE(PlacementRequestGate::TakePass("p1"));

    // With false one request is let through. Until it is taken the placement counts as not paused;
    // taking it pauses the placement again.
    PlacementRequestGate::Resume("p1", false);
    EXPECT_TRUE(PlacementRequestGate::IsResumedOnce("p1"));
    EXPECT_TRUE(PlacementRequestGate::IsNotPaused("p1"));
    EXPECT_TRUE(PlacementRequestGate::TakePass("p1"));
    EXPECT_TRUE(PlacementRequestGate::IsPaused("p1"));
    EXPECT_FALSE(PlacementRequestGate::TakePass("p1"));

    // With true the pause is lifted for good, and no number of passes uses it up.
    PlacementRequestGate::Resume("p1", true);
    EXPECT_FALSE(PlacementRequestGate::IsResumedOnce("p1"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PlacementRequestGate::TakePass("p1"));
    PlacementRequestGate::ResetForTests();
}

TEST_F(MonitorTest, RepeatsAreDroppedAndReportsFromWorkersReachTheListenerOnMain) {
    Start();
    struct Received {
        ExceptionKind kind;
        std::string condition;
        bool onMain;
    };
    std::vector<Received> received;
    // Records the thread as well, because exceptions may be raised on workers while listeners
    // expect the main thread.
    ExceptionMonitor::AddListener([&](ExceptionKind kind, const std::string& condition, const std::string&) {
        received.push_back({kind, condition, Foundation::GameServices::MainThreadSyncContext::IsMainThread()});
    });
    ExceptionMonitor::Install();
    ExceptionMonitor::Install();  // once

    Engine::Debug::LogException("A");
    Engine::Debug::LogException("A");
    // Joined at once, so B is queued before the Step that carries it to the main thread. Without
    // the join the order of the received list would depend on timing.
    std::thread([] { Engine::Debug::LogException("B"); }).join();
    Step();
    // Here A is reported again: B and a step lie between it and the earlier ones, while the second
    // A above followed the first directly and was dropped.
    Engine::Debug::LogException("A");
    Engine::Debug::LogWarning("not an exception");
    // One failure gives two entries: the unobserved one with the wrapped text, then the plain
    // "boom".
    std::thread([] { Tasks::ReportUnhandled(std::make_exception_ptr(std::runtime_error("boom"))); }).join();
    Step();

    std::vector<std::string> conditions;
    for (const auto& r : received) {
        conditions.push_back(r.condition);
        EXPECT_TRUE(r.onMain) << r.condition;
    }
    // The unobserved failure also goes on to the engine's sink, which logs it as an exception.
    EXPECT_EQ(conditions, (std::vector<std::string>{"A", "B", "A", "One or more errors occurred. (boom)******boom", "boom"}));
    // Stops the test here if entries are missing, since fixed indexes follow.
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[3].kind, ExceptionKind::Unobserved);
    EXPECT_EQ(received[4].kind, ExceptionKind::Observed);
}

TEST_F(MonitorTest, TheDumpWithoutCacheAndMonitorFiles) {
    Start(Package(DebugPackageId));
    // Parsed as ordered_json because it keeps keys in the order written; the plain json type would
    // sort them and hide a changed order.
    const auto dump = nlohmann::ordered_json::parse(DebugConfigDump::Dump());
    std::vector<std::string> keys;
    for (const auto& [key, value] : dump.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"log_on", "ads_app_id", "ad_monitor_mode", "version_code", "version_name",
                                              "ad_config"}));
    EXPECT_EQ(dump["log_on"], true);  // a development build
    EXPECT_EQ(dump["version_code"], 2175);
    EXPECT_EQ(dump["version_name"], "7.5.0-beta.3");
    const auto& config = dump["ad_config"];
    std::vector<std::string> configKeys;
    for (const auto& [key, value] : config.items()) configKeys.push_back(key);
    EXPECT_EQ(configKeys, (std::vector<std::string>{"default_", "cached", "monitor", "monitor_file_path"}));
    EXPECT_EQ(config["default_"]["data"]["app_id"], "111");
    // A missing cache is shown as an empty configuration instead of being left out, and a missing
    // monitor file looks just the same.
    EXPECT_EQ(config["cached"], (nlohmann::ordered_json{{"status", ""}, {"errno", 0}, {"data", nullptr}}));
    EXPECT_EQ(config["monitor"], config["cached"]);
    EXPECT_EQ(config["monitor_file_path"], MediationController::MonitorConfigPath().string());
    EXPECT_FALSE(DebugConfigDump::ReadMonitorFile().has_value());

    WriteMonitorFile(MonitorConfiguration);
    // No restart in between: the dump reads the monitor file anew on each call.
    const auto withMonitor = nlohmann::ordered_json::parse(DebugConfigDump::Dump());
    EXPECT_EQ(withMonitor["ad_config"]["monitor"]["data"]["controller"][0]["app_placement_id"], "inter_monitor");
    ASSERT_TRUE(DebugConfigDump::ReadMonitorFile().has_value());
}

TEST_F(MonitorTest, TheMonitorStepReplacesTheConfigurationWhileTheMonitorIsOn) {
    // The first launch exists to store the mode. The start-up under test happens in the second,
    // which finds both the mode and the file waiting.
    Start(Package(DebugPackageId));
    AdMonitor::SetMode(AdMonitorMode::NormalAd);
    WriteMonitorFile(MonitorConfiguration);
    Restart(Package(DebugPackageId));
    RunStart();
    EXPECT_EQ(CoreFailure(), "");
    EXPECT_TRUE(HasLine("MonitorConfig 加载完成"));
    const auto& groups = MediationController::Instance().DefaultAdService()->UnitGroups();
    // One group in total shows that the monitor file replaces the default configuration; merged,
    // the default reward group would be here as well.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].app_placement_id, "inter_monitor");
}

TEST_F(MonitorTest, TheMonitorStepFailsTheCoreStepOnAMissingOrBrokenFile) {
    struct Case {
        const char* file;  // null: no file
        const char* failure;
    };
    // A missing and an empty file share one message. The third is valid JSON without a "data"
    // part, which counts as a parse failure.
    const Case cases[] = {
        {nullptr, "Mediation Monitor config file is not exist or it's content is null or empty, Please check it!"},
        {"", "Mediation Monitor config file is not exist or it's content is null or empty, Please check it!"},
        {R"({"status":"ok"})", "Mediation Monitor config file parse failed!"},
    };
    Start(Package(DebugPackageId));
    AdMonitor::SetMode(AdMonitorMode::TemplateAd);
    for (const Case& c : cases) {
        Restart(Package(DebugPackageId));
        // Clears what the previous case wrote, otherwise the case without a file would depend on
        // its place in the table. Removing a file that is not there does no harm.
        std::filesystem::remove(MediationController::MonitorConfigPath());
        if (c.file != nullptr) WriteMonitorFile(c.file);
        RunStart();
        EXPECT_EQ(CoreFailure(), c.failure);
        EXPECT_FALSE(HasLine("MonitorConfig 加载完成"));
    }

    // Off: the file is not read at all.
    AdMonitor::SetMode(AdMonitorMode::None);
    // The broken file of the last case still lies in place, so a start without failure shows that
    // the mode alone decides whether it is read.
    Restart(Package(DebugPackageId));
    RunStart();
    EXPECT_EQ(CoreFailure(), "");
}

// Both conditions are needed for the listener, and each of the last two cases takes one away.
TEST_F(MonitorTest, TheCoreStepListensForUnobservedFailuresInADebugPackagesDevelopmentBuild) {
    struct Case {
        const char* identifier;
        bool debugBuild;
        bool listens;
    };
    for (const Case c : {Case{DebugPackageId, true, true}, Case{DebugPackageId, false, false},
                         Case{"com.sorvex.demo", true, false}}) {
        // No engine exists on the first round. Later rounds let leftover work run and drop the old
        // engine before the next setup starts.
        if (engine_) {
            Step();
            engine_.reset();
        }
        EngineSetup setup = Package(c.identifier);
        setup.debugBuild = c.debugBuild;
        Start(setup);
        // The controller has its own flag beside the engine setup, and it must be set before
        // RunStart, where the listener is installed.
        MediationController::Instance().SetDebugBuild(c.debugBuild);
        RunStart();
        EXPECT_EQ(ExceptionMonitor::Installed(), c.listens) << c.identifier;
        std::thread([] { Tasks::ReportUnhandled(std::make_exception_ptr(std::runtime_error("lost"))); }).join();
        Step();
        // The stack trace block stays empty, since this failure is reported with no trace text.
        const std::string expected =
            "ExceptionHandler::type=Unobserved↓↓↓\n**********condition**********\n"
            "One or more errors occurred. (lost)******lost"
            "\n**********condition**********\n\n**********stackTrace**********\n"
            "\n**********stackTrace**********\n\n\n";
        // The mediation log is on in development builds only; the listener is what is tested here.
        if (c.debugBuild) {
            EXPECT_EQ(HasLine(expected), c.listens) << c.identifier;
        }
        // The failure also reaches the engine's sink as a plain exception, which must not add a
        // second block of kind Observed.
        EXPECT_FALSE(HasLine("ExceptionHandler::type=Observed↓↓↓\n**********condition**********\nlost"));
    }
}

}  // namespace
}  // namespace mediation_test
