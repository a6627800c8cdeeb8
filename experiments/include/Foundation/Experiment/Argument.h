#pragma once

#include <cstddef>
#include <string>

#include "Engine/JsonUtility.h"

namespace Foundation::Experiment {

// One remote-configuration key of a variant and the value it expects.
class Argument {
public:
    std::string key;
    std::string value;

    Argument() = default;
    Argument(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}

    const std::string& K() const noexcept { return key; }
    const std::string& V() const noexcept { return value; }

    bool operator==(const Argument& other) const { return key == other.key && value == other.value; }
    // Key hash * 397, exclusive-or value hash.
    std::size_t GetHashCode() const {
        const std::hash<std::string> hash;
        return (hash(key) * 397) ^ hash(value);
    }
    std::string ToString() const { return "key: " + key + ", value: " + value; }
};

SORVEX_SERIALIZABLE(Argument, key, value)

}  // namespace Foundation::Experiment
