/*
 * Tests the per-type coders handed out by DataClient::GetDataCoder, and the UTF-8 repair, without
 * building whole records. ValueEquals decides whether a value counts as unchanged, with a
 * tolerance for floating point and a distinction between missing and empty for texts and byte
 * arrays. Decode reads at an offset: fixed-width types ignore the length they are given, while
 * texts and byte arrays take exactly that many bytes. Encode refuses missing values, and Sanitize
 * and SanitizedSize must agree on the repaired text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Foundation/Archive/DataClient.h"
#include "PrefsTestBytes.h"
#include "Utf8.h"

namespace Foundation::Archive {
namespace {

using PrefsTest::Hex;

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Values are unchanged when their absolute difference is strictly below the tolerance. Inf - Inf
// is NaN, and comparing NaN with a limit is false, so equal infinities and NaN count as changed.
TEST(DataCoderEquality, DoubleToleranceIsTheWidenedSinglePrecisionConstant) {
    const auto& coder = DataClient::GetDataCoder<double>();
    struct Case {
        double a, b;
        bool unchanged;
    } cases[] = {
        {1.0, 1.00005, true},
        {1.0, 1.0002, false},
        {1.00005, 1.0, true},
        {0.0, 9.9999997e-5, true},
        // Between 0.0001f widened (9.999999747e-05) and 1e-4: changed, although below 1e-4.
        {0.0, 9.9999999e-5, false},
        {0.0, 1e-4, false},
        {-1.0, 1.0, false},
        {Inf, Inf, false},
        {NaN, NaN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(coder.ValueEquals(c.a, c.b), c.unchanged);
    }
}

// The subtraction must stay in float. Floats just above 1 are about 1.19e-7 apart, so 1.0001f is
// rounded to 839 such steps, slightly more than 1e-4. The 0.0f and 0.0001f row hits the limit
// exactly and counts as changed, because the comparison is strict.
TEST(DataCoderEquality, FloatToleranceIsTakenInSinglePrecision) {
    const auto& coder = DataClient::GetDataCoder<float>();
    struct Case {
        float a, b;
        bool unchanged;
    } cases[] = {
        {1.0f, 1.00009f, true},
        // 1.0001f - 1.0f is 1.000166e-4 in single precision: just over the limit.
        {1.0f, 1.0001f, false},
        {0.0f, 0.0001f, false},
        {0.0f, 0.000099f, true},
        {-0.00004f, 0.00004f, true},
        {1.0f, -1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_EQ(coder.ValueEquals(c.a, c.b), c.unchanged);
    }
}

// The rows go both ways round for missing against empty, so a check of just one side would fail.
// "longer" begins with the same two elements, which means that the sizes must be compared too.
TEST(DataCoderEquality, BytesAndTextsTellMissingFromEmpty) {
    const auto& bytes = DataClient::GetDataCoder<Bytes>();
    const Bytes missing;
    const Bytes empty = std::vector<uint8_t>{};
    const Bytes ab = std::vector<uint8_t>{1, 2};
    struct Case {
        const char* name;
        Bytes a, b;
        bool equal;
    } cases[] = {
        {"both missing", missing, missing, true},
        {"missing, empty", missing, empty, false},
        {"empty, missing", empty, missing, false},
        {"missing, data", missing, ab, false},
        {"both empty", empty, empty, true},
        {"same contents", ab, std::vector<uint8_t>{1, 2}, true},
        {"one element differs", ab, std::vector<uint8_t>{1, 3}, false},
        {"longer", ab, std::vector<uint8_t>{1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bytes.ValueEquals(c.a, c.b), c.equal);
    }

    const auto& text = DataClient::GetDataCoder<Text>();
    EXPECT_TRUE(text.ValueEquals(std::nullopt, std::nullopt));
    EXPECT_FALSE(text.ValueEquals(std::nullopt, ""));
    EXPECT_TRUE(text.ValueEquals("键", "键"));
    EXPECT_FALSE(text.ValueEquals("a", "A"));  // ordinal
}

TEST(DataCoderDecode, FixedWidthCodersReadTheirWidthAndNoFurther) {
    // Two bytes for bool, then 1.5f at offset 2 and 1.0 as a double at offset 6, 14 bytes in all.
    // Offset 2 also serves as the zero byte for bool.
    const auto data = Hex("02 FF 00 00 C0 3F 00 00 00 00 00 00 F0 3F");
    const auto& boolean = DataClient::GetDataCoder<bool>();
    EXPECT_TRUE(boolean.Decode(data, 0, 1));
    EXPECT_TRUE(boolean.Decode(data, 1, 1));  // any non-zero byte
    EXPECT_FALSE(boolean.Decode(data, 2, 1));

    // The area length is not consulted, only the buffer's end.
    EXPECT_EQ(DataClient::GetDataCoder<float>().Decode(data, 2, 0), 1.5f);
    // A length of 100 reaches far past the buffer and is still accepted, because the eight bytes
    // from offset 6 end exactly at 14.
    EXPECT_EQ(DataClient::GetDataCoder<double>().Decode(data, 6, 100), 1.0);
    // Each read below misses the buffer by the smallest step: 7 + 8 and 11 + 4 both end at 15, -1
    // is before the start, and 14 is one past the last byte.
    EXPECT_THROW(DataClient::GetDataCoder<double>().Decode(data, 7, 8), std::out_of_range);
    EXPECT_THROW(DataClient::GetDataCoder<int32_t>().Decode(data, 11, 4), std::out_of_range);
    EXPECT_THROW(DataClient::GetDataCoder<int64_t>().Decode(data, -1, 8), std::out_of_range);
    EXPECT_THROW(boolean.Decode(data, 14, 1), std::out_of_range);
}

TEST(DataCoderDecode, VariableCodersTakeExactlyTheValueArea) {
    const auto data = Hex("61 62 63 64 65 66");
    EXPECT_EQ(DataClient::GetDataCoder<Text>().Decode(data, 1, 3), Text("bcd"));
    // An offset equal to the buffer's size is allowed with length 0 and gives an empty text, not a
    // missing one.
    EXPECT_EQ(DataClient::GetDataCoder<Text>().Decode(data, 6, 0), Text(""));
    EXPECT_EQ(DataClient::GetDataCoder<Bytes>().Decode(data, 4, 2), Bytes(Hex("65 66")));
    // 4 + 3 passes the end by one, and the next two pairs have a negative offset or length. The
    // last is refused although it asks for no bytes, since 7 is already beyond the end.
    for (auto [offset, length] : {std::pair{4, 3}, {-1, 2}, {0, -1}, {7, 0}}) {
        SCOPED_TRACE(std::to_string(offset) + "," + std::to_string(length));
        EXPECT_THROW(DataClient::GetDataCoder<Text>().Decode(data, offset, length), std::out_of_range);
        EXPECT_THROW(DataClient::GetDataCoder<Bytes>().Decode(data, offset, length), std::out_of_range);
    }
}

// An empty array encodes to no bytes at all, so a missing value has no form of its own to be
// stored in and has to be refused.
TEST(DataCoderEncode, MissingTextsAndArraysCannotBeEncoded) {
    EXPECT_THROW(DataClient::GetDataCoder<Text>().Encode(std::nullopt), std::invalid_argument);
    EXPECT_THROW(DataClient::GetDataCoder<Bytes>().Encode(std::nullopt), std::invalid_argument);
    EXPECT_TRUE(DataClient::GetDataCoder<Bytes>().Encode(std::vector<uint8_t>{}).empty());
}

// A replacement covers the longest run that could still begin a valid sequence. E9 94 is such a
// run and gives one. C0 can never lead, ED cannot be followed by A0, nor F4 by 90, so in those
// cases each byte is replaced separately.
TEST(DataCoderText, MaximalIllFormedSubpartsBecomeOneReplacementEach) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"well-formed", "a键😀", "a键😀"},
        {"stray continuation", "a\x80z", "a" + R + "z"},
        {"overlong lead", "\xC0\x80", R + R},
        {"truncated three-byte", "\xE9\x94", R},
        {"truncated then ASCII", "\xE9\x94z", R + "z"},
        {"truncated four-byte", "\xF0\x9F\x98", R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
        {"invalid lead", "\xFF\xFE", R + R},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8::Sanitize(c.in), c.out);
        EXPECT_EQ(Utf8::SanitizedSize(c.in), c.out.size());
        // U+FFFD is itself well formed, so repairing a repaired text must change nothing.
        EXPECT_EQ(Utf8::Sanitize(c.out), c.out);
    }
}

TEST(DataCoderText, IllFormedBytesAreFoundAtEveryPositionOfLongAsciiRuns) {
    // The check steps over ASCII several bytes at a time: put the odd bytes at every offset
    // around those steps.
    const std::string R = "\xEF\xBF\xBD";
    // The letters before and after add up to 70, so the odd bytes move from the very start to the
    // very end while the rest keeps its size.
    for (std::size_t at = 0; at <= 70; ++at) {
        SCOPED_TRACE(at);
        const std::string before(at, 'a');
        const std::string after(70 - at, 'b');
        // Four inputs per position: a cut-off sequence, a stray byte whose replacement adds 3 to
        // the size, a valid three-byte character that must survive, and plain ASCII.
        EXPECT_EQ(Utf8::Sanitize(before + "\xE9\x94" + after), before + R + after);
        EXPECT_EQ(Utf8::SanitizedSize(before + "\x80" + after), before.size() + 3 + after.size());
        EXPECT_EQ(Utf8::Sanitize(before + "键" + after), before + "键" + after);
        EXPECT_EQ(Utf8::Sanitize(before + after), before + after);
    }
}

}  // namespace
}  // namespace Foundation::Archive
