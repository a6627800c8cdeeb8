/*
 * Plays the native side of mediation inside the process: application info, a persistent key-value
 * store, network start-up and messages to the engine. Tests or hosts set scripts and a receiver
 * first; later calls copy what they need under the mutex, release it, and then journal, schedule
 * callbacks or call the receiver. Callbacks for initialization go through DeliverAfterFrames with
 * the frames and thread named by the script. All calls share one state object, which Reset empties
 * but does not destroy.
 */
#include "Platform/Mediation/NativeMediation.h"

#include <exception>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Application.h"
#include "Engine/Clock.h"
#include "Engine/GameEngine.h"
#include "Engine/SystemInfo.h"
#include "Support/File.h"
#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Mediation {

namespace {

constexpr const char* StoreFileName = "mediation_native_prefs.json";

struct NativeState {
    std::mutex mutex;
    NativeAppInfo appInfo;
    NativeMediation::PluginScript pluginScript;
    std::map<std::int32_t, NetworkScript> networkScripts;
    // Counts every InitializeNetwork call per platform, whatever its outcome.
    std::map<std::int32_t, int> starts;
    // group -> key -> value; loaded from the file at first use.
    std::optional<nlohmann::json> store;
    NativeMediation::CommandReceiver receiver;
    Platform::Journal journal{"mediation-native"};
};

NativeState& State() {
    // The object lives until the process ends, so the delayed callbacks below may hold a reference
    // to it across a Reset.
    static NativeState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { NativeMediation::Reset(); });
    return state;
}

std::filesystem::path StorePath() {
    return Engine::Application::persistentDataPath() / StoreFileName;
}

// Under the state's lock.
nlohmann::json& LoadedStore(NativeState& state) {
    if (!state.store) {
        nlohmann::json loaded = nlohmann::json::object();
        const auto path = StorePath();
        std::error_code error;
        if (std::filesystem::exists(path, error)) {
            try {
                loaded = nlohmann::json::parse(Support::File::ReadAll(path));
                if (!loaded.is_object()) loaded = nlohmann::json::object();
            } catch (const std::exception&) {
                // A damaged store reads as empty; the next write replaces it.
                loaded = nlohmann::json::object();
            }
        }
        state.store = std::move(loaded);
    }
    return *state.store;
}

std::int64_t EngineStartMillis() {
    // Zero stands for an unknown time; AppInfo then leaves its install and update times at 0.
    if (!Engine::GameEngine::Exists()) return 0;
    return Engine::GameEngine::Get().Options().startUtcTicks / Engine::Clock::TicksPerMillisecond;
}

}  // namespace

NativeAppInfo NativeMediation::AppInfo() {
    NativeState& state = State();
    NativeAppInfo info;
    {
        std::lock_guard lock(state.mutex);
        // Works on a copy, so the values filled in below are worked out anew on each call and
        // never stored as if SetAppInfo had given them.
        info = state.appInfo;
    }
    if (Engine::GameEngine::Exists()) {
        if (info.model.empty()) info.model = Engine::SystemInfo::deviceModel();
        if (info.userId.empty()) info.userId = Engine::SystemInfo::deviceUniqueIdentifier();
    }
    if (info.firstInstallTime == 0) info.firstInstallTime = EngineStartMillis();
    if (info.lastUpdateTime == 0) info.lastUpdateTime = EngineStartMillis();
    state.journal.Record("GetAppInfo");
    return info;
}

void NativeMediation::SetAppInfo(NativeAppInfo info) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    state.appInfo = std::move(info);
}

void NativeMediation::StoreInitialize(bool testMode, bool debugMode, std::function<void(bool)> callback) {
    NativeState& state = State();
    PluginScript script;
    {
        std::lock_guard lock(state.mutex);
        script = state.pluginScript;
    }
    state.journal.Record("StoreInitialize", {{"testMode", testMode}, {"debugMode", debugMode}});
    // Without a report or a callback nothing is scheduled, so the journal gets no StoreInitialized
    // entry either.
    if (!script.reports || !callback) return;
    detail::DeliverAfterFrames(script.frames, script.thread, [&state, callback = std::move(callback)] {
        state.journal.Record("StoreInitialized");
        callback(true);
    });
}

void NativeMediation::StoreSet(std::string_view group, std::string_view key, std::string_view value) {
    NativeState& state = State();
    std::string text;
    {
        std::lock_guard lock(state.mutex);
        nlohmann::json& store = LoadedStore(state);
        // Missing levels are created on the way: setting k to 1 in group g of an empty store gives
        // {"g":{"k":"1"}}. An existing value is replaced.
        store[std::string(group)][std::string(key)] = std::string(value);
        // The text is made under the lock, so it is a consistent snapshot; the slower file write
        // happens after the lock ends.
        text = store.dump();
    }
    state.journal.Record("StoreSet", {{"group", std::string(group)}, {"key", std::string(key)}, {"value", std::string(value)}});
    // Written whole and atomically, so a kill leaves the old store or the new one.
    Support::File::WriteAtomic(StorePath(), text);
}

std::optional<std::string> NativeMediation::StoreGet(std::string_view group, std::string_view key) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    const nlohmann::json& store = LoadedStore(state);
    const auto g = store.find(std::string(group));
    // A group that is not an object, or a value that is not a string, can come from the file and
    // reads as absent. A stored empty string is still returned as a value, not as nullopt.
    if (g == store.end() || !g->is_object()) return std::nullopt;
    const auto k = g->find(std::string(key));
    if (k == g->end() || !k->is_string()) return std::nullopt;
    return k->get<std::string>();
}

void NativeMediation::SetPluginScript(PluginScript script) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    state.pluginScript = script;
}

void NativeMediation::InitializeNetwork(const NetworkStart& start, std::function<void(bool)> callback) {
    NativeState& state = State();
    NetworkScript script;
    {
        std::lock_guard lock(state.mutex);
        const auto it = state.networkScripts.find(start.platformId);
        // A platform with no script of its own keeps the default NetworkScript.
        if (it != state.networkScripts.end()) script = it->second;
        // Counted before the outcome is looked at, so starts that throw or never report show up in
        // StartsOf as well.
        ++state.starts[start.platformId];
    }
    state.journal.Record("InitializeNetwork", {{"platformId", start.platformId},
                                               {"appKey", start.appKey},
                                               {"androidVersionName", start.androidVersionName},
                                               {"iosVersionName", start.iosVersionName},
                                               {"extraArguments", start.extraArguments}});
    switch (script.outcome) {
        case StartOutcome::Throw:
            // Thrown before anything is scheduled, so the callback is not called for this outcome.
            throw std::runtime_error("network " + std::to_string(start.platformId) + " failed to start its SDK");
        case StartOutcome::Never:
            return;
        case StartOutcome::Success:
        case StartOutcome::Failure:
        case StartOutcome::ReportsThenThrows:
            break;
    }
    // ReportsThenThrows counts as success here: its report says true although the call itself ends
    // in an exception.
    const bool success = script.outcome != StartOutcome::Failure;
    // Copied because start is the caller's reference and may be gone when the report is delivered.
    const std::int32_t id = start.platformId;
    detail::DeliverAfterFrames(script.frames, script.thread, [&state, id, success, callback = std::move(callback)] {
        state.journal.Record("NetworkStarted", {{"platformId", id}, {"success", success}});
        // The NetworkStarted entry is written even when there is no callback, unlike in
        // StoreInitialize.
        if (callback) callback(success);
    });
    if (script.outcome == StartOutcome::ReportsThenThrows) {
        throw std::runtime_error("network " + std::to_string(start.platformId) + " threw after starting its SDK");
    }
}

void NativeMediation::SetNetworkScript(std::int32_t platformId, NetworkScript script) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    state.networkScripts[platformId] = script;
}

int NativeMediation::StartsOf(std::int32_t platformId) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    // Uses find rather than operator[], so asking about a platform does not add an entry for it.
    const auto it = state.starts.find(platformId);
    return it == state.starts.end() ? 0 : it->second;
}

void NativeMediation::SetCommandReceiver(CommandReceiver receiver) {
    NativeState& state = State();
    std::lock_guard lock(state.mutex);
    state.receiver = std::move(receiver);
}

// Returns nullopt in three cases that only the journal tells apart: no receiver leaves just the
// SendMessage2Engine entry, an exception adds JavaException, and a receiver without an answer adds
// EngineReply with no reply field.
std::optional<std::string> NativeMediation::SendMessage2Engine(const std::string& command) {
    NativeState& state = State();
    CommandReceiver receiver;
    {
        std::lock_guard lock(state.mutex);
        // The receiver runs from a copy, outside the lock, because it may call back into this
        // class; a std::mutex locked again by the same thread would hang.
        receiver = state.receiver;
    }
    state.journal.Record("SendMessage2Engine", {{"command", command}});
    if (!receiver) return std::nullopt;
    std::optional<std::string> reply;
    try {
        reply = receiver(command);
    } catch (const std::exception& error) {
        // The Java side sees the engine's error as its own exception, message intact.
        state.journal.Record("JavaException", {{"command", command}, {"message", error.what()}});
        return std::nullopt;
    } catch (...) {
        state.journal.Record("JavaException", {{"command", command}, {"message", "Unknown exception"}});
        return std::nullopt;
    }
    if (reply) {
        state.journal.Record("EngineReply", {{"command", command}, {"reply", *reply}});
    } else {
        state.journal.Record("EngineReply", {{"command", command}});
    }
    return reply;
}

std::future<std::optional<std::string>> NativeMediation::SendFromJavaThread(std::string command) {
    // The async policy forces a separate thread instead of running the command when the result is
    // asked for. The future's destructor waits for that thread, so a caller that discards the
    // future blocks until the receiver is done.
    return std::async(std::launch::async, [command = std::move(command)] { return SendMessage2Engine(command); });
}

Platform::Journal& NativeMediation::Journal() {
    return State().journal;
}

void NativeMediation::Reset() {
    NativeState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.appInfo = NativeAppInfo{};
        state.pluginScript = PluginScript{};
        state.networkScripts.clear();
        state.starts.clear();
        // Only the cached copy is dropped. The file stays on disk, and the next StoreGet or
        // StoreSet loads it again.
        state.store.reset();
        state.receiver = nullptr;
    }
    state.journal.Clear();
}

}  // namespace Platform::Mediation
