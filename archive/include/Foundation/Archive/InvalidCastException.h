#pragma once

#include <typeinfo>

namespace Foundation::Archive {

// An archive is not of the requested interface (one name asked for under one interface with two value
// types, for instance).
class InvalidCastException : public std::bad_cast {
public:
    const char* what() const noexcept override { return "Specified cast is not valid."; }
};

}  // namespace Foundation::Archive
