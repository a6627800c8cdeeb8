/*
 * Drives the complete start-up through InitializeAsync and checks the final state, the started
 * networks, the callback count and the log. Consent comes first; the plug-in manager and the core
 * configuration follow, then the networks start and their reports are counted. When the last
 * report is in, the state settles and the callback runs. NetworkScript decides how a network
 * answers and has to be set after Start and before InitializeAsync. The table covers how a
 * start-up can end, and the single tests cover log order, consent, repeated calls, late or absent
 * reports, app keys and silent builds.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Resources.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Core/ConsentManager.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/NativeMediation.h"

namespace mediation_test {
namespace {

using Net = MorrowMediation::Api::Platform;
using MorrowMediation::Core::ConsentAnswers;
using MorrowMediation::Core::ConsentManager;
using MorrowMediation::Core::MediationController;
using MorrowMediation::Core::MediationInitState;
using ::Platform::DeliveryThread;
using ::Platform::Mediation::NativeMediation;
using ::Platform::Mediation::NetworkScript;

// These constants repeat the product's log text character by character, so rewording a log line
// means changing them too.
constexpr const char* Begin = "InitializeAsync -> 开始";
constexpr const char* End = "InitializeAsync -> 结束";
// A prefix: the number of started networks is appended. One side has to be a std::string, as two
// character pointers cannot be added.
constexpr const char* CountLine = "所有平台初始化完成.初始化成功的平台数为：";
constexpr const char* SdkSuccess = "InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化成功)";
constexpr const char* SdkFailed = "InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 结束(状态为初始化失败，无成功平台)";

// One row of the table. Designated initializers must follow the order of these fields, so moving a
// field means reordering the rows that name it. A row names just what differs from a normal start
// with three networks.
struct StartCase {
    const char* name;
    const char* settings = ThreeNetworks();
    std::map<int, NetworkScript> scripts;
    bool editor = false;
    MediationInitState state;
    // Started networks in the order Platforms() gives them, as the comparison is by position. Left
    // empty, it demands that none started.
    std::vector<Net> platforms;
    // A failed start-up also calls back once, so the rows for failures leave this default alone.
    int completions = 1;
    std::vector<std::string> lines;      // each must be written
    std::vector<std::string> absent;     // none of these may be written
    bool reportsFailure = false;         // an exception reached the unhandled-error sink
};

// GoogleTest finds this overload by its name and the argument's namespace. Without it a failing
// row would be shown as raw bytes instead of its name.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUpTable : public MediationTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartUpTable, EndsAsScripted) {
    const StartCase& c = GetParam();
    EngineSetup setup;
    setup.settings = c.settings;
    setup.editor = c.editor;
    setup.platform = c.editor ? Engine::RuntimePlatform::Editor : Engine::RuntimePlatform::Android;
    Start(setup);
    // Networks without an entry keep their default behaviour, which succeeds, as the rows without
    // scripts show.
    for (const auto& [id, script] : c.scripts) NativeMediation::SetNetworkScript(id, script);

    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    // Thirty rounds leave room for the slowest row. Background work runs after each step, so its
    // results are picked up in the following one.
    for (int i = 0; i < 30; ++i) {
        Step();
        background_.RunAll();
    }

    auto& controller = MediationController::Instance();
    EXPECT_EQ(controller.State(), c.state);
    std::vector<Net> platforms;
    for (const auto& [platform, client] : controller.Platforms()) platforms.push_back(platform);
    EXPECT_EQ(platforms, c.platforms);
    EXPECT_EQ(completions, c.completions);
    for (const auto& line : c.lines) EXPECT_TRUE(HasLine(line)) << "missing: " << line;
    for (const auto& line : c.absent) EXPECT_FALSE(HasLine(line)) << "unexpected: " << line;
    // Compares both ways: an unexpected exception fails a row just as a missing one does.
    EXPECT_EQ(!Exceptions().empty(), c.reportsFailure);
}

// One started network is enough for Initialized: with three configured and Aps failing, the count
// is 2. If none starts, the count is 0 and the state is InitializeFailed, but no exception is
// reported. A throwing start costs that one network on Android, while in the editor it fails the
// whole start-up. A network without an Android version, or with id 0, is skipped without being
// counted. Missing, blank or broken settings, and app ids such as "i-222" or "a123" that hold
// nothing for Android, fail the core step with an exception. End is still written then.
const std::vector<StartCase> Cases = {
    {.name = "AllStart",
     .state = MediationInitState::Initialized,
     .platforms = {Net::Admob, Net::Applovin, Net::Aps},
     .lines = {SdkSuccess, std::string(CountLine) + "3", End, "Mediation AppId : 111", "Admob平台初始化 => 开始",
               "Applovin平台初始化 => 结束, success=True"}},
    {.name = "OneReportingNetworkFails",
     .scripts = {{50030, NetworkScript::Fails()}},
     .state = MediationInitState::Initialized,
     .platforms = {Net::Admob, Net::Applovin},
     .lines = {std::string(CountLine) + "2", "Aps平台初始化 => 结束, success=False"}},
    {.name = "AllFail",
     .settings = R"({"appId":"a-111","platforms":[{"platformId":50027,"androidVersionName":"1"},
                   {"platformId":50030,"androidVersionName":"1"}]})",
     .scripts = {{50027, NetworkScript::Fails()}, {50030, NetworkScript::Fails()}},
     .state = MediationInitState::InitializeFailed,
     .lines = {std::string(CountLine) + "0", SdkFailed, End}},
    {.name = "WorkerReports",
     .scripts = {{50027, NetworkScript::Succeeds(2, DeliveryThread::Worker)},
                 {50030, NetworkScript::Fails(1, DeliveryThread::Worker)}},
     .state = MediationInitState::Initialized,
     .platforms = {Net::Admob, Net::Applovin},
     .lines = {std::string(CountLine) + "2"}},
    {.name = "ThrowingReportingStartCountsOnceAsFailed",
     .scripts = {{50030, NetworkScript::Throws()}},
     .state = MediationInitState::Initialized,
     .platforms = {Net::Admob, Net::Applovin},
     .lines = {std::string(CountLine) + "2", "Aps初始化失败:network 50030 failed to start its SDK"}},
    {.name = "ThrowingUnreportedStartIsNotStarted",
     .scripts = {{50002, NetworkScript::Throws()}},
     .state = MediationInitState::Initialized,
     .platforms = {Net::Applovin, Net::Aps},
     .lines = {std::string(CountLine) + "2", "Admob初始化失败:network 50002 failed to start its SDK"}},
    {.name = "ThrowingStartInTheEditorFailsTheStartUp",
     .scripts = {{50002, NetworkScript::Throws()}},
     .editor = true,
     .state = MediationInitState::InitializeFailed,
     .lines = {"Admob初始化失败:network 50002 failed to start its SDK", End},
     .absent = {CountLine + std::string("2")},
     .reportsFailure = true},
    {.name = "UnknownNetworkIsAFailedStart",
     .settings = R"({"appId":"111","platforms":[{"platformId":50026,"androidVersionName":"1"},
                   {"platformId":50002,"androidVersionName":"1"}]})",
     .state = MediationInitState::Initialized,
     .platforms = {Net::Admob},
     .lines = {"50026初始化失败:Don't found PlatformConfiguration Annotation for platform 50026",
               std::string(CountLine) + "1"}},
    {.name = "NetworkWithoutAndroidVersionIsSkipped",
     .settings = R"({"appId":"111","platforms":[{"platformId":50002,"iosVersionName":"1"},
                   {"platformId":0,"androidVersionName":"1"},{"platformId":50027,"androidVersionName":"1"}]})",
     .state = MediationInitState::Initialized,
     .platforms = {Net::Applovin},
     .lines = {std::string(CountLine) + "1"}},
    {.name = "MissingSettingsFailTheCoreStep",
     .settings = nullptr,
     .state = MediationInitState::InitializeFailed,
     .lines = {End},
     .absent = {"InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 开始"},
     .reportsFailure = true},
    {.name = "BlankSettings",
     .settings = "  \n",
     .state = MediationInitState::InitializeFailed,
     .lines = {End},
     .reportsFailure = true},
    {.name = "UnparsableSettings",
     .settings = "{\"appId\": ",
     .state = MediationInitState::InitializeFailed,
     .lines = {End},
     .reportsFailure = true},
    {.name = "BlankAppIdForAndroid",
     .settings = R"({"appId":"i-222","platforms":[{"platformId":50002,"androidVersionName":"1"}]})",
     .state = MediationInitState::InitializeFailed,
     .lines = {End},
     .absent = {"InitializeAsync 初始化Core模块 -> 结束"},
     .reportsFailure = true},
    {.name = "PieceWithoutSeparatorIsNoAppId",
     .settings = R"({"appId":"a123","platforms":[{"platformId":50002,"androidVersionName":"1"}]})",
     .state = MediationInitState::InitializeFailed,
     .lines = {End},
     .reportsFailure = true},
};

// The row name becomes part of the test name, so names must be unique and consist of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, StartUpTable, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares the whole list, so an added, lost or moved log line fails here. The core step opens
// first but ends late: consent and the plug-in manager finish before the app id line. The refresh
// of the configuration is not awaited, which is why its failure to find the host comes after End
// and leaves the start-up successful.
TEST_F(MediationTest, TheLinesOfAStartUpComeInOrder) {
    Start();
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    for (int i = 0; i < 10; ++i) Step();
    // The request address follows from the test setup: first_open_time is the fixed start of the
    // clock, and the space in the phone's model name is written as %20.
    const std::vector<std::string> expected = {
        Begin,
        "InitializeAsync 初始化Core模块 -> 开始",
        "InitializeAsync 初始化UMP模块 -> 开始",
        "Gathering consent.",
        "InitializeAsync 初始化UMP模块 -> 结束(结果 => canRequestAd=True, consentStatus=3, errorCode=, errorMsg=)",
        "InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 开始",
        "调用平台插件初始化",
        "平台插件初始化完成",
        "InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 结束",
        "Mediation AppId : 111",
        "未发现Mediation缓存配置,读取缺省配置",
        "开始解析缺省Mediation配置",
        R"(初始化 Applovin 平台信息: {"Banner":[],"Interstitial":[],"Reward":["max-reward-1"]})",
        "InitializeAsync 初始化Core模块 -> 结束",
        "InitializeAsync 初始化AdsPlugins模块[AdsSdk] -> 开始",
        "Admob平台初始化 => 开始",
        "Applovin平台初始化 => 开始",
        "Aps平台初始化 => 开始",
        // The configuration refresh started by the core step runs beside the network starts.
        "开始刷新Mediation本地配置-MediationURL: https://config.example.test/Api/getConfigList?app_id=111&with_ecpm=1"
        "&ad_app_pkg=com.sorvex.demo&ad_app_code=1&sdk_version_name=7.5.0-beta.3&sdk_version_code=2175"
        "&first_open_time=1704067200000&ad_app_uid=5f1c0e7a9b2d4c6e8f0a1b2c3d4e5f60&ad_app_brand=Sorvex"
        "&ad_app_model=Sorvex%20Phone&ad_app_os=Android&ad_app_os_i=33&phone_width=1080&phone_height=1920"
        "&ad_app_ver=1.0.0&ad_app_cc=US&ad_app_lang=en_US&ad_app_net_status=WIFI"
        "&lib_ad_id=00000000-0000-0000-0000-000000000000&test_mode=0",
        "Admob平台初始化 => 结束, success=True",  // a network that does not report still writes its end
        "Applovin平台初始化 => 结束, success=True",
        "Aps平台初始化 => 结束, success=True",
        std::string(CountLine) + "3",
        SdkSuccess,
        End,
        "刷新Mediation默认配置失败，原因如下：No such host is known. (config.example.test)",
    };
    EXPECT_EQ(MediationLines(), expected);
}

TEST_F(MediationTest, ASecondInitializeDoesNothing) {
    Start();
    int first = 0;
    int second = 0;
    auto& entry = MorrowMediation::Api::MorrowMediation::Instance();
    entry.InitializeAsync([&] { ++first; });
    // Called before any step, so the first start-up is still under way. The second callback is
    // dropped, not queued: it stays at 0 even after the first has run.
    entry.InitializeAsync([&] { ++second; });
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    const auto lines = MediationLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Begin), 1);
    // Counts starts on the native side, where a doubled start-up would show even if the log did
    // not.
    EXPECT_EQ(NativeMediation::StartsOf(50002), 1);
}

// Refusal is not a failure: the state goes to Uninitialize, no plug-in step begins and the
// callback is kept for later.
TEST_F(MediationTest, RefusedConsentWaitsForTheNextConsentStep) {
    Start();
    ConsentManager::SetAnswers(ConsentAnswers::Refused());
    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    for (int i = 0; i < 10; ++i) Step();
    auto& controller = MediationController::Instance();
    EXPECT_EQ(controller.State(), MediationInitState::Uninitialize);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(HasLine(
        "InitializeAsync 初始化UMP模块 -> 结束(结果 => canRequestAd=False, consentStatus=2, errorCode=, errorMsg=)"));
    EXPECT_FALSE(HasLine("调用平台插件初始化"));

    // The new answer must be in place before the request. RequestConsent then carries the waiting
    // start-up on, and the callback given to InitializeAsync long before runs once.
    ConsentManager::SetAnswers(ConsentAnswers::Allowed());
    controller.RequestConsent(false);
    EXPECT_TRUE(HasLine("初始化UMP模块 -> 开始"));
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(controller.State(), MediationInitState::Initialized);
    EXPECT_EQ(completions, 1);
}

// A consent request has nothing to continue until InitializeAsync was called, so not even a log
// line appears.
TEST_F(MediationTest, ConsentBeforeInitializeDoesNothing) {
    Start();
    MediationController::Instance().RequestConsent(false);
    EXPECT_TRUE(MediationLines().empty());
}

TEST_F(MediationTest, ANetworkThatNeverReportsHoldsTheStartUp) {
    Start();
    NativeMediation::SetNetworkScript(50030, NetworkScript::NeverReports());
    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    // Sixty steps, twice what the table allows, show no time limit at work: one silent network
    // keeps the state at Initializing.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(MediationController::Instance().State(), MediationInitState::Initializing);
    EXPECT_EQ(completions, 0);
}

TEST_F(MediationTest, AReportAfterAThrowingStartIsNotCountedAgain) {
    // The AppLovin start throws after the native side already took it; its late report must not
    // complete the count in place of Aps.
    Start();
    NativeMediation::SetNetworkScript(50027, NetworkScript::ReportsThenThrows());
    // Aps stays silent to keep the count open. If it reported, the start-up would finish anyway
    // and a report counted twice could not be noticed.
    NativeMediation::SetNetworkScript(50030, NetworkScript::NeverReports());
    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(HasLine("Applovin平台初始化 => 结束, success=True"));  // the late report arrived
    EXPECT_EQ(completions, 0);  // Aps still owes its report
    EXPECT_EQ(MediationController::Instance().State(), MediationInitState::Initializing);
}

// The text "i-1" has an iOS id only, so the core step must fail on Android, but not before the
// settings have loaded.
TEST_F(MediationTest, TheStartUpKeepsStateWhenTheCoreFailsAfterThePluginStepBegan) {
    // The settings load takes three frames; the plug-in manager reports after one: the plug-in step
    // is already waiting when the core step fails.
    Start({.settings = R"({"appId":"i-1"})"});
    // Set before InitializeAsync, which begins the load. Three frames against one for the plug-in
    // manager fix which of the two steps ends first.
    Engine::Resources::SetLoadFrames(3);
    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    Step();
    Step();
    EXPECT_TRUE(HasLine("InitializeAsync 初始化AdsPlugins模块[PluginManager] -> 结束"));
    // Two steps in, the plug-in manager is done and the settings are still loading, so no failure
    // may show yet.
    EXPECT_EQ(MediationController::Instance().State(), MediationInitState::Initializing);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(MediationController::Instance().State(), MediationInitState::InitializeFailed);
    // Both steps had begun when the core failed, yet the callback runs once and a single exception
    // is reported.
    EXPECT_EQ(completions, 1);
    EXPECT_NE(MediationController::Instance().CoreFailure(), nullptr);
    ASSERT_EQ(Exceptions().size(), 1u);
    EXPECT_EQ(Exceptions()[0].text, "请在Mediation配置面板配置 Android AppId");
}

TEST_F(MediationTest, TheNativeSideReceivesEachNetworkWithItsAppKey) {
    Start({.identifier = "com.sorvex.demo"});
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    for (int i = 0; i < 10; ++i) Step();
    // The journal keeps native calls in order, so index 0 is AdMob and index 1 AppLovin, as in the
    // settings.
    const auto starts = NativeMediation::Journal().Entries("InitializeNetwork");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].args["platformId"], 50002);
    EXPECT_EQ(starts[0].args["appKey"], "admob-key");
    EXPECT_EQ(starts[1].args["appKey"], "max-key");
}

TEST_F(MediationTest, ADebugPackageStartsAdMobWithItsTestAppId) {
    Start({.identifier = "com.sorvex.demo.test"});
    // Already true before InitializeAsync, so the package id alone settles it and the start-up can
    // rely on it when choosing app keys.
    EXPECT_TRUE(MorrowMediation::Api::MorrowMediation::Instance().TestMode());
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    for (int i = 0; i < 10; ++i) Step();
    const auto starts = NativeMediation::Journal().Entries("InitializeNetwork");
    ASSERT_EQ(starts.size(), 3u);
    // The built-in id takes the place of "admob-key" from the settings. A network without such an
    // id keeps its configured key.
    EXPECT_EQ(starts[0].args["appKey"], "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(starts[1].args["appKey"], "max-key");  // AppLovin has no built-in app id
}

TEST_F(MediationTest, WithoutDebugBuildNothingIsWritten) {
    Start({.debugBuild = false});
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    for (int i = 0; i < 10; ++i) Step();
    // Needed beside the empty log: a start-up that never ran would write nothing either.
    EXPECT_TRUE(MediationController::Instance().IsInitialized());
    EXPECT_TRUE(MediationLines().empty());
}

}  // namespace
}  // namespace mediation_test
