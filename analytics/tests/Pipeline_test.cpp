/*
 * Follows events and user properties from AnalysisModule to the Firebase and Facebook journals and
 * to the listeners. A send made too early waits in a queue and goes out in a later frame; once the
 * services are ready it reaches the journal inside the call, so many checks need no pump. Firebase
 * scripts and settings must be in place before the module starts, because start-up reads them.
 * Tests that count journal entries after a start clear the journals first where start-up entries
 * would get in the way.
 */
#include <atomic>
#include <stdexcept>
#include <thread>

#include "AnalyticsFixture.h"
#include "Engine/Time.h"
#include "Platform/Android/JavaBridge.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/PrivacyState.h"

namespace AnalyticsTests {
namespace {

using Platform::Facebook::FB;
using Platform::Firebase::Analytics;
using Sorvex::Analysis::EventInfoPtr;
using Sorvex::Analysis::EventParameter;
using Sorvex::Analysis::IAnalysis;
using Sorvex::Analysis::PropertyInfo;
namespace A = Sorvex::Analysis;

using PipelineTest = AnalyticsTest;

TEST_F(PipelineTest, EventsAndPropertiesBeforeReadinessAreFlushedPropertiesFirstInArrivalOrder) {
    // Five frames of start-up leave a window in which the sends below have to wait.
    Platform::Firebase::FirebaseApp::SetScript({.frames = 5});
    auto& analysis = StartModule(false);
    // The start-up properties wait in the queues as well.
    analysis.SendEvent("early_one", false, {{"a", 1}});
    analysis.SetUserProperty("tier", "gold");
    analysis.SendEvent("early_two", false, {});
    // The service can be found before it is ready, and the next line dereferences it.
    ASSERT_NE(analysis.FindService(A::Platform::Firebase), nullptr);
    EXPECT_GE(analysis.FindService(A::Platform::Firebase)->WaitingEvents(), 2u);
    EXPECT_TRUE(FirebaseEvents().empty());
    // Waiting for the events is enough: properties are flushed ahead of them, so they are in the
    // journal by then.
    ASSERT_TRUE(PumpUntil([] { return Analytics::Journal().Count("LogEvent") >= 2; }));

    // "early_one" was sent before "tier" was set, yet comes after it: all waiting properties go
    // first, then the events, each group in arrival order. The first three properties are the
    // start-up's own, set before the test's.
    EXPECT_EQ(FirebaseOrder(), (std::vector<std::string>{"property:activedays", "property:lib_first_open_timestamp",
                                                         "property:installDays", "property:tier", "event:early_one",
                                                         "event:early_two"}));
    analysis.SendEvent("late", false, {});
    EXPECT_EQ(FirebaseEventNames().back(), "late");
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Warning,
                                       "|[Analytics]:EVENT_NO_SEND : early_one => The event has been added to the "
                                       "waiting queue and will be sent after initialization"));
    // No network change has been reported, so the status is the text "null". The event has no
    // parameters of its own, so the stamps stand first.
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Log, "|[Analytics]:EVENT_SEND : late => {lib_net_status(String): null,"));
}

TEST_F(PipelineTest, EveryEventIsStampedWithNetworkAndDeliveryTime) {
    // Built by hand instead of through StartModule(), so that the send follows InitAPI() with no
    // frame between them.
    module_ = std::make_shared<A::Module::AnalysisModule>();
    auto& analysis = *module_;
    analysis.InitAPI();
    const std::int64_t sentAt = NowMs();
    analysis.SendEvent("level_end", false, {{"level", 3}});
    // At this point the module itself holds the send; it has not been stamped yet.
    EXPECT_EQ(analysis.PendingSends(), 1u);
    ASSERT_TRUE(PumpUntil([] { return Analytics::Journal().Count("LogEvent") == 1; }));
    const nlohmann::json parameters = FirebaseEvents().front()["parameters"];
    // The event's own parameter comes first, then the two stamps are appended: network status and
    // delivery time.
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0], (nlohmann::json{{"name", "level"}, {"type", "long"}, {"value", 3}}));
    EXPECT_EQ(parameters[1], (nlohmann::json{{"name", "lib_net_status"}, {"type", "string"}, {"value", "null"}}));
    EXPECT_EQ(parameters[2]["name"], "lib_event_timestamp");
    EXPECT_EQ(parameters[2]["type"], "long");
    // Stamped when the start-up let it go, not when the game called.
    EXPECT_GT(parameters[2]["value"].get<std::int64_t>(), sentAt);

    Platform::Android::NetworkMonitor::ReportChange("WIFI:strong");
    analysis.SendEvent("after_change", false, {});
    // Index 0 is the network status here, because the event brings no parameters. The new status
    // shows at once, without a restart.
    EXPECT_EQ(FirebaseEvents().back()["parameters"][0]["value"], "WIFI:strong");
}

// Refusal is judged when the queue is flushed, not when SendEvent() is called. The order matters:
// both events are queued while nothing is refused, then the refusal comes, and only then do frames
// run.
TEST_F(PipelineTest, SensitiveEventQueuedBeforeARefusalIsDroppedAtFlush) {
    Platform::Firebase::FirebaseApp::SetScript({.frames = 4});
    auto& analysis = StartModule(false);
    analysis.SendEvent("purchase_detail", true, {});
    analysis.SendEvent("plain", false, {});
    A::PrivacyState::SetPrivacyIsRefused(true);
    ASSERT_TRUE(PumpUntil([] { return Analytics::Journal().Count("LogEvent") == 1; }));
    // "plain" alone satisfies the wait above, so three more frames give the sensitive event time
    // to appear if it were not dropped.
    Pump(3);
    EXPECT_EQ(FirebaseEventNames(), std::vector<std::string>{"plain"});
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Warning,
                                       "|[Analytics]:EVENT_NO_SEND : purchase_detail => User disagrees with privacy"));
    // Withdrawing the refusal takes effect with the next send. The event dropped earlier does not
    // come back: the same name has to be sent again.
    A::PrivacyState::SetPrivacyIsRefused(false);
    analysis.SendEvent("purchase_detail", true, {});
    EXPECT_EQ(FirebaseEventNames().back(), "purchase_detail");
}

TEST_F(PipelineTest, FiltersChooseServicesAndListenersHearEverything) {
    auto& analysis = StartModule();
    std::vector<std::string> heard;
    analysis.AddOnSendEvent([&](IAnalysis*, const EventInfoPtr& info) { heard.push_back("event:" + info->EventName); });
    analysis.AddOnSetUserProperty([&](IAnalysis*, const PropertyInfo& info) { heard.push_back("property:" + info.Key); });
    // Start-up has already written properties; without clearing, the count of one SetUserProperty
    // below would not hold.
    Analytics::Journal().Clear();
    FB::Journal().Clear();

    // Without a filter there is nothing to wrap, so the module itself is returned as the
    // condition.
    EXPECT_EQ(analysis.CreateCondition(nullptr).get(), static_cast<A::ICondition*>(&analysis));
    auto firebaseOnly = analysis.CreateCondition([](A::Platform p) { return p == A::Platform::Firebase; });
    auto nobody = analysis.CreateCondition([](A::Platform) { return false; });
    firebaseOnly->SendEvent("fb_skipped", false, {});
    nobody->SendEvent("to_nobody", false, {});
    firebaseOnly->SetUserProperty("k", "v");
    // The helper takes no sensitivity flag. Sent through a filter that matches no service, the
    // event still reaches the listeners.
    A::AnalysisExtension::SendEvent(*nobody, "quiet", {});

    EXPECT_EQ(FirebaseEventNames(), std::vector<std::string>{"fb_skipped"});
    EXPECT_TRUE(FacebookEventNames().empty());
    EXPECT_EQ(Analytics::Journal().Count("SetUserProperty"), 1u);
    // Listeners hear a send once, however many services the filter picks: one for "fb_skipped",
    // none for "to_nobody", and one entry for both.
    EXPECT_EQ(heard, (std::vector<std::string>{"event:fb_skipped", "event:to_nobody", "property:k", "event:quiet"}));
}

TEST_F(PipelineTest, ThrowingServiceOrListenerDoesNotStopTheOthers) {
    auto& analysis = StartModule();
    std::vector<std::string> heard;
    analysis.AddOnSendEvent([&](IAnalysis*, const EventInfoPtr&) { heard.push_back("first"); });
    // Placed between two working listeners, so that "third" in the result shows that the loop goes
    // on after the throw.
    analysis.AddOnSendEvent([](IAnalysis*, const EventInfoPtr&) { throw std::runtime_error("listener broke"); });
    analysis.AddOnSendEvent([&](IAnalysis*, const EventInfoPtr&) { heard.push_back("third"); });
    // A repeated key fails the Facebook send only.
    analysis.SendEvent("dup", false, {{"k", 1}, {"k", 2}});
    // Firebase takes the parameters as a list, where a repeated name does no harm. Facebook needs
    // unique keys, so its send throws, and the exception ends in the console instead of reaching
    // the caller.
    EXPECT_EQ(FirebaseEventNames().back(), "dup");
    EXPECT_TRUE(FacebookEventNames().empty());
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(console().Contains(Engine::LogType::Exception, "listener broke"));
    EXPECT_TRUE(console().Contains(Engine::LogType::Exception,
                                   "An item with the same key has already been added. Key: k"));
}

TEST_F(PipelineTest, SendsFromListenersFollowTheCurrentEventAndDeepChainsAreCut) {
    auto& analysis = StartModule();
    std::vector<std::string> heard;
    analysis.AddOnSendEvent([&](IAnalysis* sender, const EventInfoPtr& info) {
        heard.push_back("a:" + info->EventName);
        // Sends from inside a listener. If it ran at once, the order would be a:root, a:derived,
        // b:derived, b:root; it is held back until every listener has heard "root".
        if (info->EventName == "root") sender->SendEvent("derived", false, {});
    });
    analysis.AddOnSendEvent([&](IAnalysis*, const EventInfoPtr& info) { heard.push_back("b:" + info->EventName); });
    analysis.SendEvent("root", false, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"a:root", "b:root", "a:derived", "b:derived"}));

    // A listener that answers every event with another one.
    int echoes = 0;
    auto token = analysis.AddOnSendEvent([&](IAnalysis* sender, const EventInfoPtr& info) {
        // A prefix test: rfind with position 0 can match only at the start.
        if (info->EventName.rfind("echo", 0) == 0) {
            ++echoes;
            sender->SendEvent("echo", false, {});
        }
    });
    analysis.SendEvent("echo", false, {});
    // The first "echo" comes from the test, and each answer is one generation deeper, up to the
    // limit. A limit of 4, for example, would give 5 echoes.
    EXPECT_EQ(echoes, 1 + A::Module::AnalysisModule::MaxListenerGenerations);
    // The cut is reported once for the chain, not once for each dropped send.
    EXPECT_EQ(console().Lines(Engine::LogType::Error).size(), 1u);
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "[AnalysisModule]"));
    // Needed before the next send: "echo_done" also begins with "echo", so the listener would
    // answer it and the last event would be "echo".
    analysis.RemoveOnSendEvent(token);
    // The next chain starts afresh.
    analysis.SendEvent("echo_done", false, {});
    EXPECT_EQ(FirebaseEventNames().back(), "echo_done");
}

TEST_F(PipelineTest, SendsFromAWorkerArriveOnTheMainThreadInOrder) {
    auto& analysis = StartModule();
    // Atomic because a callback that ran on the worker would write it from there.
    std::atomic<bool> offMain{false};
    analysis.AddOnSendEvent([&](IAnalysis*, const EventInfoPtr&) {
        if (!Foundation::GameServices::MainThreadSyncContext::IsMainThread()) offMain = true;
    });
    // Leaves just the worker's 50 events for the count below to reach.
    Analytics::Journal().Clear();
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) analysis.SendEvent("worker_" + std::to_string(i), false, {{"i", i}});
        analysis.SetUserProperty("from", "worker");
    });
    // Changes the listener list while the worker is sending, so both use the module at the same
    // time.
    std::thread listener([&] {
        for (int i = 0; i < 50; ++i) {
            auto token = analysis.AddOnSendEvent([](IAnalysis*, const EventInfoPtr&) {});
            analysis.RemoveOnSendEvent(token);
        }
    });
    // Both threads end before the main thread pumps; they use locals by reference.
    worker.join();
    listener.join();
    ASSERT_TRUE(PumpUntil([] { return Analytics::Journal().Count("LogEvent") == 50; }));
    const auto names = FirebaseEventNames();
    // One worker sent them all, so arrival order is simply the loop order.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(names[i], "worker_" + std::to_string(i));
    EXPECT_FALSE(offMain);
}

// The sum comes from "valueToSum" if present, else from a "value" of kind Double. So 9.99 is
// taken, the integer 10 is not and gives null, and 2.5 wins over 1.5.
TEST_F(PipelineTest, FacebookValueToSumAndCurrency) {
    auto& analysis = StartModule();
    FB::Journal().Clear();
    analysis.SendEvent("gift", false, {{"value", 9.99}});
    analysis.SendEvent("count", false, {{"value", 10}});
    analysis.SendEvent("both", false, {{"value", 1.5}, {"valueToSum", 2.5}});
    analysis.SendEvent("fb_mobile_purchase", false, {{"value", 4.99}, {"currency", "USD"}});
    // The name "fb_mobile_purchase" leads to LogPurchase instead of LogAppEvent, which makes three
    // events and two purchases. With no "value" the amount is 0, and a currency that is a number,
    // not a string, becomes null.
    analysis.SendEvent("fb_mobile_purchase", false, {{"currency", 840}});

    const auto events = FB::Journal().Entries("LogAppEvent");
    ASSERT_EQ(events.size(), 3u);
    // Compared as floats, since 9.99 as a double and as a float are different numbers.
    EXPECT_FLOAT_EQ(events[0].args["valueToSum"].get<float>(), 9.99f);
    EXPECT_TRUE(events[1].args["valueToSum"].is_null());
    EXPECT_FLOAT_EQ(events[2].args["valueToSum"].get<float>(), 2.5f);
    EXPECT_EQ(events[2].args["parameters"]["value"], 1.5);  // every parameter stays
    EXPECT_TRUE(events[2].args["parameters"].contains("lib_event_timestamp"));
    const auto purchases = FB::Journal().Entries("LogPurchase");
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_FLOAT_EQ(purchases[0].args["purchaseAmount"].get<float>(), 4.99f);
    EXPECT_EQ(purchases[0].args["currency"], "USD");
    EXPECT_FLOAT_EQ(purchases[1].args["purchaseAmount"].get<float>(), 0.0f);
    EXPECT_TRUE(purchases[1].args["currency"].is_null());
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Log,
                                       "The event[gift] contains a parameter named value, valueToSum has been added"));
}

TEST_F(PipelineTest, DisabledFacebookNeverReachesTheSdk) {
    // The change has to be in place before Restart() for the new settings to carry it.
    configure = [](A::Setting::AnalysisSetting& settings) { settings.FacebookSetting->Enable = false; };
    Restart();
    auto& analysis = StartModule(false);
    Pump(10);
    analysis.SendEvent("e", false, {});
    Pump(5);
    // A disabled service is still listed; it just never leaves Idle, even after fifteen frames and
    // a send.
    EXPECT_EQ(analysis.FindService(A::Platform::Facebook)->CurrentStatus(), Foundation::GameServices::Status::Idle);
    EXPECT_EQ(FB::Journal().Count("Init"), 0u);
    EXPECT_TRUE(FacebookEventNames().empty());
    EXPECT_EQ(FirebaseEventNames().back(), "e");
}

TEST_F(PipelineTest, FailedFirebaseKeepsQueueingWhileFacebookSends) {
    Platform::Firebase::FirebaseApp::SetScript(Platform::Firebase::FirebaseAppScript::Missing());
    auto& analysis = StartModule();
    // The same send meets a failed service and a working one: Firebase's failure must not keep the
    // event from Facebook.
    analysis.SendEvent("e", false, {});
    EXPECT_EQ(analysis.FindService(A::Platform::Firebase)->CurrentStatus(),
              Foundation::GameServices::Status::InitializeFailed);
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_EQ(FacebookEventNames(), std::vector<std::string>{"e"});
    EXPECT_TRUE(console().ContainsText(Engine::LogType::Error, "[Firebase] |[Analytics]:Initialize failed."));
}

// The callback's argument says whether the game is shown: false stops time at scale 0, true brings
// it back to 1. The scale is read after a frame has run.
TEST_F(PipelineTest, FacebookHideCallbackSetsTheTimeScale) {
    StartModule();
    FB::SimulateHide(false);
    Pump();
    EXPECT_EQ(Engine::Time::timeScale(), 0.0);
    FB::SimulateHide(true);
    Pump();
    EXPECT_EQ(Engine::Time::timeScale(), 1.0);
}

}  // namespace
}  // namespace AnalyticsTests
