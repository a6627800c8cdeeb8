#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MorrowMediation::Config {

// A typed key-value store; every get gives the default when the key is absent.
class IKeyValueBackend {
public:
    virtual ~IKeyValueBackend() = default;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetLong(std::string_view key, std::int64_t value) = 0;
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) = 0;
};

}  // namespace MorrowMediation::Config
