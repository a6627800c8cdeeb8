/*
 * Feeds texts to ParseDouble and checks either the value or the refusal. A number out of range
 * still counts as parsed, as infinity or zero, so an empty result means that the text has the
 * wrong form.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Support/DotNet.h"

namespace {

using Support::DotNet::ParseDouble;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(DotNetParseTest, AcceptsInvariantFloatWithThousands) {
    struct Case {
        std::string text;
        double value;
    };
    // Commas are skipped in the integer part once a digit has come, whatever the group size, so
    // 1,,2 reads as 12. Digits and exponent are weighed together: a 1 with 400 zeros and e-400 is
    // 1, not infinity. 3e-324 lies above half the smallest denormal and rounds up to it; 2e-324
    // lies below and gives zero.
    const Case cases[] = {
        {"0", 0.0},
        {"42", 42.0},
        {"  1.5  ", 1.5},
        {"\t\n-2.5e3\r\v\f", -2500.0},
        {"+1", 1.0},
        {"0.1", 0.1},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E-2", 0.01},
        {"1e+2", 100.0},
        {"1,234,567.89", 1234567.89},
        {"12,34", 1234.0},
        {"1,,2", 12.0},
        {"1,", 1.0},
        {"-0,001.5", -1.5},
        {std::string("7\0\0", 3), 7.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623158e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"3e-324", std::numeric_limits<double>::denorm_min()},
        {"0.30000000000000004", 0.1 + 0.2},
        {"1" + std::string(400, '0') + "e-400", 1.0},
        {"0." + std::string(400, '0') + "1e401", 1.0},
        // Out of range: infinite or zero, never an error.
        {"1.7976931348623159e308", kInf},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e99999999999999999999", kInf},
        {"1" + std::string(500, '0'), kInf},
        {"1e-400", 0.0},
        {"2e-324", 0.0},
        {"0e99999", 0.0},
        // The symbols, in any case.
        {"Infinity", kInf},
        {" infinity\t", kInf},
        {"+Infinity", kInf},
        {"-INFINITY", -kInf},
        {"\xc2\xa0-Infinity\xe3\x80\x80", -kInf},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseDouble(c.text);
        // Fatal, because the next line dereferences the result.
        ASSERT_TRUE(parsed.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*parsed, c.value) << '"' << c.text << '"';
    }
    // Equality cannot tell -0 from 0, so the sign is read directly, also after an underflow.
    EXPECT_TRUE(std::signbit(*ParseDouble("-0")));
    EXPECT_TRUE(std::signbit(*ParseDouble("-1e-400")));
    // NaN equals nothing, itself included, so it cannot sit in the table.
    for (const char* nan : {"NaN", "nan", " +NaN ", "-nan"}) {
        const auto parsed = ParseDouble(nan);
        ASSERT_TRUE(parsed.has_value()) << nan;
        EXPECT_TRUE(std::isnan(*parsed)) << nan;
    }
}

TEST(DotNetParseTest, RejectsWhatIsNotANumber) {
    // A comma before the first digit or after the point is refused. Inf and 0x10 are here although
    // C's strtod takes both.
    const std::string cases[] = {
        "",      " ",         "abc",  ".",     "-",   "+",           ",1",
        "1.2.3", "1,234.5,6", "1e",   "1e+",   "1E-", "1 2",         "- 1",
        "1-",    "(1)",       "0x10", "1_000", "1f",  "1.5\xc2\xa0", "\xe2\x88\x9e",
        "Inf",   "Infinityx", "NaN1", "--1",   "+-1", "1e5.5",       "\xd9\xa1",
    };
    for (const std::string& c : cases) {
        EXPECT_FALSE(ParseDouble(c).has_value()) << '"' << c << '"';
    }
}

}  // namespace
