#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Sorvex::Analysis::detail {

// The parts of an absolute URL that the deep-link rule reads; scheme and host lower-cased.
struct Url {
    std::string scheme;
    std::string host;
    std::string query;  // without the '?'
};

// None when the text is not an absolute URL with an authority ("scheme://host...").
std::optional<Url> ParseAbsoluteUrl(std::string_view text);

// A form-style query: '+' and percent escapes decoded; a key given several times has its values joined
// by commas; a part without '=' is ignored.
std::map<std::string, std::string> QueryValues(std::string_view query);

}  // namespace Sorvex::Analysis::detail
