#pragma once

#include <stdexcept>
#include <string>

namespace Foundation::Archive {

// Stored data is not of the form the caller asked for (a preference read with another type).
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Foundation::Archive
