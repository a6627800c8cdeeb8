/*
 * Fills a simulated remote configuration server from a resource file, fetches through the
 * registered service and prints a handful of values with their source. The server has to be filled
 * before the fetch, so the chapter calls the preparation itself even if it has already run. The
 * reading is a coroutine that the chapter starts and then drives by stepping frames until it
 * completes.
 */
#include "remote_config_chapter.h"

#include "demo_frames.h"

#include <array>
#include <optional>
#include <string>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/Time.h"
#include "Platform/Firebase/RemoteConfig.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Support/DotNet.h"
#include "Tasks/Task.h"

using Sorvex::RemoteConfig::FetchResult;
using Sorvex::RemoteConfig::IRemoteConfig;
using Sorvex::RemoteConfig::RemoteSource;

namespace {

constexpr const char* ServerFile = "firebase_remote_config.json";

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// Waits for the fetch result, then prints every key whether the fetch succeeded or not. It keeps a
// reference to the service across the co_await, so the service must outlive the returned task.
Tasks::Task<> ReadValues(IRemoteConfig& remote) {
    const FetchResult result = co_await remote.GetFetchResultAsync(RemoteSource::Firebase);
    Say(std::string("remote configuration fetched: ") +
        (result == FetchResult::Success ? "Success" : "Failure") + " (frame " +
        std::to_string(Engine::Time::frameCount()) + ")");

    constexpr std::array keys = {"demo_welcome_text",  "demo_reward_multiplier", "demo_daily_bonus_coins",
                                 "demo_event_enabled", "demo_shop_layout",       "demo_not_on_server"};
    for (const char* key : keys) {
        const auto value = remote.GetValue(key, RemoteSource::Firebase);
        std::string line = std::string(key) + " = \"" + value.StringValue() + "\" from " +
                           Sorvex::RemoteConfig::ToString(value.Source());
        // The numeric form is added only when the text parses as a number. A value of "2.5" gets
        // the extra part, while a plain word is printed as text alone.
        if (const std::optional<double> number = Support::DotNet::ParseDouble(value.StringValue())) {
            line += ", as a number " + Support::DotNet::FormatDouble(*number);
        }
        Say(line);
    }
}

}  // namespace

// Can be called repeatedly: once the server holds values, later calls return at once and the file
// is not read again. An empty resources path gives a warning and leaves the server empty. If
// loading the file fails, nothing is printed here.
void PrepareRemoteConfigServer() {
    auto& firebase = Platform::Firebase::RemoteConfig::DefaultInstance();
    if (!firebase.ServerValues().empty()) return;
    const auto folder = Engine::GameEngine::Get().Options().resourcesPath;
    if (folder.empty()) {
        Engine::Debug::LogWarning("[demo] no resources folder: the remote configuration server is empty");
        return;
    }
    if (firebase.LoadServerValues(folder / ServerFile)) {
        Say("remote configuration server holds " + std::to_string(firebase.ServerValues().size()) +
            " values");
    }
}

void RunRemoteConfigChapter() {
    PrepareRemoteConfigServer();
    IRemoteConfig* remote = Sorvex::Core::S::Resolve<IRemoteConfig>();
    // Without a registered service there is nothing to read, so this is reported as an error and
    // the rest of the session goes on.
    if (remote == nullptr) {
        Engine::Debug::LogError("[demo] the remote configuration package is not registered");
        return;
    }
    auto session = ReadValues(*remote);
    // Frames are stepped on this thread while the coroutine waits. The condition captures the
    // local task by reference, which is fine because it is used only during this call.
    if (!StepFramesUntil([&] { return session.IsCompleted(); })) {
        Engine::Debug::LogError("[demo] the remote configuration fetch did not end");
        return;
    }
    // Reached only after completion, so the result is never asked of a task that is still running.
    session.Result();
}
