#pragma once

#include <string>
#include <utility>

namespace Sorvex::Analysis {

// One key/value pair attached to crash reports.
struct CrashKey {
    std::string Key;
    std::string Value;

    CrashKey(std::string key, std::string value) : Key(std::move(key)), Value(std::move(value)) {}
    std::pair<std::string, std::string> Deconstruct() const { return {Key, Value}; }
};

}  // namespace Sorvex::Analysis
