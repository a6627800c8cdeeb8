#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Firebase/ValueSource.h"

namespace Platform::Firebase {

// One remote-config value: its bytes (UTF-8 text) and where it came from.
struct ConfigValue {
    ValueSource Source = ValueSource::StaticValue;
    std::vector<std::uint8_t> Data;

    std::string StringValue() const { return std::string(Data.begin(), Data.end()); }

    static ConfigValue FromText(ValueSource source, const std::string& text) {
        return {source, std::vector<std::uint8_t>(text.begin(), text.end())};
    }
    friend bool operator==(const ConfigValue&, const ConfigValue&) = default;
};

}  // namespace Platform::Firebase
