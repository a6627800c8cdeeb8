#pragma once

#include <stdexcept>
#include <string>

namespace Foundation::Archive {

// No creator is registered for the requested archive interface.
class KeyNotFoundException : public std::out_of_range {
public:
    explicit KeyNotFoundException(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace Foundation::Archive
