#pragma once

#include <string>
#include <utility>

namespace Sorvex::Analysis {

// A user property as the services and listeners get it.
struct PropertyInfo {
    std::string Key;
    std::string Value;

    PropertyInfo(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    std::pair<std::string, std::string> Deconstruct() const { return {Key, Value}; }
};

}  // namespace Sorvex::Analysis
