#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform::Firebase {

// One typed parameter of a Firebase Analytics event: an integer, a floating-point number or a text.
struct Parameter {
    using Value = std::variant<std::int64_t, double, std::string>;

    std::string Name;
    Value Data;

    Parameter(std::string name, std::int64_t value) : Name(std::move(name)), Data(value) {}
    Parameter(std::string name, double value) : Name(std::move(name)), Data(value) {}
    Parameter(std::string name, std::string value) : Name(std::move(name)), Data(std::move(value)) {}
};

}  // namespace Platform::Firebase
