/*
 * Walks through the analytics and crash services and prints what the platform journals received.
 * It first waits for an event to reach Firebase, then reports the profile and the frames at which
 * the early launch event arrived. After that it sends events, a property, a purchase and crash
 * data, waits until they have been delivered, and prints the totals. The journals are shared by
 * the whole process, so the counts include what was sent before this chapter. The attribution
 * chapter runs last.
 */
#include "analytics_chapter.h"

#include "attribution_chapter.h"

#include <string>

#include "Engine/Debug.h"
#include "Engine/Time.h"
#include "Platform/Android/JavaBridge.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Analytics.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/ICrash.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/TimeUtil.h"
#include "demo_frames.h"

namespace {

namespace A = Sorvex::Analysis;
using Platform::Firebase::Analytics;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// Returns the frame of the first call recorded with this name, or -1 when there is none. Entries
// without a name are passed over before the value is read.
int FrameOf(const Platform::Journal& journal, std::string_view call, std::string_view name) {
    for (const auto& entry : journal.Entries(call)) {
        if (entry.args.contains("name") && entry.args["name"] == name) return entry.frame;
    }
    return -1;
}

}  // namespace

void RunAnalyticsChapter() {
    auto* analysis = Sorvex::Core::S::Resolve<A::IAnalysis>();
    auto* crash = Sorvex::Core::S::Resolve<A::ICrash>();
    if (analysis == nullptr || crash == nullptr) {
        Say("the analysis or crash package is not registered");
        return;
    }
    // The profile and the frame numbers below make sense only after the start-up has passed its
    // first event on to Firebase.
    StepFramesUntil([] { return Analytics::Journal().Count("LogEvent") > 0; });

    const A::ICE::UserProfile profile = analysis->GetUserProfile();
    Say("user profile: " + profile.ToString());
    // Milliseconds become whole seconds with the rest cut off, so 2500 ms are printed as 2 s.
    const long long openedAgo = (Sorvex::Core::Utils::TimeUtil::TimeMilliseconds() - profile.firstOpenTime) / 1000;
    Say("first opened " + std::to_string(openedAgo) + " s ago (the profile is kept across runs)");
    Say(std::string("new user: ") + (profile.IsNewUser() ? "yes" : "no") + ", running " +
        profile.currentVersion.value_or("?") + " (previous " + profile.lastInstallVersionName.value_or("none") + ")");

    // Stays at -1 if the check never completed. With several entries the last one counts, unlike
    // FrameOf, which takes the first.
    int ready = -1;
    for (const auto& entry : Platform::Firebase::FirebaseApp::Journal().Entries("CheckDependenciesCompleted")) {
        ready = entry.frame;
    }
    int facebookReady = -1;
    for (const auto& entry : Platform::Facebook::FB::Journal().Entries("InitCompleted")) facebookReady = entry.frame;
    int facebookLaunch = -1;
    for (const auto& entry : Platform::Facebook::FB::Journal().Entries("LogAppEvent")) {
        // Facebook's entries carry the event name under "logEvent" and not "name", so FrameOf
        // cannot be used for them.
        if (entry.args["logEvent"] == "demo_app_launch") facebookLaunch = entry.frame;
    }
    Say("demo_app_launch, sent before the start-up: Firebase (ready at frame " + std::to_string(ready) +
        ") got it at frame " + std::to_string(FrameOf(Analytics::Journal(), "LogEvent", "demo_app_launch")) +
        ", Facebook (ready at frame " + std::to_string(facebookReady) + ") at frame " + std::to_string(facebookLaunch) +
        ", after the start-up properties");

    // A listener that derives an event from another one, as the event extensions do.
    const auto token = analysis->AddOnSendEvent([](A::IAnalysis* sender, const A::EventInfoPtr& info) {
        // The derived event has another name than the one tested for, so hearing it does not set
        // off a further event.
        if (info->EventName == "level_end") A::AnalysisExtension::SendEvent(*sender, "demo_level_milestone", {{"level", 3}});
    });
    A::AnalysisExtension::SendEvent(*analysis, "level_start", {{"level", 3}, {"mode", "story"}});
    A::AnalysisExtension::SendEvent(*analysis, "level_end", {{"level", 3}, {"duration", 42.5}});
    analysis->SetUserProperty("demo_player_tier", "gold");
    A::AnalysisExtension::SendEvent(*analysis, "fb_mobile_purchase",
                                    {{"value", 4.99}, {"currency", "USD"}, {"product", "gem_pack_small"}});
    // Removed once the level events are out, so that later sends no longer pass through this
    // listener.
    analysis->RemoveOnSendEvent(token);

    crash->SetCrashKey("demo_scene", "battle");
    crash->SetUserId("demo-player-0001");

    Platform::Android::NetworkMonitor::ReportChange("WIFI");
    StepFramesUntil([] { return true; });
    A::AnalysisExtension::SendEvent(*analysis, "demo_network_checked", {});

    // Waits for the late deliveries before the totals are read. The two Crashlytics calls are the
    // key and the user id. The six events are the launch, level_start, level_end, the derived
    // milestone, the purchase and the network check.
    StepFramesUntil([] {
        return Platform::Firebase::Crashlytics::Journal().Size() >= 2 &&
               Analytics::Journal().Count("LogEvent") >= 6;
    });
    Say("Firebase got " + std::to_string(Analytics::Journal().Count("LogEvent")) + " events and " +
        std::to_string(Analytics::Journal().Count("SetUserProperty")) + " user properties; Facebook got " +
        std::to_string(Platform::Facebook::FB::Journal().Count("LogAppEvent")) + " app events and " +
        std::to_string(Platform::Facebook::FB::Journal().Count("LogPurchase")) + " purchase; Crashlytics " +
        std::to_string(Platform::Firebase::Crashlytics::Journal().Size()) + " calls");
    const auto events = Analytics::Journal().Entries("LogEvent");
    // Guarded because back() on an empty list is undefined.
    if (!events.empty()) Say("last event as Firebase got it: " + events.back().args.dump());

    RunAttributionChapter();
}
