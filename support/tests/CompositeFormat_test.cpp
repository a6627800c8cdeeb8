/*
 * Checks composite formatting, in which a text with numbered placeholders is filled from an
 * argument list. Tables of formats and expected texts cover placement and padding first, then
 * number formats. A last test feeds in broken items and looks at the exception and its message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Support/CompositeFormat.h"

namespace {

using Support::DotNet::Format;
using Support::DotNet::FormatArg;
using Support::DotNet::FormatComposite;
using Support::DotNet::FormatException;

// A user type that is formatted through its ToString.
struct Point {
    int x = 1, y = 2;
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

TEST(CompositeFormatTest, PlaceholdersAlignmentAndBraces) {
    struct Case {
        std::string format;
        std::string expected;
    };
    // The number after the comma is a minimum width: positive pads on the left, negative on the
    // right, and longer text stays whole, as with width 2 and 0005. In {{{0}}} the doubled braces
    // are escapes around a plain {0}, which leaves {5}.
    const std::vector<Case> cases = {
        {"plain text", "plain text"},
        {"{0}", "5"},
        {"{1}-{0}-{1}", "abc-5-abc"},
        {"{{0}}", "{0}"},
        {"{{{0}}}", "{5}"},
        {"[{0,4}]", "[   5]"},
        {"[{0,-4}]", "[5   ]"},
        {"[{1,5}]", "[  abc]"},
        {"[{0 , -3}]", "[5  ]"},
        {"[{0,2:D4}]", "[0005]"},
        {"[{2,-4}]", "[中文  ]"},  // two characters, padded to four UTF-16 units
        {"[{2,3}]", "[ 中文]"},
    };
    const FormatArg args[] = {5, "abc", "中文"};
    for (const auto& c : cases) {
        EXPECT_EQ(FormatComposite(c.format, args), c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, NumbersAsTheInvariantCultureWritesThem) {
    struct Case {
        FormatArg arg;
        std::string format;
        std::string expected;
    };
    // Hex follows the width of the argument's type, so -1 gives eight digits as int32 and four as
    // int16. A float uses its own shortest digits, hence 0.1 for 0.1f, and null gives empty text.
    const std::vector<Case> cases = {
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {static_cast<std::int32_t>(-1), "X", "FFFFFFFF"},
        {static_cast<std::int16_t>(-1), "x", "ffff"},
        {1234567, "N", "1,234,567.00"},
        {1234567, "N0", "1,234,567"},
        {7, "F3", "7.000"},
        {12345, "E2", "1.23E+004"},
        {0.5, "P0", "50 %"},
        {0.256, "P1", "25.6 %"},
        {1234.5678, "F2", "1234.57"},
        {1234.5678, "N1", "1,234.6"},
        {-0.004, "F2", "-0.00"},
        {1234.5678, "E3", "1.235E+003"},
        {0.00012, "e1", "1.2e-004"},
        {0.1, "", "0.1"},
        {0.1f, "", "0.1"},
        {1e20, "", "1E+20"},
        {1234.5678, "0.00", "1234.57"},
        {1234567.0, "#,##0", "1,234,567"},
        {0.5, "#.##", ".5"},
        {0.25, "0%", "25%"},
        {7, "000", "007"},
        {true, "", "True"},
        {'x', "", "x"},
        {nullptr, "", ""},
        {static_cast<const char*>(nullptr), "", ""},
        {std::uint64_t{18446744073709551615ULL}, "", "18446744073709551615"},
        {std::int64_t{-9223372036854775807LL - 1}, "", "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        const FormatArg args[] = {c.arg};
        // An empty format yields {0:}, which has to act like {0}.
        EXPECT_EQ(FormatComposite("{0:" + c.format + "}", args), c.expected) << c.format << " " << c.expected;
    }
    EXPECT_EQ(Format("{0}", Point{}), "(1, 2)");
    // 2.25 is an exact half at one decimal and goes away from zero, to 2.3.
    EXPECT_EQ(Format("{0} and {1:F1}", std::string("text"), 2.25), "text and 2.3");
}

TEST(CompositeFormatTest, MalformedItemsRaiseFormatErrors) {
    const FormatArg one[] = {1};
    // {-1} counts as a malformed item, not as an index out of range, and the last entry is refused
    // for its width.
    for (const std::string format : {"{", "}", "{0", "{x}", "{0,}", "{0,-}", "a } b", "{0:{}", "{-1}", "{0,1000000}"}) {
        try {
            FormatComposite(format, one);
            ADD_FAILURE() << format << " was accepted";
        } catch (const FormatException& error) {
            EXPECT_STREQ(error.what(), "Input string was not in a correct format.") << format;
        }
    }
    try {
        // Well formed, but index 1 does not exist in a list of one, so a different message is due.
        FormatComposite("{1}", one);
        ADD_FAILURE();
    } catch (const FormatException& error) {
        EXPECT_STREQ(error.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
    const FormatArg text[] = {2.5};
    EXPECT_THROW(FormatComposite("{0:D2}", text), FormatException) << "D is for integers only";
    EXPECT_THROW(FormatComposite("{0}", {}), FormatException);
}

}  // namespace
