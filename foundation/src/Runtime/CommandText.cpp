#include "Runtime/CommandText.h"

#include <cstddef>
#include <cstdint>

namespace Runtime::detail {

namespace {
// Length of the white-space character at `i`, or 0. Covers what a regex \s matches: \t\n\v\f\r,
// blank, U+0085 and the Unicode space, line and paragraph separators.
std::size_t WhiteSpaceAt(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(s[i + k]); };
    const std::uint8_t c = at(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    const std::size_t left = s.size() - i;
    if (c == 0xC2 && left >= 2 && (at(1) == 0x85 || at(1) == 0xA0)) return 2;
    if (left < 3) return 0;
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && at(1) == 0x80) {
        const std::uint8_t d = at(2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)
            return 3;  // U+2000-200A, 2028/9, 202F
    }
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;  // U+3000
    return 0;
}
}  // namespace

std::string NormalizeCommand(std::string_view command) {
    std::string out;
    out.reserve(command.size());
    bool pendingBlank = false;
    std::size_t i = 0;
    while (i < command.size()) {
        if (const std::size_t n = WhiteSpaceAt(command, i)) {
            pendingBlank = true;
            i += n;
            continue;
        }
        if (pendingBlank && !out.empty()) out.push_back(' ');
        pendingBlank = false;
        out.push_back(command[i]);
        ++i;
    }
    return out;
}

std::vector<std::string> SplitWords(const std::string& normalized) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t blank = normalized.find(' ', start);
        if (blank == std::string::npos) {
            words.push_back(normalized.substr(start));
            return words;
        }
        words.push_back(normalized.substr(start, blank - start));
        start = blank + 1;
    }
}

}  // namespace Runtime::detail
