#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Common/DeliveryThread.h"
#include "Platform/Common/Journal.h"
#include "Platform/Mediation/NativeAppInfo.h"
#include "Platform/Mediation/NetworkScript.h"
#include "Platform/Mediation/NetworkStart.h"

namespace Platform::Mediation {

// Stand-in of the ad-mediation engine's native side behind its client factory: the application
// information, the grouped key/value store (kept in "mediation_native_prefs.json" in the persistent
// folder), the plug-in manager's start, the SDK initialiser of the ad networks (scripted per network)
// and the debug command channel. Every call goes to the journal "mediation-native" (and in the demo
// to outbox/mediation-native.jsonl). Any thread.
class NativeMediation {
public:
    // Application information.
    static NativeAppInfo AppInfo();
    static void SetAppInfo(NativeAppInfo info);

    // The grouped key/value store. The plug-in manager's start reports through the callback after the
    // scripted frames (success true), or never when the script says so.
    static void StoreInitialize(bool testMode, bool debugMode, std::function<void(bool)> callback);
    static void StoreSet(std::string_view group, std::string_view key, std::string_view value);
    static std::optional<std::string> StoreGet(std::string_view group, std::string_view key);
    struct PluginScript {
        bool reports = true;
        int frames = 1;
        DeliveryThread thread = DeliveryThread::Main;
    };
    static void SetPluginScript(PluginScript script);

    // Starts a network's SDK as its script says (default: success after one frame, on the main thread).
    // A script of Throw raises std::runtime_error from this call.
    static void InitializeNetwork(const NetworkStart& start, std::function<void(bool)> callback);
    static void SetNetworkScript(std::int32_t platformId, NetworkScript script);
    // How many starts of the network were received.
    static int StartsOf(std::int32_t platformId);

    // The command channel: the engine's receiver answers the texts the native side sends.
    using CommandReceiver = std::function<std::optional<std::string>(const std::string&)>;
    static void SetCommandReceiver(CommandReceiver receiver);
    // Plays the native side sending a command; the reply, or nothing (no receiver, no reply, or the
    // receiver's error, journalled as "JavaException" with its message).
    static std::optional<std::string> SendMessage2Engine(const std::string& command);
    // The same from the Java side's own thread.
    static std::future<std::optional<std::string>> SendFromJavaThread(std::string command);

    static Platform::Journal& Journal();
    // Default scripts and facts, empty journal, the store forgotten (its file stays). The engine runs
    // it when it ends.
    static void Reset();
};

}  // namespace Platform::Mediation
