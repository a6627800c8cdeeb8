#pragma once

#include "MorrowMediation/Config/IKeyValueBackend.h"

namespace MorrowMediation::Config {

// The key store on Android: the static methods of the plug-ins' Java class
// "com.kestrel.ads.plugins.PrefsManager", so the Java side sees the same values. The class is loaded
// once, at the bridge's first call.
class AndroidPrefsBridge final : public IKeyValueBackend {
public:
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetLong(std::string_view key, std::int64_t value) override;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) override;
    void SetBool(std::string_view key, bool value) override;
    bool GetBool(std::string_view key, bool defaultValue) override;

private:
    void EnsureLoaded();
    bool loaded_ = false;
};

}  // namespace MorrowMediation::Config
