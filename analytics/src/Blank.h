#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Support/DotNet.h"

namespace Sorvex::Analysis::detail {

// string.IsNullOrWhiteSpace: absent, empty, or only white space (full-width spaces included).
inline bool IsBlank(std::string_view text) {
    return Support::DotNet::IsNullOrWhiteSpace(text);
}
inline bool IsBlank(const std::optional<std::string>& text) {
    return !text || IsBlank(std::string_view(*text));
}

}  // namespace Sorvex::Analysis::detail
