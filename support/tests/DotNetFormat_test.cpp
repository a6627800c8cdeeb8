/*
 * Pins down how numbers and booleans turn into text and how doubles are rounded. The shortest form
 * is checked against tables and then by reading random values back; fixed decimals and
 * RoundHalfToEven follow with their own tables. These two treat halves differently: FormatFixed
 * decides on the exact binary value and sends halves away from zero, so 0.5 gives 1, whereas
 * RoundHalfToEven sends 0.5 to 0 and, when given digits, rounds after scaling.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "Support/DotNet.h"

namespace {

using namespace Support::DotNet;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DotNetFormatTest, Bool) {
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

TEST(DotNetFormatTest, DoubleUsesShortestDigitsInDotNetLayout) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain notation lasts while the integer part has at most 15 digits, or no more than the value
    // has significant digits. So 1e15, with 16 places but one significant digit, becomes 1E+15,
    // while 9007199254740992 has 16 of both and stays plain. On the small side 0.0001 is plain and
    // 0.00001 is not.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {-60.0, "-60"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {3.141592653589793, "3.141592653589793"},
        {123.456, "123.456"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {9007199254740992.0, "9007199254740992"},
        {1e16, "1E+16"},
        {12345678901234567.0, "12345678901234568"},
        {1e17, "1E+17"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e20, "1E+20"},
        {-1.5e100, "-1.5E+100"},
        {0.0001, "0.0001"},
        {0.000123, "0.000123"},
        {0.00001, "1E-05"},
        {-1.5e-5, "-1.5E-05"},
        {1e-7, "1E-07"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {kNaN, "NaN"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDouble(c.value), c.text) << c.text;
    }
}

TEST(DotNetFormatTest, FloatUsesItsOwnShortestDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // The same layout rule, with 7 places instead of 15: 1234567 and 16777216 stay plain, 1e7 does
    // not. One third stops at eight digits because those already identify the float.
    const Case cases[] = {
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {1.0f / 3.0f, "0.33333334"},
        {-2.5f, "-2.5"},
        {16777216.0f, "16777216"},
        {1e8f, "1E+08"},
        {123456789.0f, "1.2345679E+08"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {1e9f, "1E+09"},
        {std::numeric_limits<float>::max(), "3.4028235E+38"},
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.0f, "-0"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
    }
}

// Whatever the layout, the text reads back to the very same value.
TEST(DotNetFormatTest, ShortestTextsRoundTrip) {
    // The fixed seed gives the same values on every run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // Random bits can also form an infinity or a NaN, which the tables cover. Skipping here
        // drops the float half of the round too.
        if (!std::isfinite(d)) continue;
        const std::string text = FormatDouble(d);
        const auto parsed = ParseDouble(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        // Comparing bytes also tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&*parsed, &d, sizeof d), 0) << text;

        // The low 32 bits of the same draw serve as the float.
        const auto fbits = static_cast<std::uint32_t>(bits);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (!std::isfinite(f)) continue;
        const std::string ftext = FormatFloat(f);
        float back = 0;
        // Parsing straight to float avoids the second rounding of a detour through double.
        const auto r = std::from_chars(ftext.data(), ftext.data() + ftext.size(), back);
        ASSERT_EQ(r.ptr, ftext.data() + ftext.size()) << ftext;
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << ftext;
    }
}

TEST(DotNetFormatTest, FixedRoundsTheExactBinaryValue) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 2, "0.00"},
        {1.0, 2, "1.00"},
        {1234.5678, 3, "1234.568"},
        {123.456, 0, "123"},
        // Exact halves go away from zero.
        {0.125, 2, "0.13"},
        {0.375, 2, "0.38"},
        {2.5, 0, "3"},
        {3.5, 0, "4"},
        {0.5, 0, "1"},
        {-1.25, 1, "-1.3"},
        // Decimal "halves" are not halves in binary: the exact value decides.
        {1.005, 2, "1.00"},  // 1.00499999999999989...
        {1.015, 2, "1.01"},  // 1.01499999999999990...
        {-1.35, 1, "-1.4"},  // -1.35000000000000008...
        {9.995, 2, "9.99"},
        {9.9951, 2, "10.00"},
        {99.999, 2, "100.00"},
        {0.1, 20, "0.10000000000000000555"},
        {1e20, 2, "100000000000000000000.00"},
        {std::numeric_limits<double>::denorm_min(), 2, "0.00"},
        // The sign survives rounding to zero.
        {-0.001, 2, "-0.00"},
        {-0.0, 2, "-0.00"},
        {kNaN, 2, "NaN"},
        {-kInf, 2, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
    }
    // The largest double is about 1.8E+308, so its integer part has 309 digits, and zero decimals
    // add no point.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 0).size(), 309u);
    EXPECT_THROW(FormatFixed(1.0, -1), std::out_of_range);
    EXPECT_THROW(FormatFixed(1.0, 100), std::out_of_range);
}

TEST(DotNetFormatTest, RoundHalfToEven) {
    struct Case {
        double value;
        double rounded;
    };
    // 0.49999999999999994 + 0.5 comes out as 1.0 in double arithmetic, so rounding by floor(x +
    // 0.5) would give 1 here. 4503599627370497 is 2^52 + 1, where doubles have no fraction left to
    // round.
    const Case cases[] = {
        {0.5, 0.0},     {1.5, 2.0},
        {2.5, 2.0},     {-2.5, -2.0},
        {-3.5, -4.0},   {2.4, 2.0},
        {2.6, 3.0},     {0.49999999999999994, 0.0},
        {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0},
        {-kInf, -kInf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
    }
    // -0.0 == 0.0 holds, so the kept sign needs a check of its own.
    EXPECT_TRUE(std::signbit(RoundHalfToEven(-0.5)));
    EXPECT_TRUE(std::isnan(RoundHalfToEven(kNaN)));

    // This is 12.5 after scaling, an exact half, and goes to the even 12.
    EXPECT_EQ(RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfToEven(2.345, 2), 2.35);  // 234.50000000000003 after scaling
    EXPECT_EQ(RoundHalfToEven(2.675, 2), 2.68);  // exactly 267.5 after scaling
    EXPECT_EQ(RoundHalfToEven(1.5e16, 2), 1.5e16);
    EXPECT_EQ(RoundHalfToEven(7.0, 0), 7.0);
    EXPECT_THROW(RoundHalfToEven(1.0, 16), std::out_of_range);
    EXPECT_THROW(RoundHalfToEven(1.0, -1), std::out_of_range);
}

}  // namespace
