#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace MorrowMediation::Debug {

// An absolute URI as RFC 3986 reads it: scheme and host lower-cased, path as written, the query's
// parameters percent-decoded ('+' reads as a space; a repeated name joins its values with ',').
struct CommandUri {
    std::string scheme;
    std::string authority;  // host, with ":port" when given
    std::string path;
    std::map<std::string, std::string, std::less<>> query;

    // Nothing when the text is not an absolute URI (no scheme, a character outside the grammar, a bad
    // percent escape).
    static std::optional<CommandUri> Parse(std::string_view text);
    // The parameter's value, nothing when absent.
    std::optional<std::string> Query(std::string_view name) const;
};

}  // namespace MorrowMediation::Debug
