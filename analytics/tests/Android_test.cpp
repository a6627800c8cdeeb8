/*
 * Runs the Android bridge and the network watcher against a scripted Java side, and then the same
 * readings with the platform set to Editor. The tests script or remove Java answers, read through
 * AndroidCallBridge or NetworkWatcher, and check the result, the console, or the bridge's journal.
 * The journal is what shows that a Java call was not made at all.
 */
#include <thread>

#include "AnalyticsFixture.h"
#include "Engine/Application.h"
#include "Sorvex/Analysis/Service/Plugins/BI/NetworkObserver.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"

namespace AnalyticsTests {
namespace {

using Platform::Android::JavaBridge;
using Sorvex::Analysis::Service::Plugins::BI::NetworkObserver;
using Sorvex::Analysis::Service::Plugins::BI::NetworkWatcher;
using Sorvex::Analysis::Utils::AndroidCallBridge;

using AndroidTest = AnalyticsTest;

// Counts journaled static calls by Java method name, so a test can tell "not asked" from "asked
// and ignored".
std::size_t Asked(std::string_view method) {
    std::size_t n = 0;
    for (const auto& entry : JavaBridge::Journal().Entries("CallStatic")) n += entry.args["method"] == method ? 1 : 0;
    return n;
}

TEST_F(AndroidTest, BridgeAnswersAndBlankDeviceIds) {
    EXPECT_EQ(AndroidCallBridge::GetAndroidVersionCode(), 10);
    EXPECT_EQ(AndroidCallBridge::GetAndroidClientId(), "device-1");
    for (const char* blank : {"   ", "\xe3\x80\x80 "}) {  // a full-width space is a blank too
        JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.DeviceId", "getDeviceId", std::string(blank));
        EXPECT_EQ(AndroidCallBridge::GetAndroidClientId(), std::nullopt) << blank;
    }
    const auto [first, last] = AndroidCallBridge::GetAndroidMetaTime(false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1'700'000'000'000);
    // Has to be checked before the call with true below, which does return the first install time.
    EXPECT_EQ(Asked("getFirstInstallTime"), 0u);
    EXPECT_EQ(AndroidCallBridge::GetAndroidMetaTime(true).first, 1'600'000'000'000);
}

TEST_F(AndroidTest, MissingJavaClassesAnswerTheFallbacks) {
    JavaBridge::RemoveAppClasses();
    EXPECT_EQ(AndroidCallBridge::GetAndroidVersionCode(), 0);
    EXPECT_EQ(AndroidCallBridge::GetAndroidClientId(), std::nullopt);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Warning, "java.lang.NoSuchMethodError"));
}

TEST_F(AndroidTest, NetworkChangesComeFromTheMonitorThread) {
    EXPECT_EQ(NetworkWatcher::GetNetwork(), std::nullopt);
    NetworkWatcher::StartWatch();
    ASSERT_EQ(JavaBridge::Proxies(NetworkObserver::JavaInterfaceName).size(), 1u);
    // Reads race with the two reports, so their values depend on timing and are dropped; the last
    // value is asserted only after the join.
    std::thread reader([] {
        for (int i = 0; i < 200; ++i) (void)NetworkWatcher::GetNetwork();
    });
    Platform::Android::NetworkMonitor::ReportChange("MOBILE:4G");
    Platform::Android::NetworkMonitor::ReportChange("WIFI");
    reader.join();
    EXPECT_EQ(NetworkWatcher::GetNetwork(), "WIFI");
    EXPECT_EQ(NetworkWatcher::GetNetworkStatus(), "WIFI");
    // Lost reachability overrides the last reported "WIFI" in the status text.
    Engine::Application::SetInternetReachability(Engine::NetworkReachability::NotReachable);
    EXPECT_EQ(NetworkWatcher::GetNetworkStatus(), "network-null");
}

class EditorBridgeTest : public AnalyticsTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so the fixture already starts as the Editor.
        platform = Engine::RuntimePlatform::Editor;
        AnalyticsTest::SetUp();
    }
};

TEST_F(EditorBridgeTest, OffAndroidTheProfileStandsInForThePhone) {
    auto& analysis = StartModule();
    const auto profile = analysis.GetUserProfile();
    EXPECT_EQ(profile.firstInstallVersionCode, 0);
    // With no phone to ask, the first open time fills in for the install and update times.
    EXPECT_EQ(profile.firstInstallTime, profile.firstOpenTime);
    EXPECT_EQ(AndroidCallBridge::GetLastUpdateTime(), profile.firstOpenTime);
    EXPECT_EQ(AndroidCallBridge::GetAndroidClientId(), std::nullopt);
    EXPECT_EQ(JavaBridge::Journal().Size(), 0u);
    EXPECT_TRUE(profile.IsNewUser());
}

}  // namespace
}  // namespace AnalyticsTests
