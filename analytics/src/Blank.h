#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Sorvex::Analysis::detail {

// string.IsNullOrWhiteSpace: absent, empty, or only white space.
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}
inline bool IsBlank(const std::optional<std::string>& text) {
    return !text || IsBlank(std::string_view(*text));
}

}  // namespace Sorvex::Analysis::detail
