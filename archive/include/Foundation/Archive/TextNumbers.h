#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Numbers as the text encodings write them: integers in decimal, floating point as the shortest text that
// reads back to the same value of its own type, and the non-finite values under the names given.
namespace Foundation::Archive::TextNumbers {

struct NonFinite {
    std::string_view nan;
    std::string_view positive;
    std::string_view negative;
};

// XML Schema's names (XML and data-contract XML).
inline constexpr NonFinite kXmlNames{"NaN", "INF", "-INF"};
// The names the data-contract JSON form uses, as strings.
inline constexpr NonFinite kJsonNames{"NaN", "Infinity", "-Infinity"};

template <class T>
std::string Format(T value, const NonFinite& names = kXmlNames) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return std::string(names.nan);
        if (std::isinf(value)) return std::string(value > 0 ? names.positive : names.negative);
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 64 characters hold every value of these types
    return std::string(buffer, end);
}

// The value of the whole text, or nullopt when it is not a number of T's type and range.
template <class T>
std::optional<T> Parse(std::string_view text, const NonFinite& names = kXmlNames) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (text == names.nan) return std::numeric_limits<T>::quiet_NaN();
        if (text == names.positive) return std::numeric_limits<T>::infinity();
        if (text == names.negative) return -std::numeric_limits<T>::infinity();
    }
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace Foundation::Archive::TextNumbers
