/*
 * Plays the Adjust SDK from a script: calls that configure, start or track are written to one
 * journal, and nothing here sends them on. Starting keeps a copy of the config and, if the script
 * holds an attribution, schedules it for a later frame. The delivery then looks up the kept config
 * to find the callback. One process-wide state carries the script, the config and the journal
 * between these calls, so a script must be set before the start it is meant for.
 */
#include "Platform/Adjust/Adjust.h"

#include <mutex>

#include "Platform/Common/Mask.h"
#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Adjust {

namespace {

// The mutex guards `script` and `started`; the journal is used without it.
struct AdjustState {
    std::mutex mutex;
    AdjustScript script;
    std::optional<AdjustConfig> started;
    Platform::Journal journal{"adjust"};
};

// Built on first use, so a config constructed during static initialisation already finds its
// journal.
AdjustState& State() {
    static AdjustState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { Adjust::Reset(); });
    return state;
}

// An absent text becomes JSON null, not a missing key or "", so the journal tells unset from
// empty.
nlohmann::json Text(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

nlohmann::json AttributionJson(const AdjustAttribution& a) {
    return {{"network", Text(a.network)},         {"campaign", Text(a.campaign)},
            {"adgroup", Text(a.adgroup)},         {"creative", Text(a.creative)},
            {"trackerName", Text(a.trackerName)}, {"trackerToken", Text(a.trackerToken)}};
}

// Revenue 0.0 is journaled as 0 and only an absent one as null.
nlohmann::json Revenue(const std::optional<double>& revenue) {
    return revenue ? nlohmann::json(*revenue) : nlohmann::json(nullptr);
}

}  // namespace

AdjustConfig::AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel)
    : appToken(std::move(appToken)), environment(environment), allowSuppressLogLevel(allowSuppressLogLevel) {
    // `this->` matters: the plain name is the parameter, which has already been moved from.
    State().journal.Record("AdjustConfig", {{"appToken", MaskForOutbox(this->appToken)},
                                            {"environment", static_cast<int>(environment)},
                                            {"allowSuppressLogLevel", allowSuppressLogLevel}});
}

void AdjustConfig::setLogLevel(AdjustLogLevel level) {
    logLevel = level;
    State().journal.Record("setLogLevel", {{"logLevel", static_cast<int>(level)}});
}

void AdjustConfig::setSendInBackground(bool value) {
    sendInBackground = value;
    State().journal.Record("setSendInBackground", {{"sendInBackground", value}});
}

void AdjustConfig::setEventBufferingEnabled(bool value) {
    eventBufferingEnabled = value;
    State().journal.Record("setEventBufferingEnabled", {{"eventBufferingEnabled", value}});
}

void AdjustConfig::setLaunchDeferredDeeplink(bool launch) {
    launchDeferredDeeplink = launch;
    State().journal.Record("launchDeferredDeeplink", {{"launchDeferredDeeplink", launch}});
}

void AdjustConfig::setAttributionChangedDelegate(AttributionChanged callback, std::string objectName) {
    attributionChanged = std::move(callback);
    sceneObjectName = std::move(objectName);
    State().journal.Record("setAttributionChangedDelegate", {{"sceneObjectName", sceneObjectName}});
}

void Adjust::start(const AdjustConfig& config) {
    AdjustState& state = State();
    std::optional<AdjustAttribution> answer;
    int frames = 0;
    {
        std::lock_guard lock(state.mutex);
        // A copy: setters called on the caller's config after this do not reach the started one.
        state.started = config;
        answer = state.script.attribution;
        frames = state.script.frames;
    }
    state.journal.Record("start", {{"appToken", MaskForOutbox(config.appToken)}});
    // Runs after the lock is released, because the delivery takes the same non-recursive mutex.
    if (answer) PlayAttribution(std::move(*answer), frames);
}

void Adjust::trackEvent(const AdjustEvent& event) {
    State().journal.Record("trackEvent", {{"eventToken", event.eventToken},
                                          {"revenue", Revenue(event.revenue)},
                                          {"currency", event.currency},
                                          {"transactionId", event.transactionId}});
}

void Adjust::trackAdRevenue(const AdjustAdRevenue& r) {
    State().journal.Record("trackAdRevenue", {{"source", Text(r.source)},
                                              {"revenue", Revenue(r.revenue)},
                                              {"currency", r.currency},
                                              {"adRevenueNetwork", r.adRevenueNetwork},
                                              {"adRevenueUnit", r.adRevenueUnit},
                                              {"adRevenuePlacement", r.adRevenuePlacement}});
}

void Adjust::setDeviceToken(const std::string& token) {
    State().journal.Record("setDeviceToken", {{"token", token}});
}

void Adjust::SetScript(AdjustScript script) {
    AdjustState& state = State();
    std::lock_guard lock(state.mutex);
    state.script = std::move(script);
}

// The config is read when the answer arrives, not when it is scheduled. With frames = 3, a second
// start in between means the second config's callback gets it.
void Adjust::PlayAttribution(AdjustAttribution attribution, int frames) {
    detail::DeliverAfterFrames(frames, DeliveryThread::Main, [attribution = std::move(attribution)] {
        AdjustState& state = State();
        AdjustConfig::AttributionChanged callback;
        {
            std::lock_guard lock(state.mutex);
            // Not started, or reset since scheduling: the answer is dropped without a journal
            // entry.
            if (!state.started) return;
            callback = state.started->attributionChanged;
        }
        state.journal.Record("attribution", AttributionJson(attribution));
        // Called on a copy with the mutex free, so the callback may itself call start or
        // StartedConfig without deadlock.
        if (callback) callback(attribution);
    });
}

std::optional<AdjustConfig> Adjust::StartedConfig() {
    AdjustState& state = State();
    std::lock_guard lock(state.mutex);
    return state.started;
}

Platform::Journal& Adjust::Journal() {
    return State().journal;
}

void Adjust::Reset() {
    AdjustState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.script = AdjustScript{};
        // Queued answers are not cancelled here; they find no config and drop out, unless a new
        // start comes first.
        state.started.reset();
    }
    state.journal.Clear();
}

}  // namespace Platform::Adjust
