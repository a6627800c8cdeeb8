#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "Platform/Common/Journal.h"
#include "Platform/Firebase/ConfigInfo.h"
#include "Platform/Firebase/ConfigValue.h"
#include "Platform/Firebase/RemoteConfigScript.h"
#include "Tasks/Task.h"

namespace Platform::Firebase {

// Stand-in of Firebase Remote Config. Values live in three layers: the app's defaults, the values of
// the last successful fetch (not yet visible), and the activated ones. The "server" values come from a
// JSON object (a resource file in the demo, code in tests); how each fetch ends comes from the script.
// Tasks complete on the main thread the scripted number of frames after the call. Any thread may call.
class RemoteConfig {
public:
    using DefaultValue = std::variant<std::string, std::int64_t, double, bool>;

    static RemoteConfig& DefaultInstance();

    // The defaults replace the earlier ones when the task completes. Numbers become their shortest
    // decimal text, bools "true"/"false".
    Tasks::Task<> SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);

    // Fetches the server values into the fetched layer (visible after ActivateAsync). A successful
    // fetch younger than the cache expiration is served from the cache: nothing new is fetched.
    Tasks::Task<> FetchAsync(std::chrono::nanoseconds cacheExpiration);
    template <class Rep, class Period>
    Tasks::Task<> FetchAsync(std::chrono::duration<Rep, Period> cacheExpiration) {
        return FetchAsync(std::chrono::duration_cast<std::chrono::nanoseconds>(cacheExpiration));
    }

    ConfigInfo Info() const;

    // Makes the fetched values the active ones: true when there were fetched values to activate.
    Tasks::Task<bool> ActivateAsync();

    // Every key of the active values and the defaults, with its value (active values first).
    std::map<std::string, ConfigValue> AllValues() const;
    // The active value, else the default, else an empty StaticValue.
    ConfigValue GetValue(std::string_view key) const;

    // --- the stand-in's controls ---

    // A JSON object: each member becomes a server value. Strings are taken as they are, other JSON
    // (numbers, bools, objects, arrays) as their JSON text, null as empty. std::invalid_argument when
    // the document is not an object.
    void SetServerValues(const nlohmann::json& document);
    // Reads the server values from a JSON file; false (with a console error) when it cannot.
    bool LoadServerValues(const std::filesystem::path& file);
    std::map<std::string, std::string> ServerValues() const;

    void SetScript(RemoteConfigScript script);
    RemoteConfigScript Script() const;
    // Appends one fetch answer to the script.
    void ScriptFetch(FetchScript fetch);

    // Calls received ("SetDefaultsAsync", "FetchAsync", "Info", "ActivateAsync", "AllValues",
    // "GetValue") with their arguments, and the completions ("SetDefaultsCompleted", "FetchCompleted",
    // "ActivateCompleted").
    Platform::Journal& Journal() noexcept;

    // Forgets every value, the fetch state, the script and the journal. The engine runs it when it ends.
    void Reset();

    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;
    ~RemoteConfig();

private:
    RemoteConfig();
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace Platform::Firebase
