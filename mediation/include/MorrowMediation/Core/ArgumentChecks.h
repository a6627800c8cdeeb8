/*
 * Guard checks that throw NullReferenceException with the caller's message when a pointer is null
 * or a text is empty.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace MorrowMediation::Core {

// A missing argument (C#'s NullReferenceException).
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentChecks {
public:
    // P is whatever "!" can test: raw pointers, smart pointers, std::function.
    template <class P>
    static void NotNull(const P& pointer, const std::string& message) {
        if (!pointer) throw NullReferenceException(message);
    }
    static void NotEmpty(std::string_view text, const std::string& message) {
        // Only the length counts, so a single space passes.
        if (text.empty()) throw NullReferenceException(message);
    }
};

}  // namespace MorrowMediation::Core
