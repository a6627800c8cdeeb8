/*
 * Writes JSON text piece by piece and reads numbers and objects back with range checks. The Writer
 * appends to one string; BeforeValue settles commas, line breaks and indentation from a stack of
 * open levels, so callers must pair each Begin with its End and put a Key before each member
 * value. Numbers get the shortest digits that read back to the same value, and strings are
 * escaped, with invalid UTF-8 replaced. ParseObject turns text into an object, and the Read
 * functions return false for a value that does not fit, leaving the output argument untouched.
 */
#include "Engine/JsonUtility.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Engine::JsonDetail {
namespace {

// Checks for the four whitespace characters of JSON; empty text counts as blank.
bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Lays out the shortest digits of a number (value = 0.digits x 10^scale): plain up to 15 integer
// digits, with ".0" on integral values; leading "0.000" down to 1e-4; otherwise d.ddde+XX.
void AppendNumber(std::string& out, bool negative, std::string_view digits, int scale) {
    constexpr int kMaxScale = 15;
    constexpr int kMinScale = -3;
    const int count = static_cast<int>(digits.size());
    if (negative) out += '-';
    // The digits end at or before the decimal point, so zeros fill the gap: "12" with scale 4
    // gives 1200.0.
    if (scale >= count && scale <= kMaxScale) {
        out += digits;
        out.append(static_cast<std::size_t>(scale - count), '0');
        out += ".0";
    } else if (scale > 0 && scale <= kMaxScale) {
        // The point falls among the digits: "123" with scale 1 gives 1.23.
        out.append(digits.substr(0, static_cast<std::size_t>(scale)));
        out += '.';
        out.append(digits.substr(static_cast<std::size_t>(scale)));
    } else if (scale >= kMinScale && scale <= 0) {
        // A scale of 0 or less means zeros after the point: "5" with scale -2 gives 0.005.
        out += "0.";
        out.append(static_cast<std::size_t>(-scale), '0');
        out += digits;
    } else {
        // Needs at least one digit. "15" with scale 21 gives 1.5e+20.
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits.substr(1));
        }
        // The scale puts the point before the first digit and the exponent puts it after, hence
        // one less. The exponent has at least two digits: "1" with scale -4 gives 1e-05.
        const int exponent = scale - 1;
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    }
}

// The shortest digits of the value in its own type; NaN and the infinities as strings.
template <typename T>
void AppendShortest(std::string& out, T value) {
    // JSON has no number form for these values, so they become the strings that ReadFloating
    // recognises.
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    // Taken from the sign bit because -0.0 < 0 is false, and the sign of a negative zero is to be
    // kept.
    const bool negative = std::signbit(value);
    if (value == 0) {
        out += negative ? "-0.0" : "0.0";
        return;
    }
    char buffer[64];
    // Without a precision argument to_chars gives the shortest digits that identify the value in
    // type T. For float and double these fit well within the buffer, so the error code is not
    // examined.
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    std::string digits;
    const char* p = buffer;
    // Collects the digits without the point: 125 arrives as 1.25e+02, which leaves "125" and
    // exponent 2, so scale 3 and the output 125.0.
    for (; p != end.ptr && *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
    }
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over; a minus sign is left for it
    // to read.
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end.ptr, exponent);
    AppendNumber(out, negative, digits, exponent + 1);
}

// The length of the valid UTF-8 character at s[i], or 0 when the bytes there are not one.
std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are refused because they could only begin overlong forms of ASCII
    // characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte has a narrower range after some leads: 0xE0 and 0xF0 would otherwise
        // allow overlong forms, 0xED the surrogates, and 0xF4 values above U+10FFFF.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A character cut off by the end of the text is invalid, and this check keeps the loop below
    // inside the text.
    if (i + length > s.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char c = at(i + k);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and fail
        // the comparisons below.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8CharLength(text, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid character
                // Advances one byte only, so the next byte is judged on its own: 0xC3 followed by
                // A gives the replacement character and then A.
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The remaining control characters need the four-digit escape. They are below
                // 0x20, so the first two digits are 00, and 0x1F ends in 1f.
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace

// Indents four spaces per open level, so callers must push or pop the level before calling it.
void Writer::NewLine() {
    out_ += '\n';
    out_.append(levels_.size() * 4, ' ');
}

void Writer::BeforeValue() {
    // The key has already written the comma and the line break, so its value follows on the same
    // line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    // The first item of a level gets no comma; clearing the flag makes the next one get it.
    if (!level.empty) out_ += ',';
    level.empty = false;
    if (pretty_) NewLine();
}

void Writer::Key(std::string_view name) {
    BeforeValue();
    AppendString(out_, name);
    out_ += pretty_ ? ": " : ":";
    afterKey_ = true;
}

void Writer::BeginObject() {
    BeforeValue();
    out_ += '{';
    // Pushed after BeforeValue, so the comma before the bracket is decided by the enclosing level,
    // not by the new one.
    levels_.push_back({});
}

void Writer::BeginArray() {
    BeforeValue();
    out_ += '[';
    levels_.push_back({});
}

// Needs an open level. The level is popped before the line break so that the bracket lines up with
// the line that opened it, and an empty container stays on one line as {} or []. Levels do not
// record their kind, so matching the brackets is up to the caller.
void Writer::Close(char bracket) {
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (pretty_ && !empty) NewLine();
    out_ += bracket;
}

void Writer::EndObject() {
    Close('}');
}
void Writer::EndArray() {
    Close(']');
}

void Writer::Null() {
    BeforeValue();
    out_ += "null";
}

void Writer::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void Writer::Signed(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void Writer::Unsigned(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

// Kept apart from Double so that digits are chosen for float precision: 0.1f gives 0.1, where the
// same value widened to double would give 0.10000000149011612.
void Writer::Float(float value) {
    BeforeValue();
    AppendShortest(out_, value);
}

void Writer::Double(double value) {
    BeforeValue();
    AppendShortest(out_, value);
}

void Writer::String(std::string_view value) {
    BeforeValue();
    AppendString(out_, value);
}

// Writes a whole tree through the methods above, so commas and indentation also come out right
// when it is nested in other output. It recurses once per nesting level.
void Writer::Tree(const Out& json) {
    switch (json.type()) {
        case Out::value_t::object:
            BeginObject();
            for (const auto& [key, item] : json.items()) {
                Key(key);
                Tree(item);
            }
            EndObject();
            break;
        case Out::value_t::array:
            BeginArray();
            for (const auto& item : json) Tree(item);
            EndArray();
            break;
        case Out::value_t::string:
            String(json.get_ref<const std::string&>());
            break;
        case Out::value_t::boolean:
            Bool(json.get<bool>());
            break;
        case Out::value_t::number_integer:
            Signed(json.get<std::int64_t>());
            break;
        case Out::value_t::number_unsigned:
            Unsigned(json.get<std::uint64_t>());
            break;
        case Out::value_t::number_float:
            Double(json.get<double>());
            break;
        default:
            Null();
            break;  // null, and the binary and discarded kinds that JSON text cannot hold
    }
}

// Accepts integers as well as fractions, and the three exact, case-sensitive strings that
// AppendShortest writes.
bool ReadFloating(const In& json, double& value) {
    if (json.is_number()) {
        value = json.get<double>();
        return true;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") {
            value = std::numeric_limits<double>::quiet_NaN();
        } else if (text == "Infinity") {
            value = std::numeric_limits<double>::infinity();
        } else if (text == "-Infinity") {
            value = -std::numeric_limits<double>::infinity();
        } else {
            return false;
        }
        return true;
    }
    return false;
}

bool ReadSigned(const In& json, std::int64_t min, std::int64_t max, std::int64_t& value) {
    // Has to come before the integer test, since nlohmann's is_number_integer is also true for
    // unsigned numbers.
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        // Compared as unsigned, so a number above the int64 range is refused instead of wrapping
        // to a negative one. It relies on max not being negative and min not being above zero.
        if (number > static_cast<std::uint64_t>(max)) return false;
        value = static_cast<std::int64_t>(number);
        return true;
    }
    if (json.is_number_integer()) {
        const auto number = json.get<std::int64_t>();
        if (number < min || number > max) return false;
        value = number;
        return true;
    }
    // A number written with a point or exponent parses as floating even when it is whole, so 1e3
    // and 1000.0 are accepted as 1000 while 2.5 is refused.
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // Integral values only, and strictly inside the 64-bit range before the narrower check.
        if (!(number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63)) return false;
        const auto integer = static_cast<std::int64_t>(number);
        if (integer < min || integer > max) return false;
        value = integer;
        return true;
    }
    return false;
}

bool ReadUnsigned(const In& json, std::uint64_t max, std::uint64_t& value) {
    if (json.is_number_unsigned()) {
        const auto number = json.get<std::uint64_t>();
        if (number > max) return false;
        value = number;
        return true;
    }
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // The upper bound is exclusive because 2^64 is the first value that does not fit. The
        // negated form also turns away NaN, for which each comparison is false.
        if (!(number == std::trunc(number) && number >= 0 && number < 0x1p64)) return false;
        const auto integer = static_cast<std::uint64_t>(number);
        if (integer > max) return false;
        value = integer;
        return true;
    }
    return false;  // negative integers, and everything that is not a number
}

// Does not return: it always throws.
void TooDeep() {
    throw JsonException("JSON nesting is deeper than " + std::to_string(kMaxDepth) + " levels.");
}

// Blank text gives nullopt, which callers can tell apart from a failure; malformed text, or valid
// JSON that is not an object, such as [1], throws JsonException.
std::optional<In> ParseObject(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    In json;
    try {
        json = In::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // Syntax errors leave as this module's own exception type, with the parser's message kept.
        throw JsonException(e.what());
    }
    if (!json.is_object()) throw JsonException("JSON must represent an object type.");
    return json;
}

}  // namespace Engine::JsonDetail
