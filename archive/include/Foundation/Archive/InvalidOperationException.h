#pragma once

#include <stdexcept>
#include <string>

namespace Foundation::Archive {

// A creator was asked for an archive type it cannot build.
class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Foundation::Archive
