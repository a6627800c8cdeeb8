/*
 * Answers calls to static Java methods from a table of scripted values and journals each call.
 * CallStatic handles two methods itself, the network monitor's Register and the referrer manager's
 * getReferrer; other calls are looked up by class and method name. Java proxies passed as
 * arguments are kept, so they can be listed later or called back from other threads. One mutex
 * guards the table, the proxies and the referrer script.
 */
#include "Platform/Android/JavaBridge.h"

#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Android {

namespace {

// A proxy given to Register is held in both proxies and monitorObservers. The shared_ptrs keep the
// callbacks alive until Reset, even if the caller drops its own.
struct BridgeState {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, JavaValue, std::less<>> scripts;
    std::vector<std::shared_ptr<AndroidJavaProxy>> proxies;
    std::vector<std::shared_ptr<AndroidJavaProxy>> monitorObservers;
    ReferrerScript referrer;
    Platform::Journal journal{"android"};
};

constexpr const char* kReferrerManager = "com.game.util.firebase.referrer.Manager";

// The app's own Java classes, as an installed build ships them (version code 1, installed and last
// updated 2023-11-14 22:13:20 UTC).
void InstallAppClasses(BridgeState& state) {
    // The exact C++ type matters, since a JavaValue remembers which alternative it holds: the
    // version code is stored as 32 bits and the install times as 64.
    state.scripts.insert_or_assign({"com.sorvex.analysis.appusage.AppVersion", "getAppVersionCode"}, std::int32_t{1});
    state.scripts.insert_or_assign({"com.sorvex.analysis.appusage.DeviceId", "getDeviceId"},
                                   std::string("5f1c0e7a9b2d4c6e8f0a1b2c3d4e5f60"));
    // Counted in milliseconds: divided by 1000 it is 1,700,000,000 Unix seconds, the moment given
    // above. It would not fit in 32 bits.
    state.scripts.insert_or_assign({"com.util.kit.AppPackageHelper", "getFirstInstallTime"},
                                   std::int64_t{1'700'000'000'000});
    state.scripts.insert_or_assign({"com.util.kit.AppPackageHelper", "getLastUpdateTime"},
                                   std::int64_t{1'700'000'000'000});
    // The install-referrer classes: no campaign held, the Meta lookup answers nothing.
    state.scripts.insert_or_assign({"com.game.util.firebase.referrer.CampaignClient", "getCampaign"}, JavaValue{});
    // An empty JavaValue is still an entry. The call returns it, whereas a method without an entry
    // makes CallStatic throw.
    state.scripts.insert_or_assign({"com.game.util.firebase.referrer.MetaInstallReferrer", "getInstallReferrer"},
                                   JavaValue{});
}

// Installs the app classes before the first caller sees the state. Like InstallAppClasses it takes
// no lock, so Reset can install them again while holding the mutex.
BridgeState& State() {
    static BridgeState state;
    static std::once_flag installOnce;
    std::call_once(installOnce, [] { InstallAppClasses(state); });
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { JavaBridge::Reset(); });
    return state;
}

// Turns an argument into something the journal can show. A proxy has no JSON form, so it appears
// as an object naming its Java interface; a null proxy and an empty value both appear as null.
nlohmann::json ArgJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, std::shared_ptr<AndroidJavaProxy>>) {
                return v ? nlohmann::json{{"proxy", v->JavaInterface()}} : nlohmann::json(nullptr);
            } else {
                return v;
            }
        },
        value);
}

}  // namespace

JavaValue JavaBridge::CallStatic(std::string_view className, std::string_view methodName,
                                 std::vector<JavaValue> args) {
    BridgeState& state = State();
    nlohmann::json shown = nlohmann::json::array();
    for (const JavaValue& arg : args) shown.push_back(ArgJson(arg));
    // Recorded before any lookup, so a call that ends in an exception is in the journal too.
    state.journal.Record("CallStatic", {{"class", className}, {"method", methodName}, {"args", std::move(shown)}});

    std::lock_guard lock(state.mutex);
    // Proxies are remembered whatever method they were passed to, even when the call then throws.
    // Null proxies are skipped, so later loops can use the stored ones without checking.
    for (const JavaValue& arg : args) {
        if (const auto* proxy = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&arg); proxy && *proxy) {
            state.proxies.push_back(*proxy);
        }
    }
    // This case and the referrer one return before the table is searched, so an answer set with
    // ScriptStatic for either method is never used.
    if (className == NetworkMonitor::ClassName && methodName == "Register") {
        for (const JavaValue& arg : args) {
            if (const auto* proxy = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&arg); proxy && *proxy) {
                state.monitorObservers.push_back(*proxy);
            }
        }
        return {};
    }
    if (className == kReferrerManager && methodName == "getReferrer") {
        for (const JavaValue& arg : args) {
            const auto* proxy = std::get_if<std::shared_ptr<AndroidJavaProxy>>(&arg);
            // When the script says not to answer, the call still returns normally and the callback
            // is simply never invoked.
            if (proxy == nullptr || !*proxy || !state.referrer.answers) continue;
            // The Java side answers later, from its own thread.
            detail::DeliverAfterFrames(state.referrer.frames, DeliveryThread::Worker,
                                       [callback = *proxy, script = state.referrer] {
                                           try {
                                               // An error wins over a referrer if both are set.
                                               // With neither, onSuccess receives an empty value.
                                               if (script.error) {
                                                   callback->Invoke("onError", {JavaValue(*script.error)});
                                               } else {
                                                   callback->Invoke("onSuccess", {script.referrer ? JavaValue(*script.referrer)
                                                                                                  : JavaValue{}});
                                               }
                                           } catch (...) {
                                               // Java would log the callback's exception and go on.
                                           }
                                       });
        }
        return {};
    }
    auto it = state.scripts.find(std::make_pair(std::string(className), std::string(methodName)));
    if (it == state.scripts.end()) {
        throw AndroidJavaException("java.lang.NoSuchMethodError: " + std::string(className) + "." +
                                   std::string(methodName));
    }
    return it->second;
}

// Only leaves a journal entry; no object is made or returned.
void JavaBridge::NewObject(std::string_view className) {
    State().journal.Record("NewObject", {{"class", className}});
}

void JavaBridge::ScriptReferrer(ReferrerScript script) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.referrer = std::move(script);
}

void JavaBridge::ScriptStatic(std::string className, std::string methodName, JavaValue answer) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.scripts.insert_or_assign(std::make_pair(std::move(className), std::move(methodName)), std::move(answer));
}

// Returns matching proxies in the order they were passed. One that was passed in two calls appears
// twice.
std::vector<std::shared_ptr<AndroidJavaProxy>> JavaBridge::Proxies(std::string_view javaInterface) {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    std::vector<std::shared_ptr<AndroidJavaProxy>> out;
    for (const auto& proxy : state.proxies) {
        if (proxy->JavaInterface() == javaInterface) out.push_back(proxy);
    }
    return out;
}

Platform::Journal& JavaBridge::Journal() {
    return State().journal;
}

// Goes back to the freshly installed state, not to an empty one: scripted answers are dropped and
// the app classes are put back.
void JavaBridge::Reset() {
    BridgeState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.scripts.clear();
        InstallAppClasses(state);
        state.proxies.clear();
        state.monitorObservers.clear();
        state.referrer = ReferrerScript{};
    }
    state.journal.Clear();
}

// Also drops answers added by ScriptStatic. From then on, calls that need the table throw
// NoSuchMethodError until something is scripted again or Reset runs; Register and getReferrer go
// on working.
void JavaBridge::RemoveAppClasses() {
    BridgeState& state = State();
    std::lock_guard lock(state.mutex);
    state.scripts.clear();
}

// Calls the observers from a separate thread but returns only when all have run. An observer must
// not wait for work on the calling thread, which is blocked in join until then.
void NetworkMonitor::ReportChange(std::string description) {
    BridgeState& state = State();
    std::vector<std::shared_ptr<AndroidJavaProxy>> observers;
    {
        std::lock_guard lock(state.mutex);
        // Works on a copy so the mutex is free during the callbacks; an observer that calls
        // CallStatic would otherwise deadlock.
        observers = state.monitorObservers;
    }
    // Capturing by reference works only because join below keeps these locals alive until the
    // thread ends.
    std::thread monitor([&] {
        state.journal.Record("OnNetworkChanged", {{"description", description}, {"observers", observers.size()}});
        for (const auto& observer : observers) {
            try {
                observer->Invoke("OnNetworkChanged", {JavaValue(description)});
            } catch (const std::exception& error) {
                // Java would log the observer's exception and go on with the next one.
                state.journal.Record("ObserverFailed", {{"what", error.what()}});
            }
        }
    });
    monitor.join();
}

}  // namespace Platform::Android
