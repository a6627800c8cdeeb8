#pragma once

#include <stdexcept>
#include <string>

namespace Foundation::Archive {

// An operation or a piece of data this format does not handle (unknown type id, oversized input).
class NotSupportedException : public std::runtime_error {
public:
    NotSupportedException() : std::runtime_error("Specified method is not supported.") {}
    explicit NotSupportedException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Foundation::Archive
