/*
 * Answers Facebook calls from a script and writes them to a journal. The methods share one
 * FacebookState: its mutex guards script, settings, initialized and onHide, while the counters are
 * atomic and the journal locks itself. Init and FetchDeferredAppLinkData copy the script, record
 * the call and pass their completion to DeliverAfterFrames, which may run it before the method
 * returns. Callbacks run with the mutex released, so they may call back into FB.
 */
#include "Platform/Facebook/FB.h"

#include <atomic>
#include <mutex>

#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Facebook {

namespace {

struct FacebookState {
    std::mutex mutex;
    FacebookScript script;
    FacebookSettings settings;
    bool initialized = false;
    FB::HideUnityDelegate onHide;
    std::atomic<bool> countingOnly{false};
    std::atomic<std::size_t> counted{0};
    Platform::Journal journal{"facebook"};
};

FacebookState& State() {
    // Built on first use and kept until process exit, so delayed completions can hold a plain
    // reference to it.
    static FacebookState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { FB::Reset(); });
    return state;
}

nlohmann::json ParametersJson(const FB::Parameters& parameters) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // The init-capture is there because C++17 lambdas cannot capture a structured binding by
        // name. Each variant alternative keeps its own JSON type.
        std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

// True tells the caller to return before building any JSON, so counting mode costs only an atomic
// add. Relaxed order is enough because the counter publishes no other data.
bool Counted(FacebookState& state) {
    if (!state.countingOnly.load(std::memory_order_relaxed)) return false;
    state.counted.fetch_add(1, std::memory_order_relaxed);
    return true;
}

}  // namespace

bool FB::IsInitialized() {
    FacebookState& state = State();
    std::lock_guard lock(state.mutex);
    return state.initialized || state.script.alreadyInitialized;
}

void FB::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
    FacebookState& state = State();
    FacebookScript script;
    {
        std::lock_guard lock(state.mutex);
        // Copied under the lock, so a SetScript made while this Init is pending changes neither
        // its delay nor its result.
        script = state.script;
        // Stored at the call, not at completion, so SimulateHide reaches the new delegate while
        // Init is still pending.
        state.onHide = std::move(onHideUnity);
    }
    state.journal.Record("Init");
    detail::DeliverAfterFrames(script.frames, script.thread,
                               [&state, succeeds = script.initSucceeds, done = std::move(onInitComplete)] {
                                   {
                                       std::lock_guard lock(state.mutex);
                                       // A failing script leaves the flag as it was, so an earlier
                                       // success still counts. The callback runs either way and
                                       // has to ask IsInitialized for the result.
                                       if (succeeds) state.initialized = true;
                                   }
                                   state.journal.Record("InitCompleted", {{"initialized", succeeds}});
                                   if (done) done();
                               });
}

void FB::ActivateApp() {
    State().journal.Record("ActivateApp");
}

void FB::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum, const Parameters& parameters) {
    FacebookState& state = State();
    if (Counted(state)) return;
    // An absent sum becomes JSON null, which keeps the key in the entry and tells "not given" from
    // 0.
    nlohmann::json sum = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr);
    state.journal.Record("LogAppEvent",
                         {{"logEvent", logEvent}, {"valueToSum", std::move(sum)}, {"parameters", ParametersJson(parameters)}});
}

void FB::LogPurchase(float purchaseAmount, std::optional<std::string> currency, const Parameters& parameters) {
    FacebookState& state = State();
    if (Counted(state)) return;
    nlohmann::json shownCurrency = currency ? nlohmann::json(*currency) : nlohmann::json(nullptr);
    state.journal.Record("LogPurchase", {{"purchaseAmount", purchaseAmount},
                                         {"currency", std::move(shownCurrency)},
                                         {"parameters", ParametersJson(parameters)}});
}

void FB::FetchDeferredAppLinkData(AppLinkDelegate callback) {
    FacebookState& state = State();
    FacebookScript script = Script();
    state.journal.Record("FetchDeferredAppLinkData");
    AppLinkResult result{script.deferredUrl, script.deferredTargetUrl};
    // The link has its own frame count and is delivered on the main thread whatever script.thread
    // says.
    detail::DeliverAfterFrames(script.deferredFrames, DeliveryThread::Main,
                               [&state, result = std::move(result), done = std::move(callback)] {
                                   state.journal.Record("DeferredAppLinkData",
                                                        {{"url", result.Url}, {"targetUrl", result.TargetUrl}});
                                   if (done) done(result);
                               });
}

void FB::SetScript(const FacebookScript& script) {
    FacebookState& state = State();
    std::lock_guard lock(state.mutex);
    state.script = script;
}

FacebookScript FB::Script() {
    FacebookState& state = State();
    std::lock_guard lock(state.mutex);
    return state.script;
}

void FB::SetSettings(FacebookSettings settings) {
    FacebookState& state = State();
    std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}

FacebookSettings FB::Settings() {
    FacebookState& state = State();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void FB::SimulateHide(bool isGameShown) {
    FacebookState& state = State();
    HideUnityDelegate hide;
    {
        std::lock_guard lock(state.mutex);
        // Copied out so the delegate runs unlocked; std::mutex is not recursive, and a delegate
        // calling Init would otherwise lock it twice.
        hide = state.onHide;
    }
    state.journal.Record("Hide", {{"isGameShown", isGameShown}});
    if (hide) hide(isGameShown);
}

void FB::SetCountingOnly(bool countingOnly) noexcept {
    State().countingOnly.store(countingOnly, std::memory_order_relaxed);
}

std::size_t FB::CountedCalls() noexcept {
    return State().counted.load(std::memory_order_relaxed);
}

Platform::Journal& FB::Journal() {
    return State().journal;
}

void FB::Reset() {
    FacebookState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.script = FacebookScript{};
        state.settings = FacebookSettings{};
        state.initialized = false;
        state.onHide = nullptr;
    }
    state.countingOnly.store(false, std::memory_order_relaxed);
    state.counted.store(0, std::memory_order_relaxed);
    state.journal.Clear();
}

}  // namespace Platform::Facebook
