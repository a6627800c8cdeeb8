#include <optional>
#include <string>
#include <vector>

#include "Platform/Adjust/Adjust.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/AppsFlyer/AppsFlyer.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Messaging.h"
#include "PlatformTest.h"

namespace {

using Platform::Adjust::Adjust;
using Platform::Adjust::AdjustAttribution;
using Platform::Adjust::AdjustConfig;
using Platform::AppsFlyer::AppsFlyer;

using AttributionStandInsTest = PlatformTest;

TEST_F(AttributionStandInsTest, AdjustPlaysAttributionsOnlyAfterAStartAndAsOftenAsAsked) {
    std::vector<std::optional<std::string>> campaigns;
    // Nothing has been started yet, so this attribution is dropped: it is not journaled, and
    // "early" does not turn up among the campaigns later on.
    Adjust::PlayAttribution({std::nullopt, "early"});
    EXPECT_EQ(Adjust::Journal().Count("attribution"), 0u);

    AdjustConfig config("abcdefghijkl", Platform::Adjust::AdjustEnvironment::Sandbox, false);
    config.setAttributionChangedDelegate([&](const AdjustAttribution& a) { campaigns.push_back(a.campaign); }, "Adjust");
    // The attribution is due two frames after start, so the first step must deliver nothing.
    Adjust::SetScript({AdjustAttribution{"net", "first"}, 2});
    Adjust::start(config);
    Step();
    EXPECT_TRUE(campaigns.empty());
    Step();
    ASSERT_EQ(campaigns.size(), 1u);
    Adjust::PlayAttribution({std::nullopt, "second"});
    // This one is due a frame later, while "second" was played without a delay, so a single step
    // is enough for both and they arrive in this order. An attribution without a campaign reaches
    // the delegate as nullopt.
    Adjust::PlayAttribution({std::nullopt, std::nullopt}, 1);
    Step();
    EXPECT_EQ(campaigns, (std::vector<std::optional<std::string>>{"first", "second", std::nullopt}));
    EXPECT_EQ(Adjust::StartedConfig()->appToken, "abcdefghijkl");
    // The whole app token must not appear in any journal entry, although StartedConfig still
    // returns it unchanged.
    for (const auto& entry : Adjust::Journal().Entries()) {
        EXPECT_EQ(entry.args.dump().find("abcdefghijkl"), std::string::npos) << entry.call;
    }
    // The journal keeps the first four characters and masks the rest one for one: 12 characters
    // become 4 plus 8 asterisks.
    EXPECT_EQ(Adjust::Journal().Entries("start").at(0).args["appToken"], "abcd********");
}

// Puts all four callbacks into one list with a prefix for each, so a single comparison checks
// which ones ran, with what text and in what order.
struct Receiver final : Platform::AppsFlyer::IAppsFlyerConversionData {
    std::vector<std::string> calls;
    void onConversionDataSuccess(const std::string& d) override { calls.push_back("success:" + d); }
    void onConversionDataFail(const std::string& e) override { calls.push_back("fail:" + e); }
    void onAppOpenAttribution(const std::string& d) override { calls.push_back("open:" + d); }
    void onAppOpenAttributionFailure(const std::string& e) override { calls.push_back("openFail:" + e); }
};

TEST_F(AttributionStandInsTest, AppsFlyerParsesCallbackJsonAndDeliversToItsReceiver) {
    const auto map = AppsFlyer::CallbackStringToDictionary(
        R"({"campaign":"c","install_time":1700000000,"orig_cost":0.5,"is_first_launch":true,"media_source":null,"nested":{"a":[1,2]}})");
    // Six top-level members give six entries. The nested object stays one value, and a null member
    // keeps its key.
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(map.at("campaign"), "c");
    EXPECT_TRUE(map.at("media_source").is_null());
    EXPECT_EQ(map.at("nested").dump(), R"({"a":[1,2]})");
    // Text that is not JSON and JSON that is not an object both give an empty map instead of an
    // exception.
    EXPECT_TRUE(AppsFlyer::CallbackStringToDictionary("not json").empty());
    EXPECT_TRUE(AppsFlyer::CallbackStringToDictionary("[1,2]").empty());

    Receiver receiver;
    AppsFlyer::SetScript({std::string(R"({"campaign":"c"})"), std::nullopt, 2});
    AppsFlyer::initSDK("0123456789abcdefghijkl", std::nullopt, &receiver);
    AppsFlyer::startSDK();
    // Delivered without a delay, so "open:x" comes ahead of the conversion data, which is scripted
    // for two frames after the start.
    AppsFlyer::PlayAppOpenAttribution("x");
    Step(2);
    AppsFlyer::PlayConversionDataFail("timeout", 1);
    Step();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"open:x", R"(success:{"campaign":"c"})", "fail:timeout"}));
    EXPECT_EQ(AppsFlyer::Journal().Entries("initSDK").at(0).args["devKey"], "0123******************");
    EXPECT_EQ(AppsFlyer::InitDevKey(), "0123456789abcdefghijkl");

    // The SDK was given the address of a local object, so it has to be forgotten before that
    // object goes away. Data played afterwards is still journaled, with delivered set to false,
    // and the receiver keeps its three calls.
    AppsFlyer::Forget(&receiver);
    AppsFlyer::PlayConversionDataSuccess("{}");
    EXPECT_EQ(receiver.calls.size(), 3u);
    EXPECT_EQ(AppsFlyer::Journal().Entries("onConversionDataSuccess").back().args["delivered"], false);
}

TEST_F(AttributionStandInsTest, MessagingAndTheDeferredLinkAnswerAfterTheirFrames) {
    auto token = Platform::Firebase::Messaging::GetTokenAsync();
    EXPECT_FALSE(token.IsCompleted());
    Step();
    ASSERT_TRUE(token.IsCompleted());
    EXPECT_EQ(token.Result(), "fake-fcm-token-0001");
    // A failing script with zero frames: the task has already ended when it is returned, so Result
    // throws without a step.
    Platform::Firebase::Messaging::SetScript({"t", true, 0});
    auto failed = Platform::Firebase::Messaging::GetTokenAsync();
    EXPECT_THROW(failed.Result(), std::runtime_error);

    // Starts from the current script and changes two fields, which leaves its other settings as
    // they were.
    auto script = Platform::Facebook::FB::Script();
    script.deferredTargetUrl = "analysis://authority?campaign=a";
    script.deferredFrames = 2;
    Platform::Facebook::FB::SetScript(script);
    std::optional<std::string> target;
    Platform::Facebook::FB::FetchDeferredAppLinkData([&](const auto& result) { target = result.TargetUrl; });
    Step();
    EXPECT_FALSE(target);
    Step();
    EXPECT_EQ(target, "analysis://authority?campaign=a");
}

// Java may pass null where text is expected. Any first argument that holds no string is logged as
// "<null>", which keeps it apart from an empty string. At least one argument is required, since
// at(0) throws on an empty list.
struct ReferrerCallback final : Platform::Android::AndroidJavaProxy {
    ReferrerCallback() : AndroidJavaProxy("com.game.util.firebase.referrer.CallBack") {}
    std::vector<std::string> calls;
    Platform::Android::JavaValue Invoke(std::string_view method, const std::vector<Platform::Android::JavaValue>& args) override {
        const auto* text = std::get_if<std::string>(&args.at(0));
        calls.push_back(std::string(method) + ":" + (text != nullptr ? *text : std::string("<null>")));
        return {};
    }
};

TEST_F(AttributionStandInsTest, TheReferrerManagerAnswersItsCallbackFromAWorker) {
    using Platform::Android::AndroidJavaClass;
    using Platform::Android::JavaBridge;
    auto callback = std::make_shared<ReferrerCallback>();
    // Unscripted: it never answers.
    AndroidJavaClass("com.game.util.firebase.referrer.Manager")
        .CallStatic<void>("getReferrer", std::shared_ptr<Platform::Android::AndroidJavaProxy>(callback));
    Step(2);
    // Frames and background work are both run, so an answer by either route would have been seen.
    background_.RunAll();
    EXPECT_TRUE(callback->calls.empty());

    // Scripts a success without any text after one frame, which the callback logs as
    // "onSuccess:<null>".
    JavaBridge::ScriptReferrer({true, std::nullopt, std::nullopt, 1});
    AndroidJavaClass("com.game.util.firebase.referrer.Manager")
        .CallStatic<void>("getReferrer", std::shared_ptr<Platform::Android::AndroidJavaProxy>(callback));
    Step();
    EXPECT_TRUE(callback->calls.empty());  // handed to a worker, not run on the main thread
    background_.RunAll();
    EXPECT_EQ(callback->calls, (std::vector<std::string>{"onSuccess:<null>"}));
    EXPECT_EQ(AndroidJavaClass("com.game.util.firebase.referrer.CampaignClient").CallStatic<std::string>("getCampaign"), "");
}

}  // namespace
