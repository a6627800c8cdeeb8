#include <string>

#include "Support/DotNet.h"

namespace Support::DotNet {
namespace {

// One step of UTF-8 decoding: how many bytes the next character (or the next maximal invalid
// subsequence) takes, and how many UTF-16 units it becomes.
struct Step {
    std::size_t bytes;
    std::size_t units;
};

Step Next(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) return {1, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {1, 1};  // a stray continuation byte or a byte that never starts a character
    }
    std::size_t k = 1;
    for (; k < length && i + k < s.size(); ++k) {
        const unsigned char c = at(i + k);
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (c < lo || c > hi) break;
    }
    if (k < length) return {k, 1};  // truncated or broken: one replacement character
    return {length, length == 4 ? 2u : 1u};
}

}  // namespace

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Step step = Next(utf8, i);
        i += step.bytes;
        units += step.units;
    }
    return units;
}

std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits) {
    std::size_t units = 0, i = 0;
    while (i < utf8.size()) {
        const Step step = Next(utf8, i);
        if (units + step.units > maxUnits) break;
        units += step.units;
        i += step.bytes;
    }
    return std::string(utf8.substr(0, i));
}

bool IsNullOrWhiteSpace(std::string_view utf8) noexcept {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    const auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = at(i);
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size() && continuation(at(i + 1))) {
            code = (char32_t{lead & 0x1Fu} << 6) | (at(i + 1) & 0x3Fu);
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && i + 2 < utf8.size() && continuation(at(i + 1)) &&
                   continuation(at(i + 2))) {
            code = (char32_t{lead & 0x0Fu} << 12) | (char32_t{at(i + 1) & 0x3Fu} << 6) | (at(i + 2) & 0x3Fu);
            i += 3;
        } else {
            return false;  // invalid, or a character beyond U+FFFF: none of those is white space
        }
        // Overlong forms decode to small values; they never come from a valid text and are refused.
        const bool minimal = code < 0x80 ? lead < 0x80 : code < 0x800 ? lead < 0xE0 : true;
        const bool white = code == 0x20 || (code >= 0x09 && code <= 0x0D) || code == 0x85 || code == 0xA0 ||
                           code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 ||
                           code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000;
        if (!minimal || !white) return false;
    }
    return true;
}

}  // namespace Support::DotNet
