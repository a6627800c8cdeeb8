/*
 * Tests how the service base holds entries back until its SDK is ready, using a scripted service
 * that records what would reach the SDK. Readiness is reported from another thread, while the held
 * entries are flushed by a later pump on the test's thread. A second, separate test covers a
 * setting whose validity depends on the platform.
 */
#include <thread>

#include "AnalyticsFixture.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Analysis/Setting/AppsFlyerSetting.h"

namespace AnalyticsTests {
namespace {

namespace A = Sorvex::Analysis;
using Foundation::GameServices::Status;

// A service whose SDK readiness the test reports, from any thread.
class ScriptedService final : public A::Service::AnalysisServiceBase {
public:
    using AnalysisServiceBase::AnalysisServiceBase;
    std::string AnalysisName() const override { return "SCRIPTED"; }
    A::Platform Platform() const override { return A::Platform::Firebase; }
    Foundation::GameServices::ILogger& Logger() const override { return *logger; }
    bool Enable() const override { return true; }
    void Become(Status status) { SetStatus(status); }

    // Records the calls in the order they reach the SDK hooks. It has no lock, so it relies on the
    // hooks running on the test's thread, not on the one that reports readiness.
    std::vector<std::string> sent;
    std::shared_ptr<Foundation::GameServices::ILogger> logger =
        Foundation::GameServices::LogUtils::Provide("Scripted", Foundation::GameServices::LogLevel::All);

protected:
    void OnInitializing(A::Module::AnalysisModule&) override {}
    void SdkSendEvent(const A::EventInfoPtr& info) override { sent.push_back("event:" + info->EventName); }
    void SdkSetUserProperty(const std::string& key, const std::string&) override { sent.push_back("property:" + key); }
};

A::EventInfoPtr Event(std::string name) {
    return std::make_shared<const A::EventInfo>(std::move(name), false, std::vector<A::EventParameter>{});
}

using ServiceBaseTest = AnalyticsTest;

TEST_F(ServiceBaseTest, EntriesAfterReadinessButBeforeTheFlushKeepTheirOrder) {
    ScriptedService service(nullptr);
    service.OnSendEvent(nullptr, Event("before"));
    service.OnSetUserProperty(nullptr, A::PropertyInfo("p", "1"));
    std::thread sdk([&] { service.Become(Status::Initialized); });  // the SDK reports on its own thread
    // Joining first makes the new status visible here and leaves the flush as the one step still
    // to come.
    sdk.join();
    EXPECT_EQ(service.CurrentStatus(), Status::Initialized);
    // The service is already Initialized, but sending directly now would put "during" ahead of
    // "before", which is still queued. It therefore has to join the queue.
    service.OnSendEvent(nullptr, Event("during"));  // the flush is still posted
    EXPECT_TRUE(service.sent.empty());
    Pump();
    service.OnSendEvent(nullptr, Event("after"));
    // Held properties go out before held events, so "p" leads although "before" was queued first.
    // Within the events the order of the calls is kept, and "after" goes straight through once the
    // queue is empty.
    EXPECT_EQ(service.sent, (std::vector<std::string>{"property:p", "event:before", "event:during", "event:after"}));
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Scripted] |[Analytics]:USER_PROPERTY_SET : p => 1"));
}

class IPhoneSettingsTest : public AnalyticsTest {
protected:
    void SetUp() override {
        platform = Engine::RuntimePlatform::IPhonePlayer;
        AnalyticsTest::SetUp();
    }
};

TEST_F(IPhoneSettingsTest, AppsFlyerNeedsAnAppIdOnTheIPhone) {
    A::Setting::AppsFlyerSetting appsFlyer;
    appsFlyer.DevKey = "key";
    // A DevKey alone is not enough on this platform; the setting becomes valid once AppId is
    // filled as well.
    EXPECT_FALSE(appsFlyer.IsValid());
    appsFlyer.AppId = "id123";
    EXPECT_TRUE(appsFlyer.IsValid());
}

}  // namespace
}  // namespace AnalyticsTests
