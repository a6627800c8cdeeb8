#include "Support/CompositeFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Support/DotNet.h"

namespace Support::DotNet {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr int kItemLimit = 1'000'000;  // .NET's limit on an index and an alignment

[[noreturn]] void BadFormat() {
    throw FormatException(kBadFormat);
}

// Groups of three digits, separated by commas, in an integer digit run.
std::string Grouped(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits.substr(0, lead));
    for (std::size_t i = lead; i < digits.size(); i += 3) out.append(1, ',').append(digits.substr(i, 3));
    return out;
}

// A standard numeric format: one letter and an optional precision of up to nine digits.
struct Standard {
    char letter = 0;
    std::optional<int> precision;
};

std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || format.size() > 10) return std::nullopt;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    Standard s{c, std::nullopt};
    if (format.size() > 1) {
        int p = 0;
        const auto r = std::from_chars(format.data() + 1, format.data() + format.size(), p);
        if (r.ec != std::errc() || r.ptr != format.data() + format.size()) return std::nullopt;
        s.precision = p;
    }
    return s;
}

// "d.dddE+ddd" from a decimal digit run (value = 0.digits x 10^scale), rounded half away from zero
// to `precision` fractional digits; exponent of at least `expDigits` digits.
std::string Scientific(std::string digits, int scale, int precision, bool upper, int expDigits) {
    if (digits.empty() || digits.find_first_not_of('0') == std::string::npos) {
        digits = "0";
        scale = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(precision) + 1;
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            std::size_t i = keep;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++scale;
            } else {
                ++digits[i - 1];
            }
        }
    }
    digits.resize(keep, '0');
    std::string out(1, digits[0]);
    if (precision > 0) out.append(1, '.').append(digits, 1);
    const int e = digits[0] == '0' ? 0 : scale - 1;
    out += upper ? 'E' : 'e';
    out += e < 0 ? '-' : '+';
    std::string exp = std::to_string(std::abs(e));
    if (static_cast<int>(exp.size()) < expDigits) exp.insert(0, static_cast<std::size_t>(expDigits) - exp.size(), '0');
    return out + exp;
}

// Significant digits and scale of a double's exact value, correctly rounded to 40 digits.
void DoubleDigits(double magnitude, std::string& digits, int& scale) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.39e", magnitude);
    std::string_view text(buffer);
    const std::size_t e = text.find('e');
    digits.clear();
    for (char ch : text.substr(0, e)) {
        if (ch != '.') digits += ch;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    scale = exponent + 1;
}

// Simple custom numeric formats: '0' and '#' placeholders, one '.', ',' grouping in the integer part,
// '%' (times 100), and literal text before and after (quoted or escaped with a backslash).
std::string Custom(double value, std::string_view format) {
    std::string prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0, percents = 0;
    bool grouping = false, seenPoint = false, seenPlaceholder = false;
    std::string* literal = &prefix;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '0' || c == '#') {
            seenPlaceholder = true;
            literal = &suffix;
            if (seenPoint) {
                ++maxFrac;
                if (c == '0') minFrac = maxFrac;
            } else if (c == '0') {
                ++minInt;
            }
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',') {
            if (seenPlaceholder && !seenPoint) grouping = true;
        } else if (c == '%') {
            ++percents;
            *literal += '%';
        } else if (c == '\\' && i + 1 < format.size()) {
            *literal += format[++i];
        } else if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos) BadFormat();
            literal->append(format.substr(i + 1, end - i - 1));
            i = end;
        } else {
            *literal += c;
        }
    }
    for (int p = 0; p < percents; ++p) value *= 100;
    const bool negative = std::signbit(value) && value != 0;
    std::string fixed = FormatFixed(std::fabs(value), maxFrac);
    std::string intPart = fixed.substr(0, fixed.find('.'));
    std::string fracPart = fixed.find('.') == std::string::npos ? "" : fixed.substr(fixed.find('.') + 1);
    while (static_cast<int>(fracPart.size()) > minFrac && fracPart.back() == '0') fracPart.pop_back();
    if (intPart == "0" && minInt == 0) intPart.clear();
    if (static_cast<int>(intPart.size()) < minInt) intPart.insert(0, static_cast<std::size_t>(minInt) - intPart.size(), '0');
    if (grouping) intPart = Grouped(intPart);
    std::string out;
    const bool allZero = intPart.find_first_not_of("0,") == std::string::npos &&
                         fracPart.find_first_not_of('0') == std::string::npos;
    if (negative && !allZero) out += '-';
    out += prefix;
    out += intPart;
    if (!fracPart.empty()) out.append(1, '.').append(fracPart);
    return out + suffix;
}

// F, N and P over "integer digits" and "fraction digits" already rounded.
std::string FixedLayout(bool negative, std::string intPart, std::string_view fracPart, bool group) {
    if (group) intPart = Grouped(intPart);
    std::string out = negative ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out.append(1, '.').append(fracPart);
    return out;
}

std::string FormatDoubleWith(double value, std::string_view format, bool single) {
    if (format.empty()) return single ? FormatFloat(static_cast<float>(value)) : FormatDouble(value);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const auto standard = ParseStandard(format);
    if (!standard) return Custom(value, format);
    const char letter = static_cast<char>(standard->letter & ~0x20);
    const bool upper = standard->letter == letter;
    const bool negative = std::signbit(value) && value != 0;
    switch (letter) {
        case 'R':
            return single ? FormatFloat(static_cast<float>(value)) : FormatDouble(value);
        case 'G': {
            if (!standard->precision || *standard->precision == 0)
                return single ? FormatFloat(static_cast<float>(value)) : FormatDouble(value);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%.*G", *standard->precision, value);
            std::string out(buffer);
            // printf writes "E+05"; .NET writes at least two exponent digits as well, lower case for g.
            if (!upper) std::replace(out.begin(), out.end(), 'E', 'e');
            return out;
        }
        case 'F':
        case 'N':
        case 'P': {
            const int decimals = standard->precision.value_or(2);
            if (decimals > 99) BadFormat();
            const double scaled = letter == 'P' ? value * 100 : value;
            std::string fixed = FormatFixed(std::fabs(scaled), decimals);
            const std::size_t point = fixed.find('.');
            // .NET Core 3.0+ keeps the sign of a negative value that rounds to zero ("-0.00").
            std::string out = FixedLayout(negative, fixed.substr(0, point),
                                          point == std::string::npos ? "" : std::string_view(fixed).substr(point + 1),
                                          letter != 'F');
            return letter == 'P' ? out + " %" : out;
        }
        case 'E': {
            std::string digits;
            int scale = 0;
            DoubleDigits(std::fabs(value), digits, scale);
            const std::string body = Scientific(digits, scale, standard->precision.value_or(6), upper, 3);
            return negative ? "-" + body : body;
        }
        default:
            BadFormat();
    }
}

std::string FormatIntegerWith(bool negative, std::uint64_t magnitude, std::uint64_t raw, int bits,
                              std::string_view format) {
    const std::string digits = std::to_string(magnitude);
    if (format.empty()) return negative ? "-" + digits : digits;
    const auto standard = ParseStandard(format);
    if (!standard) {
        const double value = negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude);
        return Custom(value, format);
    }
    const char letter = static_cast<char>(standard->letter & ~0x20);
    const bool upper = standard->letter == letter;
    const int precision = standard->precision.value_or(-1);
    switch (letter) {
        case 'D':
        case 'G':
        case 'R': {
            std::string out = digits;
            if (letter == 'D' && precision > static_cast<int>(out.size()))
                out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
            return negative ? "-" + out : out;
        }
        case 'X': {
            const std::uint64_t mask = bits >= 64 ? ~0ULL : ((1ULL << bits) - 1);
            char buffer[32];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, raw & mask, 16);
            std::string out(buffer, r.ptr);
            if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) {
                return static_cast<char>(c >= 'a' && c <= 'f' ? c - 32 : c);
            });
            if (precision > static_cast<int>(out.size())) out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
            return out;
        }
        case 'F':
        case 'N':
        case 'P': {
            const int decimals = precision < 0 ? 2 : precision;
            if (decimals > 99) BadFormat();
            std::string intPart = digits;
            if (letter == 'P' && magnitude != 0) intPart += "00";
            std::string out = FixedLayout(negative, intPart, std::string(static_cast<std::size_t>(decimals), '0'),
                                          letter != 'F');
            return letter == 'P' ? out + " %" : out;
        }
        case 'E': {
            const std::string body =
                Scientific(digits, static_cast<int>(digits.size()), precision < 0 ? 6 : precision, upper, 3);
            return negative ? "-" + body : body;
        }
        default:
            BadFormat();
    }
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Null:
            return;
        case Kind::Bool:
            out += u_ != 0 ? "True" : "False";
            return;
        case Kind::Char:
            out += static_cast<char>(u_);
            return;
        case Kind::Text:
            out += text_;
            return;
        case Kind::Object:
            write_(object_, out);
            return;
        case Kind::Signed: {
            const bool negative = i_ < 0;
            const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(i_) : static_cast<std::uint64_t>(i_);
            if (format.empty()) {
                char buffer[24];
                out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, i_).ptr);
                return;
            }
            out += FormatIntegerWith(negative, magnitude, static_cast<std::uint64_t>(i_), bits_, format);
            return;
        }
        case Kind::Unsigned:
            if (format.empty()) {
                char buffer[24];
                out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, u_).ptr);
                return;
            }
            out += FormatIntegerWith(false, u_, u_, bits_, format);
            return;
        case Kind::Double:
        case Kind::Float:
            out += FormatDoubleWith(d_, format, kind_ == Kind::Float);
            return;
    }
}

void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t n = format.size();
    std::size_t i = 0;
    std::size_t literalStart = 0;
    auto flushLiteral = [&](std::size_t end) { out.append(format.substr(literalStart, end - literalStart)); };
    auto skipBlanks = [&] {
        while (i < n && format[i] == ' ') ++i;
    };
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                flushLiteral(i + 1);
                i += 2;
                literalStart = i;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            flushLiteral(i + 1);
            i += 2;
            literalStart = i;
            continue;
        }
        flushLiteral(i);
        ++i;
        // Index.
        if (i >= n || format[i] < '0' || format[i] > '9') BadFormat();
        int index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + (format[i] - '0');
            if (index >= kItemLimit) BadFormat();
            ++i;
        }
        skipBlanks();
        // Alignment.
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipBlanks();
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') BadFormat();
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width >= kItemLimit) BadFormat();
                ++i;
            }
            skipBlanks();
        }
        // Format text, up to the closing brace.
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') BadFormat();
                ++i;
            }
            itemFormat = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') BadFormat();
        ++i;
        literalStart = i;
        if (static_cast<std::size_t>(index) >= args.size()) throw FormatException(kBadIndex);

        if (width == 0) {
            args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat);
            continue;
        }
        const std::size_t before = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat);
        const std::size_t length = Utf16Length(std::string_view(out).substr(before));
        if (length < static_cast<std::size_t>(width)) {
            const std::size_t pad = static_cast<std::size_t>(width) - length;
            if (left) {
                out.append(pad, ' ');
            } else {
                out.insert(before, pad, ' ');
            }
        }
    }
    flushLiteral(n);
}

std::string FormatComposite(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    AppendComposite(out, format, args);
    return out;
}

}  // namespace Support::DotNet
