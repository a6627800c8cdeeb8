#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Common/Journal.h"

namespace Platform::Mediation {

// Stand-in of the Java class "com.kestrel.ads.plugins.PrefsManager": static typed puts and gets over
// one preferences file of the plug-ins, kept in "kestrel_prefs_manager.json" in the persistent folder
// (written whole and atomically). A get of an absent key, or of a key stored with another type (the
// Java side's class-cast case), gives the default. Journal and outbox "kestrel-prefs". Any thread.
class PrefsManager {
public:
    static constexpr const char* ClassName = "com.kestrel.ads.plugins.PrefsManager";
    static constexpr const char* FileName = "kestrel_prefs_manager.json";

    // The bridge loads the class once before its first call.
    static void LoadClass();

    static void putString(std::string_view key, std::string_view value);
    static std::string getString(std::string_view key, std::string_view defaultValue);
    static void putInt(std::string_view key, std::int32_t value);
    static std::int32_t getInt(std::string_view key, std::int32_t defaultValue);
    static void putFloat(std::string_view key, float value);
    static float getFloat(std::string_view key, float defaultValue);
    static void putLong(std::string_view key, std::int64_t value);
    static std::int64_t getLong(std::string_view key, std::int64_t defaultValue);
    static void putBoolean(std::string_view key, bool value);
    static bool getBoolean(std::string_view key, bool defaultValue);

    static Platform::Journal& Journal();
    // Forgets the loaded file (it stays on disk) and clears the journal. The engine runs it when it ends.
    static void Reset();
};

}  // namespace Platform::Mediation
