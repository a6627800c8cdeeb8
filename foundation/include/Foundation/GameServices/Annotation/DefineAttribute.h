#pragma once

#include <string>
#include <utility>

namespace Foundation::GameServices::Annotation {

// Settings-generator note: a define symbol.
struct DefineAttribute {
    explicit DefineAttribute(std::string value) : Value(std::move(value)) {}
    std::string Value;
};

}  // namespace Foundation::GameServices::Annotation
