/*
 * Records calls to the AppsFlyer interface in a journal and plays scripted conversion and
 * attribution callbacks. initSDK stores the receiver, startSDK queues whatever the script holds,
 * and the Play methods can queue a callback at any moment. All four callbacks go through one
 * helper that looks up the receiver at delivery time. Script, receiver and key share one mutex,
 * which is never held while the receiver runs.
 */
#include "Platform/AppsFlyer/AppsFlyer.h"

#include <functional>
#include <mutex>

#include "Platform/Common/Mask.h"
#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::AppsFlyer {

namespace {

struct AppsFlyerState {
    std::mutex mutex;
    AppsFlyerScript script;
    // Not owned. Whoever passed it to initSDK must call Forget before destroying it, or a queued
    // callback would reach a dead object.
    IAppsFlyerConversionData* receiver = nullptr;
    std::optional<std::string> devKey;
    Platform::Journal journal{"appsflyer"};
};

AppsFlyerState& State() {
    static AppsFlyerState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { AppsFlyer::Reset(); });
    return state;
}

// Writes each value as a two-element array, so {level: 3} becomes [["level","3"]] when values are
// strings. Starting from an explicit array makes an empty set appear as [] and not as null.
nlohmann::json ValuesJson(const EventValues& values) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [key, value] : values) out.push_back({key, value});
    return out;
}

// Queues one callback on the main thread; the member pointer selects which. The call name is kept
// as a bare pointer, so it must be a string literal or live as long, while the text is moved into
// the task.
void Play(const char* call, std::string text, int frames,
          void (IAppsFlyerConversionData::*method)(const std::string&)) {
    detail::DeliverAfterFrames(frames, DeliveryThread::Main, [call, text = std::move(text), method] {
        AppsFlyerState& state = State();
        IAppsFlyerConversionData* receiver = nullptr;
        {
            std::lock_guard lock(state.mutex);
            // Read at delivery, not when queued. After a Forget or Reset in between, the entry is
            // written with delivered false and nothing is called; a receiver registered in the
            // meantime gets the callback instead.
            receiver = state.receiver;
        }
        state.journal.Record(call, {{"text", text}, {"delivered", receiver != nullptr}});
        if (receiver != nullptr) (receiver->*method)(text);
    });
}

}  // namespace

void AppsFlyer::setCustomerUserId(const std::string& id) {
    State().journal.Record("setCustomerUserId", {{"id", id}});
}

void AppsFlyer::setIsDebug(bool shouldEnable) {
    State().journal.Record("setIsDebug", {{"shouldEnable", shouldEnable}});
}

// A second call replaces both receiver and key. A null receiver is accepted: callbacks are then
// journaled but reach nobody.
void AppsFlyer::initSDK(const std::string& devKey, const std::optional<std::string>& appId,
                        IAppsFlyerConversionData* callbackObject) {
    AppsFlyerState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.receiver = callbackObject;
        state.devKey = devKey;
    }
    // The journal gets the key only after MaskForOutbox, while the full key stays in the state for
    // InitDevKey.
    state.journal.Record("initSDK", {{"devKey", MaskForOutbox(devKey)},
                                     {"appID", appId ? nlohmann::json(*appId) : nlohmann::json(nullptr)},
                                     {"callback", callbackObject != nullptr}});
}

// Copies the script and releases the lock before queuing. The script is not used up, so each
// further start plays it again.
void AppsFlyer::startSDK() {
    AppsFlyerState& state = State();
    AppsFlyerScript script;
    {
        std::lock_guard lock(state.mutex);
        script = state.script;
    }
    state.journal.Record("startSDK");
    // The two are independent: a script holding both queues the success first and then the
    // failure, with the same frame delay.
    if (script.conversionData) PlayConversionDataSuccess(*script.conversionData, script.frames);
    if (script.conversionError) PlayConversionDataFail(*script.conversionError, script.frames);
}

void AppsFlyer::sendEvent(const std::string& eventName, const EventValues& eventValues) {
    State().journal.Record("sendEvent", {{"eventName", eventName}, {"eventValues", ValuesJson(eventValues)}});
}

// Splits a JSON object into its top-level members; nested values stay as JSON. The text
// {"a":1,"b":{"c":2}} gives two entries, a and b.
std::map<std::string, nlohmann::json> AppsFlyer::CallbackStringToDictionary(const std::string& text) {
    std::map<std::string, nlohmann::json> out;
    // With exceptions turned off, broken text yields a discarded value, which is not an object. It
    // therefore ends in an empty map, just like valid JSON of another kind such as [1].
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return out;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) out.emplace(it.key(), it.value());
    return out;
}

void AppsFlyer::SetScript(AppsFlyerScript script) {
    AppsFlyerState& state = State();
    std::lock_guard lock(state.mutex);
    state.script = std::move(script);
}

void AppsFlyer::PlayConversionDataSuccess(std::string conversionData, int frames) {
    Play("onConversionDataSuccess", std::move(conversionData), frames, &IAppsFlyerConversionData::onConversionDataSuccess);
}

void AppsFlyer::PlayConversionDataFail(std::string error, int frames) {
    Play("onConversionDataFail", std::move(error), frames, &IAppsFlyerConversionData::onConversionDataFail);
}

void AppsFlyer::PlayAppOpenAttribution(std::string attributionData, int frames) {
    Play("onAppOpenAttribution", std::move(attributionData), frames, &IAppsFlyerConversionData::onAppOpenAttribution);
}

void AppsFlyer::PlayAppOpenAttributionFailure(std::string error, int frames) {
    Play("onAppOpenAttributionFailure", std::move(error), frames,
         &IAppsFlyerConversionData::onAppOpenAttributionFailure);
}

void AppsFlyer::Forget(IAppsFlyerConversionData* callbackObject) {
    AppsFlyerState& state = State();
    std::lock_guard lock(state.mutex);
    // The comparison protects a newer receiver: if another object has registered since, a late
    // Forget from the old one changes nothing.
    if (state.receiver == callbackObject) state.receiver = nullptr;
}

// Empty until initSDK has run, and again after Reset, which tells "never initialised" apart from
// an empty key.
std::optional<std::string> AppsFlyer::InitDevKey() {
    AppsFlyerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.devKey;
}

Platform::Journal& AppsFlyer::Journal() {
    return State().journal;
}

// Callbacks already queued are not withdrawn. They find no receiver and write an undelivered entry
// into the cleared journal.
void AppsFlyer::Reset() {
    AppsFlyerState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.script = AppsFlyerScript{};
        state.receiver = nullptr;
        state.devKey.reset();
    }
    state.journal.Clear();
}

void AppsFlyerAdRevenue::setIsDebug(bool isDebug) {
    // Ad revenue calls share the main journal. The prefix keeps this entry apart from the
    // setIsDebug of the main SDK.
    State().journal.Record("AdRevenue.setIsDebug", {{"isDebug", isDebug}});
}

void AppsFlyerAdRevenue::start() {
    State().journal.Record("AdRevenue.start");
}

void AppsFlyerAdRevenue::logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork,
                                      double eventRevenue, const std::string& revenueCurrency,
                                      const EventValues& additionalParameters) {
    State().journal.Record("AdRevenue.logAdRevenue", {{"monetizationNetwork", monetizationNetwork},
                                                      {"mediationNetwork", static_cast<int>(mediationNetwork)},
                                                      {"eventRevenue", eventRevenue},
                                                      {"revenueCurrency", revenueCurrency},
                                                      {"additionalParameters", ValuesJson(additionalParameters)}});
}

}  // namespace Platform::AppsFlyer
