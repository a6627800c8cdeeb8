#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Numbers and texts exactly as .NET (Core 3.0 and later, invariant culture) writes and reads them, for
// every place where this system's output must match the text a C# service produced.
namespace Support::DotNet {

// "True" / "False", as bool.ToString().
std::string FormatBool(bool value);

// double.ToString(CultureInfo.InvariantCulture): the shortest digits that read back to the same double,
// laid out in fixed notation unless the decimal exponent e (value = d.ddd x 10^e) is below -4 or at least
// max(15, number of digits); then as d.dddE+XX with at least two exponent digits.
//   0.5 -> "0.5", 123456789012345 -> "123456789012345", 1e15 -> "1E+15",
//   9007199254740992 -> "9007199254740992", 1e16 -> "1E+16", 0.0001 -> "0.0001", 0.00001 -> "1E-05",
//   -0.0 -> "-0", NaN -> "NaN", infinities -> "Infinity" / "-Infinity".
std::string FormatDouble(double value);

// float.ToString(CultureInfo.InvariantCulture): the same layout with the shortest digits of the single
// and a threshold of max(7, number of digits): 0.1f -> "0.1", 1234567f -> "1234567", 1e7f -> "1E+07",
// 16777216f -> "16777216", 1e8f -> "1E+08".
std::string FormatFloat(float value);

// value.ToString("F<decimals>", CultureInfo.InvariantCulture): the exact binary value rounded to
// `decimals` fractional digits (0 to 99, else std::out_of_range). A value exactly halfway between two
// results (possible only for binary fractions such as 0.125) goes away from zero, as .NET's number
// formatting does: FormatFixed(0.125, 2) = "0.13", FormatFixed(0.375, 2) = "0.38", FormatFixed(2.5, 0) =
// "3". A decimal "half" that binary cannot hold rounds by its exact value: FormatFixed(1.005, 2) =
// "1.00". The sign stays on a negative value that rounds to zero: "-0.00".
std::string FormatFixed(double value, int decimals);

// double.Parse(text, NumberStyles.Float | NumberStyles.AllowThousands, CultureInfo.InvariantCulture):
// ASCII white space around, an optional sign directly before the digits, digits with ',' group
// separators anywhere after the first digit and before the point, an optional '.' fraction, an optional
// exponent (e or E, optional sign, digits). "NaN", "Infinity", "-Infinity", "+Infinity", "+NaN", "-NaN"
// in any letter case, surrounded by white space. Correctly rounded; too large gives +/-Infinity, too
// small +/-0. Anything else (the empty text included) gives nullopt.
std::optional<double> ParseDouble(std::string_view text);

// Math.Round(value): the nearest integer, exact halves to the even neighbour (2.5 -> 2, -3.5 -> -4).
double RoundHalfToEven(double value);

// Math.Round(value, digits) for digits 0 to 15 (else std::out_of_range): scales by 10^digits, rounds
// half to even and scales back; values of magnitude 1e16 or more come back unchanged.
double RoundHalfToEven(double value, int digits);

// The length of a UTF-8 text in UTF-16 code units, as C# string.Length counts it: characters beyond
// U+FFFF count two. Invalid UTF-8 counts as .NET's decoder reads it: one replacement character (one
// unit) per maximal invalid subsequence.
std::size_t Utf16Length(std::string_view utf8);

// The longest prefix of `utf8` whose UTF-16 length is at most `maxUnits`, never splitting a character:
// a character that needs two units and does not fit is dropped whole.
std::string Utf16Truncate(std::string_view utf8, std::size_t maxUnits);

// string.IsNullOrWhiteSpace of a UTF-8 text: empty, or only characters char.IsWhiteSpace accepts (the
// ASCII blanks, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and the
// ideographic space U+3000). Invalid UTF-8 is not white space.
bool IsNullOrWhiteSpace(std::string_view utf8) noexcept;

}  // namespace Support::DotNet
