#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MorrowMediation::Core {

// Typed values over the engine's player preferences: 64-bit values as decimal text, bool as 1 or 0.
class LocalPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetLong(std::string_view key, std::int64_t value);
    // The stored text read back; the default when absent or not a number.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static void SetBool(std::string_view key, bool value);
    // True exactly when the stored integer is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
};

}  // namespace MorrowMediation::Core
