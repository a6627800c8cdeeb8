#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Support/DotNet.h"

namespace Support::DotNet {
namespace {

// The shortest round-trip form splits into its significant digits and the decimal exponent of the
// first digit (value = d.ddd x 10^exponent).
struct Digits {
    std::string digits;
    int exponent = 0;
};

template <typename T>
Digits ShortestDigits(T magnitude) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    Digits out;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') out.digits.push_back(*p);
    }
    // The exponent part is "e+XX" or "e-XX".
    std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, out.exponent);
    return out;
}

// .NET's general layout of a shortest round-trip number: scientific when the exponent is below -4 or
// the digits before the point exceed max(digits, precision), where precision is 15 for double and 7 for
// single (so 60 stays "60", 1e14 is "100000000000000" and 1e15 is "1E+15").
template <typename T>
std::string FormatShortest(T value, int roundTripDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string out = std::signbit(value) ? "-" : "";
    if (value == 0) return out + "0";

    const Digits d = ShortestDigits(std::fabs(value));
    const int count = static_cast<int>(d.digits.size());
    const int scale = d.exponent + 1;  // digits before the decimal point
    const bool scientific = scale > std::max(count, roundTripDigits) || scale < -3;
    if (scientific) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
    } else if (scale <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += d.digits;
    } else if (scale >= count) {
        out += d.digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
    } else {
        out.append(d.digits, 0, static_cast<std::size_t>(scale));
        out += '.';
        out.append(d.digits, static_cast<std::size_t>(scale));
    }
    return out;
}

}  // namespace

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatDouble(double value) {
    return FormatShortest(value, 15);
}

std::string FormatFloat(float value) {
    return FormatShortest(value, 7);
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0 || decimals > 99) throw std::out_of_range("decimals");
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // The exact decimal expansion: a double m x 2^k (53-bit m) has at most -k fractional digits.
    const double magnitude = std::fabs(value);
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int exactDigits = std::clamp(53 - binaryExponent, 0, 1074);
    std::string exact(400 + static_cast<std::size_t>(exactDigits), '\0');
    const auto result = std::to_chars(exact.data(), exact.data() + exact.size(), magnitude,
                                      std::chars_format::fixed, exactDigits);
    exact.resize(static_cast<std::size_t>(result.ptr - exact.data()));

    const std::size_t point = exact.find('.');
    std::string integer = exact.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : exact.substr(point + 1);
    if (fraction.size() < static_cast<std::size_t>(decimals))
        fraction.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');

    // Round the exact decimal expansion at the requested digit, halves away from zero, as .NET's
    // fixed format does ("F2" of 0.125 is "0.13"; Math.Round is the one that goes to even).
    std::string kept = integer + fraction.substr(0, static_cast<std::size_t>(decimals));
    const std::string rest = fraction.substr(static_cast<std::size_t>(decimals));
    bool roundUp = false;
    if (!rest.empty() && rest[0] >= '5') roundUp = true;
    if (roundUp) {
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i == 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i - 1];
        }
    }

    std::string out = std::signbit(value) ? "-" : "";
    const std::size_t integerDigits = kept.size() - static_cast<std::size_t>(decimals);
    out.append(kept, 0, integerDigits);
    if (decimals > 0) {
        out += '.';
        out.append(kept, integerDigits);
    }
    return out;
}

double RoundHalfToEven(double value) {
    if (!std::isfinite(value)) return value;
    const double rounded = std::round(value);  // halves away from zero
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return rounded;
}

double RoundHalfToEven(double value, int digits) {
    if (digits < 0 || digits > 15) throw std::out_of_range("digits");
    if (std::fabs(value) < 1e16) {
        static constexpr double kPower10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double power10 = kPower10[digits];
        value = RoundHalfToEven(value * power10) / power10;
    }
    return value;
}

}  // namespace Support::DotNet
