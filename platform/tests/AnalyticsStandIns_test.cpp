#include <thread>

#include "Platform/Android/JavaBridge.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "PlatformTest.h"

namespace {

using Platform::Android::AndroidJavaClass;
using Platform::Android::JavaBridge;
using Platform::Facebook::FB;
using Platform::Firebase::Analytics;

using AnalyticsStandInsTest = PlatformTest;

TEST_F(AnalyticsStandInsTest, FirebaseJournalsTypedParametersAndRefusesBadNames) {
    // The value's C++ type decides the journaled type: int64 becomes "long", double "double" and
    // std::string "string". The explicit wrappers pick the intended one.
    Analytics::LogEvent("level_end", {{"level", std::int64_t{3}}, {"score", 1.5}, {"mode", std::string("story")}});
    // This name and the next are refused whole, for a reserved prefix and for a leading digit, and
    // are journaled as LogEventRefused.
    Analytics::LogEvent("firebase_reserved", {});
    Analytics::LogEvent("9starts_with_digit", {});
    // Here only the parameter is bad: the event is kept, and "bad-name" is listed as dropped
    // because of its hyphen.
    Analytics::LogEvent("ok", {{"bad-name", std::int64_t{1}}});
    Analytics::SetUserProperty("tier", std::string("gold"));
    Analytics::SetUserProperty("a_property_name_longer_than_24", std::string("x"));
    // 37 characters is one more than Firebase allows in a user property value, so this tests the
    // edge of the limit.
    Analytics::SetUserProperty("long_value", std::string(37, 'v'));

    const auto events = Analytics::Journal().Entries("LogEvent");
    // Two of the four events were accepted, "level_end" and "ok". ASSERT stops the test here,
    // since events[1] is read below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].args["parameters"],
              (nlohmann::json{{{"name", "level"}, {"type", "long"}, {"value", 3}},
                              {{"name", "score"}, {"type", "double"}, {"value", 1.5}},
                              {{"name", "mode"}, {"type", "string"}, {"value", "story"}}}));
    EXPECT_EQ(events[1].args["droppedParameters"], nlohmann::json::array({"bad-name"}));
    EXPECT_EQ(Analytics::Journal().Count("LogEventRefused"), 2u);
    EXPECT_EQ(Analytics::Journal().Count("SetUserProperty"), 1u);
    EXPECT_EQ(Analytics::Journal().Count("SetUserPropertyRefused"), 2u);

    // From here on calls only raise a counter: CountedCalls is 1 for the single call after the
    // switch, and the journal stays at two events.
    Analytics::SetCountingOnly(true);
    Analytics::LogEvent("counted", {});
    EXPECT_EQ(Analytics::CountedCalls(), 1u);
    EXPECT_EQ(Analytics::Journal().Count("LogEvent"), 2u);
}

TEST_F(AnalyticsStandInsTest, FacebookInitFollowsItsScript) {
    // The callback is due on the second frame and must come even though initialization fails;
    // callers learn the outcome from IsInitialized.
    FB::SetScript({.initSucceeds = false, .frames = 2});
    bool called = false;
    FB::Init([&] { called = true; }, nullptr);
    Step(1);
    EXPECT_FALSE(called);
    Step(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(FB::IsInitialized());
    // A new script takes effect without another Init call.
    FB::SetScript({.alreadyInitialized = true});
    EXPECT_TRUE(FB::IsInitialized());
    FB::LogPurchase(4.99f, std::string("USD"), {{"product", std::string("gems")}});
    EXPECT_EQ(FB::Journal().Entries("LogPurchase").front().args["parameters"]["product"], "gems");
}

TEST_F(AnalyticsStandInsTest, JavaBridgeAnswersScriptsAndKeepsProxies) {
    EXPECT_EQ(AndroidJavaClass("com.sorvex.analysis.appusage.AppVersion").CallStatic<std::int32_t>("getAppVersionCode"), 1);
    JavaBridge::ScriptStatic("com.example.Clock", "now", std::int32_t{5});
    // A scripted 32-bit answer may be read as a wider integer, but asking for it as a string
    // throws.
    EXPECT_EQ(AndroidJavaClass("com.example.Clock").CallStatic<std::int64_t>("now"), 5);
    EXPECT_THROW(AndroidJavaClass("com.example.Clock").CallStatic<std::string>("now"),
                 Platform::Android::AndroidJavaException);
    // A class without a script throws even when no result is wanted, so a forgotten script does
    // not pass unnoticed.
    EXPECT_THROW(AndroidJavaClass("com.example.Missing").CallStatic<void>("call"), Platform::Android::AndroidJavaException);

    struct Observer : Platform::Android::AndroidJavaProxy {
        Observer() : AndroidJavaProxy("com.sorvex.bi.INetworkObserver") {}
        Platform::Android::JavaValue Invoke(std::string_view method, const std::vector<Platform::Android::JavaValue>& args) override {
            // Kept so that the test can show the callback ran on a thread other than its own.
            calledOn = std::this_thread::get_id();
            // The parameter hides the field of the same name, hence this->.
            this->method = std::string(method);
            text = std::get<std::string>(args.at(0));
            return {};
        }
        std::thread::id calledOn;
        std::string method, text;
    };
    auto observer = std::make_shared<Observer>();
    AndroidJavaClass(Platform::Android::NetworkMonitor::ClassName)
        .CallStatic<void>("Register", std::shared_ptr<Platform::Android::AndroidJavaProxy>(observer));
    // The fields are read right after this without waiting, so the test relies on the callback
    // having finished when ReportChange returns.
    Platform::Android::NetworkMonitor::ReportChange("WIFI");
    EXPECT_EQ(observer->method, "OnNetworkChanged");
    EXPECT_EQ(observer->text, "WIFI");
    EXPECT_NE(observer->calledOn, std::this_thread::get_id());
    // The bridge finds the proxy by the interface name passed to its base constructor, not by its
    // C++ type.
    EXPECT_EQ(JavaBridge::Proxies("com.sorvex.bi.INetworkObserver").size(), 1u);
}

}  // namespace
