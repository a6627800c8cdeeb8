#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "Engine/JsonUtility.h"
#include "Sorvex/RemoteConfig/Setting/ValueType.h"

namespace Sorvex::RemoteConfig::Setting {

// One local default of the remote configuration: a key and a typed value.
struct ConfigValue {
    using Variant = std::variant<std::string, std::int64_t, double, bool>;

    std::string Key;
    std::string LocalValueString;
    std::int64_t LocalValueLong = 0;
    double LocalValueDouble = 0;
    bool LocalValueBool = false;
    Setting::ValueType ValueType = Setting::ValueType::String;

    // The field that ValueType selects; std::out_of_range for a ValueType outside the four.
    Variant Value() const;

    // The value as the local table and the logs show it: the text itself, the integer in decimal, the
    // double's shortest round-trip text, "True" / "False".
    std::string ValueText() const;

    // "{Key} = {value}".
    std::string ToString() const;

    static ConfigValue OfString(std::string key, std::string value) {
        ConfigValue entry;
        entry.Key = std::move(key);
        entry.LocalValueString = std::move(value);
        entry.ValueType = Setting::ValueType::String;
        return entry;
    }
    static ConfigValue OfLong(std::string key, std::int64_t value) {
        ConfigValue entry;
        entry.Key = std::move(key);
        entry.LocalValueLong = value;
        entry.ValueType = Setting::ValueType::Long;
        return entry;
    }
    static ConfigValue OfDouble(std::string key, double value) {
        ConfigValue entry;
        entry.Key = std::move(key);
        entry.LocalValueDouble = value;
        entry.ValueType = Setting::ValueType::Double;
        return entry;
    }
    static ConfigValue OfBool(std::string key, bool value) {
        ConfigValue entry;
        entry.Key = std::move(key);
        entry.LocalValueBool = value;
        entry.ValueType = Setting::ValueType::Bool;
        return entry;
    }
};

SORVEX_SERIALIZABLE(ConfigValue, Key, LocalValueString, LocalValueLong, LocalValueDouble, LocalValueBool,
                    ValueType)

}  // namespace Sorvex::RemoteConfig::Setting
