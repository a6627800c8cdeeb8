#pragma once

#include <string>
#include <string_view>

namespace Foundation::Experiment::detail {

// string.IsNullOrWhiteSpace of a present text.
inline bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// Joins the texts the callback makes of each item.
template <class Range, class Make>
std::string Join(const Range& items, std::string_view separator, Make make) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += separator;
        first = false;
        out += make(item);
    }
    return out;
}

}  // namespace Foundation::Experiment::detail
