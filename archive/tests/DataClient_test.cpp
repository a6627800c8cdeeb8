/*
 * Pins the byte format of a record and the static functions that write and read it. A record is a
 * little-endian int32 length, a type id byte, an int32 key size K, the key's UTF-8 bytes and then
 * the value; the length counts what follows its own four bytes. The golden cases are built through
 * the typed and the untyped ToBytes, compared as hex and read back with ReadBytes. The remaining
 * tests check the header functions alone, then hand-build or misread records to reach lengths,
 * offsets, type ids and texts that must be refused or repaired.
 */
#include "Foundation/Archive/DataClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Foundation/Archive/NotSupportedException.h"
#include "PrefsTestBytes.h"
#include "RecordLayout.h"

namespace Foundation::Archive {
namespace {

using PrefsTest::Hex;
using PrefsTest::Raw;
using PrefsTest::ToHex;

// One record described twice: key, value and typeId feed the untyped writer, build calls the typed
// one, and both must give hex. The hex is compared as a string, so it must keep ToHex's form of
// upper-case pairs with single spaces.
struct GoldenCase {
    const char* name;
    std::string key;
    BoxedValue value;
    uint8_t typeId;
    std::function<std::vector<uint8_t>()> build;  // through the typed ToBytes<T>
    const char* hex;
};

// Files written by the original system must keep loading: these bytes are the format.
const std::vector<GoldenCase>& GoldenCases() {
    // The length can be worked out by hand as 1 for the type id, 4 for the key size, then the key
    // and value bytes. The first case gives 1 + 4 + 3 + 4 = 12, or 0C; an empty key with an empty
    // text gives 5.
    static const std::vector<GoldenCase> cases = {
        {"int", "abc", int32_t{1}, 2, [] { return DataClient::ToBytes<int32_t>("abc", 1); },
         "0C 00 00 00 02 03 00 00 00 61 62 63 01 00 00 00"},
        {"negative int, empty key", "", int32_t{-2}, 2, [] { return DataClient::ToBytes<int32_t>("", -2); },
         "09 00 00 00 02 00 00 00 00 FE FF FF FF"},
        {"bool true", "b", true, 1, [] { return DataClient::ToBytes<bool>("b", true); },
         "07 00 00 00 01 01 00 00 00 62 01"},
        {"bool false", "b", false, 1, [] { return DataClient::ToBytes<bool>("b", false); },
         "07 00 00 00 01 01 00 00 00 62 00"},
        {"float", "f", 1.5f, 3, [] { return DataClient::ToBytes<float>("f", 1.5f); },
         "0A 00 00 00 03 01 00 00 00 66 00 00 C0 3F"},
        {"long", "l", int64_t{0x0102030405060708}, 4,
         [] { return DataClient::ToBytes<int64_t>("l", 0x0102030405060708); },
         "0E 00 00 00 04 01 00 00 00 6C 08 07 06 05 04 03 02 01"},
        {"negative long", "l", int64_t{-2}, 4, [] { return DataClient::ToBytes<int64_t>("l", -2); },
         "0E 00 00 00 04 01 00 00 00 6C FE FF FF FF FF FF FF FF"},
        {"double", "d", 1.0, 5, [] { return DataClient::ToBytes<double>("d", 1.0); },
         "0E 00 00 00 05 01 00 00 00 64 00 00 00 00 00 00 F0 3F"},
        {"non-ASCII key and text", "键", "值", 6, [] { return DataClient::ToBytes<Text>("键", "值"); },
         "0B 00 00 00 06 03 00 00 00 E9 94 AE E5 80 BC"},
        {"empty key, empty text", "", "", 6, [] { return DataClient::ToBytes<Text>("", ""); },
         "05 00 00 00 06 00 00 00 00"},
        {"bytes", "", std::vector<uint8_t>{0xDE, 0xAD}, 7,
         [] {
             return DataClient::ToBytes<Bytes>("", std::vector<uint8_t>{0xDE, 0xAD});
         },
         "07 00 00 00 07 00 00 00 00 DE AD"},
        {"empty bytes", "k", std::vector<uint8_t>{}, 7,
         [] { return DataClient::ToBytes<Bytes>("k", std::vector<uint8_t>{}); },
         "06 00 00 00 07 01 00 00 00 6B"},
    };
    return cases;
}

TEST(DataClientGolden, RecordsHaveTheExactBytesAndReadBack) {
    for (const auto& c : GoldenCases()) {
        SCOPED_TRACE(c.name);
        const auto record = c.build();
        EXPECT_EQ(ToHex(record), c.hex);
        // The untyped road used when rewriting entries gives the same bytes.
        EXPECT_EQ(ToHex(DataClient::ToBytes(c.key, c.value, c.typeId)), c.hex);

        // ReadBytes wants the length as the header stores it, without the header's own four bytes:
        // the 16-byte record of the first case gives 12.
        const auto formatLength = static_cast<int32_t>(record.size()) - 4;
        const auto [key, value] = DataClient::ReadBytes(record, 0, formatLength);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, (Value{c.typeId, 0, formatLength, c.value}));
    }
}

// Setting bit 30 turns 12 into 0x4000000C, which is stored low byte first. The length survives the
// mark, so a reader can still step over the deleted record.
TEST(DataClientGolden, DeleteHeaderKeepsTheLengthAndSetsBit30) {
    EXPECT_EQ(ToHex(DataClient::ToDeleteBytes(12)), "0C 00 00 40");
    EXPECT_EQ(ToHex(DataClient::ToDeleteBytes(DataClient::MaxFormatLength)), "FF FF FF 7F");
    EXPECT_EQ(DataClient::ToFlag(DataClient::ToDeleteBytes(12), 0), std::make_pair(true, 12));

    try {
        // 2^30 is the smallest length refused, because its own bit 30 could not be told from the
        // delete mark.
        DataClient::ToDeleteBytes(0x40000000);
        // Reached only if nothing was thrown. The try block is there to check the message as well,
        // which EXPECT_THROW does not do.
        FAIL() << "expected a length error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Value is too long.");
    }
    // A negative length would produce a header with bit 31 set.
    EXPECT_THROW(DataClient::ToDeleteBytes(-1), std::invalid_argument);
}

TEST(DataClientGolden, RecordLengthMustStayBelowTwoToThe30) {
    // The arguments are key size and value size, and 5 is added for the type id and K: 5 + 3 +
    // (0x3FFFFFFF - 8) lands exactly on the limit.
    EXPECT_EQ(RecordLayout::CheckedFormatLength(3, 0x3FFFFFFF - 8), 0x3FFFFFFF);
    const std::size_t huge = std::numeric_limits<std::size_t>::max();
    // The first two pairs are one over the limit, through the value and through the key alone. The
    // last three would wrap in size_t: huge + 1 and twice (huge / 2 + 1) both come to 0, so a
    // plain sum would look like a tiny record.
    for (auto [keySize, valueSize] : {std::pair<std::size_t, std::size_t>{3, 0x3FFFFFFF - 7},
                                      {0x3FFFFFFB, 0},
                                      {huge, 1},
                                      {1, huge},
                                      {huge / 2 + 1, huge / 2 + 1}}) {
        SCOPED_TRACE(std::to_string(keySize) + " + " + std::to_string(valueSize));
        try {
            RecordLayout::CheckedFormatLength(keySize, valueSize);
            FAIL() << "expected a length error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Value is too long.");
        }
    }
}

// Only bit 30 is taken out of the length. With bit 31 set the length comes back negative, so
// 0xFFFFFFFF gives deleted and 0xBFFFFFFF.
TEST(DataClientHeader, ToFlagSplitsBit30AndLeavesBit31InTheLength) {
    struct Case {
        const char* hex;
        bool deleted;
        int32_t length;
    } cases[] = {
        {"0C 00 00 00", false, 12},
        {"0C 00 00 40", true, 12},
        {"0C 00 00 80", false, static_cast<int32_t>(0x8000000Cu)},
        {"0C 00 00 C0", true, static_cast<int32_t>(0x8000000Cu)},
        {"FF FF FF FF", true, static_cast<int32_t>(0xBFFFFFFFu)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        // Read at an offset, as the parser does for every record after the first.
        const auto bytes = PrefsTest::Cat({Hex("AA AA"), Hex(c.hex)});
        EXPECT_EQ(DataClient::ToFlag(bytes, 2), std::make_pair(c.deleted, c.length));
    }
}

TEST(DataClientHeader, Int32IsLittleEndianAtAnyOffsetAndBoundsChecked) {
    std::vector<uint8_t> buffer(7, 0xAA);
    // Writing at offset 2 of 7 bytes leaves filler on both sides, which shows that exactly four
    // bytes change.
    DataClient::Encode(0x01020304, buffer, 2);
    EXPECT_EQ(ToHex(buffer), "AA AA 04 03 02 01 AA");
    EXPECT_EQ(DataClient::Decode(buffer, 2), 0x01020304);
    // Offset 3 is the last one that fits, since 3 + 4 is the buffer's size.
    DataClient::Encode(-2, buffer, 3);
    EXPECT_EQ(DataClient::Decode(buffer, 3), -2);

    // 4 is the first offset that runs over the end and 7 is the end itself. With the largest
    // int32, offset + 4 would overflow, so the bounds check must not rely on that sum in 32 bits.
    for (int32_t offset : {4, 7, -1, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(offset);
        EXPECT_THROW(DataClient::Encode(1, buffer, offset), std::out_of_range);
        EXPECT_THROW(DataClient::Decode(buffer, offset), std::out_of_range);
        EXPECT_THROW(DataClient::ToFlag(buffer, offset), std::out_of_range);
    }
}

TEST(DataClientRead, ReadBytesReportsTheRecordStartAndTheLengthGiven) {
    const auto first = DataClient::ToBytes<Text>("name", "first");
    const auto second = DataClient::ToBytes<int32_t>("abc", 7);
    const auto file = PrefsTest::Cat({first, second});
    // The first record is 4 + 1 + 4 + 4 + 5 = 18 bytes, so the second starts at 18, and a result
    // relative to the record instead of the file would be noticed.
    const auto start = static_cast<int32_t>(first.size());

    const auto [key, value] = DataClient::ReadBytes(file, start, 12);
    EXPECT_EQ(key, "abc");
    EXPECT_EQ(value.TypeId, 2);
    EXPECT_EQ(value.Offset, start);  // the header, not the type id byte
    EXPECT_EQ(value.FormatLength, 12);
    EXPECT_EQ(value.Data, BoxedValue(int32_t{7}));
}

// FromBytes is given 4, the position of the type id, where ReadBytes would be given 0, the header.
// The length is 12 for both.
TEST(DataClientRead, FromBytesChecksTheTypeAndStartsAtTheTypeIdByte) {
    const auto record = DataClient::ToBytes<int32_t>("abc", 7);
    EXPECT_EQ(DataClient::FromBytes<int32_t>(record, 4, 12), std::make_pair(std::string("abc"), int32_t{7}));

    // The record holds type id 2 and int64_t has id 4. The stored id is compared instead of
    // reading the four value bytes as a wider number.
    try {
        DataClient::FromBytes<int64_t>(record, 4, 12);
        FAIL() << "expected a type error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "type not matched.");
    }
    EXPECT_THROW(DataClient::FromBytes<Text>(record, 4, 12), std::invalid_argument);
}

TEST(DataClientRead, RecordsThatDoNotFitTheirLengthOrTheDataAreRefused) {
    // This record is 16 bytes with a length of 12. A length of 13 ends one byte past the data, 11
    // leaves three bytes for an int32, and 4 holds the type id but just three bytes of K.
    const auto good = DataClient::ToBytes<int32_t>("abc", 7);
    EXPECT_THROW(DataClient::ReadBytes(good, 0, 13), std::out_of_range);  // past the end
    EXPECT_THROW(DataClient::ReadBytes(good, 0, 11), std::out_of_range);  // value too short
    EXPECT_THROW(DataClient::ReadBytes(good, 0, 4), std::out_of_range);   // no room for K
    EXPECT_THROW(DataClient::ReadBytes(good, 13, 12), std::out_of_range);
    EXPECT_THROW(DataClient::ReadBytes(good, -4, 12), std::out_of_range);

    // A text record whose key length reaches into the value area of its neighbour.
    const auto bigKey = PrefsTest::Cat({Raw(6, 6, 100, "a", {}), std::vector<uint8_t>(200, 0x61)});
    // A length of 6 leaves 6 - 5 = 1 byte for the key while K claims 100. The buffer does hold
    // that many bytes, so K has to be checked against the record's length and not just the end of
    // the data.
    EXPECT_THROW(DataClient::ReadBytes(bigKey, 0, 6), std::out_of_range);
    const auto negativeKey = Raw(9, 2, -1, "", {1, 0, 0, 0});
    EXPECT_THROW(DataClient::ReadBytes(negativeKey, 0, 9), std::out_of_range);
}

TEST(DataClientTypeIds, UnknownIdsAreNotSupported) {
    // 0 and 8 lie just outside the ids in use, 1 to 7, and 255 is the largest a byte can hold.
    for (uint8_t typeId : {0, 8, 255}) {
        SCOPED_TRACE(typeId);
        const std::string expected = "Not supported for typeId " + std::to_string(typeId);
        try {
            DataClient::GetEncodeData(typeId, int32_t{1});
            FAIL() << "expected NotSupportedException";
        } catch (const NotSupportedException& error) {
            EXPECT_EQ(error.what(), expected);
        }
        EXPECT_THROW(DataClient::ToBytes("k", int32_t{1}, typeId), NotSupportedException);

        // Everything but the type id is well formed (1 + 4 + 0 + 4 = 9), so the id is the one
        // reason to refuse it. Reading reports a fixed message, while writing names the id.
        const auto record = Raw(9, typeId, 0, "", {1, 0, 0, 0});
        try {
            DataClient::ReadBytes(record, 0, 9);
            FAIL() << "expected NotSupportedException";
        } catch (const NotSupportedException& error) {
            EXPECT_STREQ(error.what(), "Specified method is not supported.");
        }
    }
}

// The box must hold exactly the type its id stands for: an int32 is not widened for id 4, nor an
// int64 narrowed for id 2. An empty box is refused for texts and byte arrays too, so a missing
// value is never stored as an empty one.
TEST(DataClientTypeIds, BoxOfAnotherTypeOrMissingValueIsRefused) {
    EXPECT_THROW(DataClient::GetEncodeData(2, int64_t{1}), std::invalid_argument);
    EXPECT_THROW(DataClient::GetEncodeData(4, int32_t{1}), std::invalid_argument);
    EXPECT_THROW(DataClient::GetEncodeData(2, BoxedValue{}), std::invalid_argument);
    EXPECT_THROW(DataClient::GetEncodeData(6, BoxedValue{}), std::invalid_argument);
    EXPECT_THROW(DataClient::ToBytes("k", BoxedValue{}, 7), std::invalid_argument);
    EXPECT_THROW(DataClient::ToBytes<Text>("k", std::nullopt), std::invalid_argument);

    // GetEncodeData returns the value area alone, without header, type id or key.
    EXPECT_EQ(ToHex(DataClient::GetEncodeData(3, 1.5f)), "00 00 C0 3F");
    EXPECT_EQ(ToHex(DataClient::GetEncodeData(6, "ab")), "61 62");
}

TEST(DataClientText, IllFormedUtf8BecomesReplacementCharacters) {
    // A key the writer is given with a stray byte is stored as well-formed UTF-8 and K counts it.
    EXPECT_EQ(ToHex(DataClient::ToBytes<int32_t>("a\xFF", 1)),
              "0D 00 00 00 02 04 00 00 00 61 EF BF BD 01 00 00 00");

    // A damaged file yields well-formed texts that can be written back unchanged.
    const auto record = Raw(11, 6, 2, "\xE9\x94", {0x78, 0xC0, 0x80, 0x79});
    // The length and K count the damaged bytes as stored: 5 + 2 + 4 = 11. E9 94 is the start of a
    // cut-off sequence and becomes one replacement, whereas C0 and 80 become one each, so the
    // texts returned are longer than the bytes read.
    const auto [key, value] = DataClient::ReadBytes(record, 0, 11);
    EXPECT_EQ(key, "\xEF\xBF\xBD");
    EXPECT_EQ(value.Data, BoxedValue("x\xEF\xBF\xBD\xEF\xBF\xBDy"));
}

}  // namespace
}  // namespace Foundation::Archive
