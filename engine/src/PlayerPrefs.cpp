/*
 * Static front for the preferences store of the running engine. Reads and writes go to the values
 * in memory; Save is what writes them to the file.
 */
#include "Engine/PlayerPrefs.h"

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "EngineState.h"

namespace Engine {

namespace {
// Looked up anew on every call, so no reference to the store of an earlier engine is kept.
detail::PlayerPrefsStore& Store() {
    return *GameEngine::Get().Internals().prefs;
}
}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store().Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().Set(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    // The store's Value holds a std::string, and a string_view does not convert to one implicitly.
    Store().Set(key, std::string(value));
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void PlayerPrefs::Save() {
    const std::string error = Store().Save();
    // The store reports failure as text instead of throwing, so a failed save is logged and the
    // caller carries on.
    if (!error.empty()) Debug::LogError("PlayerPrefs save failed: " + error);
}

}  // namespace Engine
