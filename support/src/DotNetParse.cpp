#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "Support/DotNet.h"

namespace Support::DotNet {
namespace {

// The white space that number parsing skips: space and TAB to CR.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Length of the Unicode white-space character starting at text[i] (0 when there is none), for the
// trimming that precedes the match of the NaN and infinity symbols.
std::size_t UnicodeWhiteAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    if (IsWhite(text[i])) return 1;
    if (i + 1 < text.size() && byte(i) == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) return 2;
    if (i + 2 < text.size()) {
        const unsigned a = byte(i), b = byte(i + 1), c = byte(i + 2);
        if (a == 0xE1 && b == 0x9A && c == 0x80) return 3;  // U+1680
        if (a == 0xE2 && b == 0x80 && (c <= 0x8A || c == 0xA8 || c == 0xA9 || c == 0xAF)) return 3;
        if (a == 0xE2 && b == 0x81 && c == 0x9F) return 3;  // U+205F
        if (a == 0xE3 && b == 0x80 && c == 0x80) return 3;  // U+3000
    }
    return 0;
}

std::string_view TrimUnicode(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t n = UnicodeWhiteAt(text, begin);
        if (n == 0) break;
        begin += n;
    }
    text.remove_prefix(begin);
    // Trailing: scan forward for the last non-white character.
    std::size_t end = 0, i = 0;
    while (i < text.size()) {
        const std::size_t n = UnicodeWhiteAt(text, i);
        if (n == 0) {
            ++i;
            end = i;
        } else {
            i += n;
        }
    }
    return text.substr(0, end);
}

std::optional<double> ParseSymbol(std::string_view text) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string_view t = TrimUnicode(text);
    if (EqualsIgnoreCase(t, "Infinity")) return inf;
    if (EqualsIgnoreCase(t, "-Infinity")) return -inf;
    if (EqualsIgnoreCase(t, "NaN")) return nan;
    if (!t.empty() && t[0] == '+') {
        if (EqualsIgnoreCase(t.substr(1), "Infinity")) return inf;
        if (EqualsIgnoreCase(t.substr(1), "NaN")) return nan;
    }
    if (!t.empty() && t[0] == '-' && EqualsIgnoreCase(t.substr(1), "NaN")) return nan;
    return std::nullopt;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    std::size_t p = 0;
    const std::size_t n = text.size();
    while (p < n && IsWhite(text[p])) ++p;
    bool negative = false;
    if (p < n && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }

    // The digits go to a clean "ddd.ddde±x" text for the correctly rounded conversion.
    std::string clean;
    bool anyDigit = false, point = false;
    int leadingExponent = 0;  // decimal exponent of the first non-zero digit, plus one
    bool nonZero = false;
    for (; p < n; ++p) {
        const char c = text[p];
        if (IsDigit(c)) {
            anyDigit = true;
            if (c != '0' && !nonZero) nonZero = true;
            if (!point && nonZero) ++leadingExponent;
            if (point && !nonZero) --leadingExponent;
            clean += c;
        } else if (c == '.' && !point) {
            point = true;
            clean += '.';
        } else if (c == ',' && anyDigit && !point) {
            // A group separator, accepted anywhere after the first digit.
        } else {
            break;
        }
    }
    if (!anyDigit) return ParseSymbol(text);

    int exponent = 0;
    if (p < n && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        bool negativeExponent = false;
        if (q < n && (text[q] == '+' || text[q] == '-')) {
            negativeExponent = text[q] == '-';
            ++q;
        }
        if (q < n && IsDigit(text[q])) {
            // Exponents beyond 1000 saturate: the result is 0 or infinite by then anyway.
            for (; q < n && IsDigit(text[q]); ++q) {
                if (exponent <= 1000) exponent = exponent * 10 + (text[q] - '0');
                if (exponent > 1000) exponent = 9999;
            }
            if (negativeExponent) exponent = -exponent;
            p = q;
        }
        // Without digits the 'e' is not part of the number, so the tail below rejects it.
    }
    while (p < n && IsWhite(text[p])) ++p;
    while (p < n && text[p] == '\0') ++p;
    if (p != n) return ParseSymbol(text);

    if (!nonZero) return negative ? -0.0 : 0.0;
    clean += 'e';
    clean += std::to_string(exponent);
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = (leadingExponent + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace Support::DotNet
