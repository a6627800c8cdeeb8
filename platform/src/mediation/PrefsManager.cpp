/*
 * Keeps typed key/value preferences in one JSON file, with a copy in memory after the first
 * access. The public put and get methods are thin wrappers that hand a Java type name to the
 * templates Put and Get, which store it beside the value and check it on reading. A put changes
 * the copy under the mutex, then journals the call and writes the whole file from a text dumped
 * under that lock. A get falls back to the caller's default. Reset drops the copy and the journal
 * but not the file, so stored values come back on the next access.
 */
#include "Platform/Mediation/PrefsManager.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "Engine/Application.h"
#include "Support/File.h"
#include "common/Frame.h"

namespace Platform::Mediation {

namespace {

// Each value is kept with its Java type: {"key": {"type": "int", "value": 3}}.
struct PrefsState {
    std::mutex mutex;
    // Empty until the first access and again after Reset. Once set it is always a JSON object, so
    // Put and Get can index and search it without checking.
    std::optional<nlohmann::json> values;
    Platform::Journal journal{"kestrel-prefs"};
};

PrefsState& State() {
    static PrefsState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { PrefsManager::Reset(); });
    return state;
}

std::filesystem::path FilePath() {
    return Engine::Application::persistentDataPath() / PrefsManager::FileName;
}

// Under the state's lock. A damaged file reads as empty; the next put replaces it.
nlohmann::json& Loaded(PrefsState& state) {
    if (!state.values) {
        nlohmann::json loaded = nlohmann::json::object();
        std::error_code error;
        // With an error code, exists() answers false instead of throwing, so a path that cannot be
        // checked counts as a missing file.
        if (std::filesystem::exists(FilePath(), error)) {
            // With exceptions off, a parse failure gives a discarded value. That is not an object,
            // so the check below turns it, like valid JSON such as [1], into an empty object.
            loaded = nlohmann::json::parse(Support::File::ReadAll(FilePath()), nullptr, false);
            if (!loaded.is_object()) loaded = nlohmann::json::object();
        }
        state.values = std::move(loaded);
    }
    return *state.values;
}

template <class T>
void Put(const char* call, const char* type, std::string_view key, const T& value) {
    PrefsState& state = State();
    std::string text;
    {
        std::lock_guard lock(state.mutex);
        nlohmann::json& values = Loaded(state);
        // Replaces the whole entry, type included: after putInt("a", 3) and putString("a", "x"),
        // getInt("a", 7) answers 7.
        values[std::string(key)] = {{"type", type}, {"value", value}};
        text = values.dump();
    }
    state.journal.Record(call, {{"key", std::string(key)}, {"value", value}});
    Support::File::WriteAtomic(FilePath(), text);
}

template <class T>
T Get(const char* call, const char* type, std::string_view key, const T& defaultValue) {
    PrefsState& state = State();
    std::optional<T> found;
    {
        std::lock_guard lock(state.mutex);
        const nlohmann::json& values = Loaded(state);
        const auto it = values.find(std::string(key));
        // The stored type must match exactly, so getLong does not read a value written by putInt
        // although the number would fit.
        if (it != values.end() && it->is_object() && it->value("type", "") == type && it->contains("value")) {
            // The type name may be right while the value is not, as in {"type": "int", "value":
            // "x"}; get() then throws and the default is used.
            try {
                found = it->at("value").get<T>();
            } catch (const nlohmann::json::exception&) {
                found.reset();
            }
        }
    }
    // Records the default that was asked for, not the value found.
    state.journal.Record(call, {{"key", std::string(key)}, {"default", defaultValue}});
    return found ? *found : defaultValue;
}

}  // namespace

void PrefsManager::LoadClass() {
    State().journal.Record("LoadClass", {{"name", ClassName}});
}

void PrefsManager::putString(std::string_view key, std::string_view value) {
    Put("putString", "String", key, std::string(value));
}
std::string PrefsManager::getString(std::string_view key, std::string_view defaultValue) {
    return Get("getString", "String", key, std::string(defaultValue));
}
void PrefsManager::putInt(std::string_view key, std::int32_t value) {
    Put("putInt", "int", key, value);
}
std::int32_t PrefsManager::getInt(std::string_view key, std::int32_t defaultValue) {
    return Get("getInt", "int", key, defaultValue);
}
void PrefsManager::putFloat(std::string_view key, float value) {
    Put("putFloat", "float", key, value);
}
float PrefsManager::getFloat(std::string_view key, float defaultValue) {
    return Get("getFloat", "float", key, defaultValue);
}
void PrefsManager::putLong(std::string_view key, std::int64_t value) {
    Put("putLong", "long", key, value);
}
std::int64_t PrefsManager::getLong(std::string_view key, std::int64_t defaultValue) {
    return Get("getLong", "long", key, defaultValue);
}
void PrefsManager::putBoolean(std::string_view key, bool value) {
    Put("putBoolean", "boolean", key, value);
}
bool PrefsManager::getBoolean(std::string_view key, bool defaultValue) {
    return Get("getBoolean", "boolean", key, defaultValue);
}

Platform::Journal& PrefsManager::Journal() {
    return State().journal;
}

void PrefsManager::Reset() {
    PrefsState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.values.reset();
    }
    state.journal.Clear();
}

}  // namespace Platform::Mediation
