#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Typed key/value preferences of the current engine. A key holds one type at a time: setting another
// type replaces it, and reading it as a different type gives the default. Kept as one JSON file in
// the persistent data folder, written atomically by Save() and at quit, read when the engine starts.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "playerprefs.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file now; a failure is logged as an error and the values stay in memory.
    static void Save();
};

}  // namespace Engine
