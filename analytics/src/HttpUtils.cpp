/*
 * Decodes URL-encoded text and splits a query string into key and value pairs, keeping their order
 * and any repeated keys.
 */
#include "Sorvex/Analysis/Utils/HttpUtils.h"

namespace Sorvex::Analysis::Utils {

namespace {
// The result of -1 for a character that is not a hex digit lets UrlDecode test and convert with
// the same function.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string HttpUtils::UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splitting comes before decoding, so an encoded "&" or "=" stays inside its part. "?a=1&b&c=x=y"
// gives a with 1, no key with "b", and c with "x=y", since only the first "=" separates.
std::vector<std::pair<std::optional<std::string>, std::string>> HttpUtils::ParseQueryString(std::string_view query) {
    std::vector<std::pair<std::optional<std::string>, std::string>> out;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const std::size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            if (!part.empty()) out.emplace_back(std::nullopt, UrlDecode(part));
        } else {
            out.emplace_back(UrlDecode(part.substr(0, eq)), UrlDecode(part.substr(eq + 1)));
        }
    }
    return out;
}

}  // namespace Sorvex::Analysis::Utils
