#include "MorrowMediation/Debug/CommandUri.h"

#include <cctype>

namespace MorrowMediation::Debug {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
bool IsUnreserved(char c) {
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool IsSubDelim(char c) {
    switch (c) {
        case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=':
            return true;
        default:
            return false;
    }
}

// Every character is allowed by the predicate or starts a well-formed percent escape.
template <class Allowed>
bool Valid(std::string_view part, Allowed allowed) {
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '%') {
            if (i + 2 >= part.size() || HexValue(part[i + 1]) < 0 || HexValue(part[i + 2]) < 0) return false;
            i += 2;
        } else if (!allowed(c)) {
            return false;
        }
    }
    return true;
}

bool IsPchar(char c) {
    return IsUnreserved(c) || IsSubDelim(c) || c == ':' || c == '@';
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ParseAuthority(std::string_view authority, CommandUri& uri) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        if (!Valid(user, [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; })) return false;
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view literal = host.substr(1, close - 1);
        if (literal.empty() || !Valid(literal, [](char c) { return IsUnreserved(c) || IsSubDelim(c) || c == ':'; }))
            return false;
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
        }
        host = host.substr(0, close + 1);
    } else if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        host = host.substr(0, colon);
        if (!Valid(host, [](char c) { return IsUnreserved(c) || IsSubDelim(c); })) return false;
    } else if (!Valid(host, [](char c) { return IsUnreserved(c) || IsSubDelim(c); })) {
        return false;
    }
    for (const char c : port) {
        if (!IsDigit(c)) return false;
    }
    uri.authority = Lower(host);
    if (!port.empty()) {
        uri.authority += ':';
        uri.authority += port;
    }
    return true;
}

void ParseQuery(std::string_view query, CommandUri& uri) {
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const auto eq = pair.find('=');
        const std::string name = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string() : Decode(pair.substr(eq + 1));
        auto [it, inserted] = uri.query.try_emplace(name, value);
        if (!inserted) it->second += "," + value;
    }
}

}  // namespace

std::optional<CommandUri> CommandUri::Parse(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text.front())) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    for (const char c : scheme) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    CommandUri uri;
    uri.scheme = Lower(scheme);
    std::string_view rest = text.substr(colon + 1);

    std::string_view fragment;
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    std::string_view query;
    bool hasQuery = false;
    if (const auto question = rest.find('?'); question != std::string_view::npos) {
        query = rest.substr(question + 1);
        rest = rest.substr(0, question);
        hasQuery = true;
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        if (!ParseAuthority(rest.substr(0, slash), uri)) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    const auto pathChar = [](char c) { return IsPchar(c) || c == '/'; };
    const auto queryChar = [](char c) { return IsPchar(c) || c == '/' || c == '?'; };
    if (!Valid(rest, pathChar) || !Valid(query, queryChar) || !Valid(fragment, queryChar)) return std::nullopt;
    uri.path = std::string(rest);
    if (hasQuery) ParseQuery(query, uri);
    return uri;
}

std::optional<std::string> CommandUri::Query(std::string_view name) const {
    const auto it = query.find(name);
    if (it == query.end()) return std::nullopt;
    return it->second;
}

}  // namespace MorrowMediation::Debug
