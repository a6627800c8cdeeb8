#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sorvex::Analysis::Utils {

class HttpUtils {
public:
    // The names and values of a query string (a leading '?' is skipped), in order, percent-decoded with
    // '+' as a blank. A part without '=' has no name; names may repeat. Invalid escapes stay as written.
    static std::vector<std::pair<std::optional<std::string>, std::string>> ParseQueryString(std::string_view query);
    static std::string UrlDecode(std::string_view text);
};

}  // namespace Sorvex::Analysis::Utils
