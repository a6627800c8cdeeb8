#include <gtest/gtest.h>

#include <string>

#include "Support/DotNet.h"

namespace {

using Support::DotNet::Utf16Length;
using Support::DotNet::Utf16Truncate;

TEST(Utf16Test, CountsUnitsAsCSharpStringLength) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xc3\xa9", 1},                  // é
        {"\xe4\xb8\xad\xe6\x96\x87", 2},  // 中文
        {"\xf0\x9f\x98\x80", 2},          // an emoji outside the basic plane
        {"a\xf0\x9f\x98\x80"
         "b",
         4},
        {std::string("a\0b", 3), 3},
        // Broken UTF-8: one replacement character per maximal invalid subsequence.
        {"\xff", 1},
        {"\x80\x80", 2},
        {"\xe4\xb8", 1},  // truncated three-byte character
        {"\xe4\xb8"
         "a",
         2},
        {"\xf0\x9f\x98", 1},      // truncated four-byte character
        {"\xed\xa0\x80", 3},      // an encoded surrogate is not a character
        {"\xc0\xaf", 2},          // overlong form
        {"\xf4\x90\x80\x80", 4},  // beyond U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;
    }
}

TEST(Utf16Test, TruncateNeverSplitsACharacter) {
    const std::string mixed =
        "a\xf0\x9f\x98\x80\xe4\xb8\xad"
        "b";  // a, emoji (2), 中, b
    struct Case {
        std::string text;
        std::size_t maxUnits;
        std::string kept;
    };
    const Case cases[] = {
        {mixed, 0, ""},
        {mixed, 1, "a"},
        {mixed, 2, "a"},  // the emoji does not fit whole
        {mixed, 3, "a\xf0\x9f\x98\x80"},
        {mixed, 4, "a\xf0\x9f\x98\x80\xe4\xb8\xad"},
        {mixed, 5, mixed},
        {mixed, 500, mixed},
        {"", 3, ""},
        {"\xe4\xb8\xad\xe6\x96\x87", 1, "\xe4\xb8\xad"},
        {"\xff"
         "ab",
         2,
         "\xff"
         "a"},
        {"\xe4\xb8"
         "ab",
         1, "\xe4\xb8"},
    };
    for (const Case& c : cases) {
        const std::string kept = Utf16Truncate(c.text, c.maxUnits);
        EXPECT_EQ(kept, c.kept) << c.text << " / " << c.maxUnits;
        EXPECT_LE(Utf16Length(kept), c.maxUnits);
    }
}

TEST(WhiteSpaceTest, BlankAsDotNetCharIsWhiteSpaceSeesIt) {
    using Support::DotNet::IsNullOrWhiteSpace;
    struct Case {
        std::string text;
        bool blank;
    };
    const Case cases[] = {
        {"", true},
        {" \t\r\n\v\f", true},
        {"\xe3\x80\x80", true},              // ideographic space U+3000
        {" \xe3\x80\x80 \xc2\xa0", true},    // with a no-break space U+00A0
        {"\xe2\x80\x80\xe2\x80\x8a", true},  // U+2000 and U+200A
        {"\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\x9f\xe1\x9a\x80\xc2\x85", true},
        {"a", false},
        {" \xe3\x80\x80x", false},
        {"\xe2\x80\x8b", false},  // zero-width space U+200B is not white space
        {"\xe3\x80", false},      // truncated ideographic space
        {"\xc0\xa0", false},      // overlong form of a blank
        {"\xe0\x80\xa0", false},  // overlong form of a blank
        {std::string("\0", 1), false},
        {"\xe4\xb8\xad", false},  // 中
    };
    for (const Case& c : cases) EXPECT_EQ(IsNullOrWhiteSpace(c.text), c.blank) << c.text;
}

}  // namespace
