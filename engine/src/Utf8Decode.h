/*
 * Converts between UTF-8 bytes and code points, one at a time, and measures the last character of
 * a text so that it can be cut off whole.
 */
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::detail {

// The code point at `i` (advancing i); ill-formed bytes give U+FFFD and advance one byte.
inline char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    // The index must be below the size on entry, since the first byte is read unchecked.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    // The lead byte gives the number of continuation bytes and the top bits. E2 82 AC starts with
    // 0x2, becomes 0x82, then 0x20AC.
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// The reverse split: 0x20AC is written as E2 82 AC.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The byte length of the last code point of a non-empty text.
inline std::size_t LastCodePointLength(std::string_view s) {
    // Steps back over continuation bytes, at most to four: for "a" followed by E2 82 AC it stops
    // at E2 and gives 3.
    std::size_t n = 1;
    while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace Engine::detail
