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

}  // namespace Support::DotNet
