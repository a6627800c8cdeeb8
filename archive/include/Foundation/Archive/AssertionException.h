#pragma once

#include <stdexcept>
#include <string>

namespace Foundation::Archive {

// A broken precondition that the archives assert, such as a call off the main thread.
class AssertionException : public std::logic_error {
public:
    explicit AssertionException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Foundation::Archive
