#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MorrowMediation/Config/IKeyValueBackend.h"

namespace MorrowMediation::Config {

// The key store's typed operations, forwarded to the backend chosen at first use: the Java
// preference manager on Android, the engine's player preferences elsewhere. Main thread.
class KeyStoreBackend {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetLong(std::string_view key, std::int64_t value);
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue);

    static IKeyValueBackend& Backend();
    static void ResetForTests();
};

}  // namespace MorrowMediation::Config
