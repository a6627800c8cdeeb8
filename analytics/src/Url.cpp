/*
 * Splits an absolute URL into scheme, host and query, giving no result as soon as a check fails,
 * and turns a query into a map of names to values.
 */
#include "Url.h"

#include <algorithm>
#include <cctype>

#include "Sorvex/Analysis/Utils/HttpUtils.h"

namespace Sorvex::Analysis::detail {

namespace {
// Takes unsigned char because std::tolower is undefined for negative char values, which bytes
// above 127 can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}
}  // namespace

std::optional<Url> ParseAbsoluteUrl(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme.front()))) return std::nullopt;
    for (char c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    std::string_view rest = text.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // Cuts the port, so "u@Host:80" ends as host "host". Colons inside a bracketed IPv6 address
    // must not be cut, hence the '[' test; front() is valid there because a colon was found. An
    // empty port, as in "host:", passes the digit check.
    if (const std::size_t port = authority.rfind(':'); port != std::string_view::npos && authority.front() != '[') {
        const std::string_view digits = authority.substr(port + 1);
        if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) {
            return std::nullopt;
        }
        authority = authority.substr(0, port);
    }
    if (authority.empty()) return std::nullopt;
    for (unsigned char c : authority) {
        if (std::isspace(c) || c < 0x20) return std::nullopt;
    }
    Url url{Lower(scheme), Lower(authority), {}};
    if (authorityEnd != std::string_view::npos) {
        std::string_view tail = rest.substr(authorityEnd);
        const std::size_t question = tail.find('?');
        if (question != std::string_view::npos) {
            std::string_view query = tail.substr(question + 1);
            // Cuts the fragment; with no '#', find gives npos and substr keeps the whole query.
            query = query.substr(0, query.find('#'));
            url.query = std::string(query);
        }
    }
    return url;
}

std::map<std::string, std::string> QueryValues(std::string_view query) {
    std::map<std::string, std::string> out;
    for (auto& [name, value] : Utils::HttpUtils::ParseQueryString(query)) {
        if (!name) continue;
        // emplace keeps an existing entry, so a repeated key is appended in order: a=1&a=2 gives
        // "1,2".
        auto [it, inserted] = out.emplace(*name, value);
        if (!inserted) it->second += "," + value;
    }
    return out;
}

}  // namespace Sorvex::Analysis::detail
