/*
 * Pins the binary form, equality and hash of ad value records. A fixed byte table is compared with
 * what the list writes and is then read back. Damaged variants of that table must give the records
 * in front of the damage and nothing after them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Sorvex/Extension/Tag/AdValueRecord.h"

namespace {

using Sorvex::Extension::Tag::AdValueRecord;
using Sorvex::Extension::Tag::AdValueRecordList;

const std::vector<std::uint8_t> kTwoRecords = {
    20, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x32, 0x54, 0x76, 0x98, 0x01, 0, 0,  //
    20, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};

TEST(AdValueRecordBytes, TwoRecordsAreTheirGoldenBytesAndReadBack) {
    const AdValueRecordList list{{{4, 6, 0x019876543210}, {2, -1, 1}}};
    EXPECT_EQ(list.ToBytes(), kTwoRecords);
    EXPECT_EQ(AdValueRecordList::FromBytes(kTwoRecords).Records, list.Records);
    EXPECT_EQ(list.Clone().Records, list.Records);
    // The list has no header or count of its own, so an empty one is zero bytes long.
    EXPECT_TRUE(AdValueRecordList{}.ToBytes().empty());
}

TEST(AdValueRecordBytes, EqualityAndThe397Hash) {
    // The two halves of the last field fold to 2 ^ 1 = 3. The hash then runs 4 * 397 = 1588, ^ 6 =
    // 1586, * 397 = 629642, ^ 3 = 629641.
    const AdValueRecord a{4, 6, 0x0000000100000002};
    EXPECT_EQ(a, (AdValueRecord{4, 6, 0x0000000100000002}));
    EXPECT_NE(a, (AdValueRecord{4, 6, 3}));
    // ((4 * 397) ^ 6) * 397 ^ (2 ^ 1)
    EXPECT_EQ(a.GetHashCode(), static_cast<std::int32_t>((((4u * 397u) ^ 6u) * 397u) ^ 3u));
    // Wraps in 32 bits and folds the high half of negative values.
    const AdValueRecord b{0x7FFFFFFF, -1, -1};
    // Both halves of -1 are 0xFFFFFFFF and cancel to 0 under XOR, hence the two zero terms.
    // Unsigned operands make the product wrap instead of overflowing.
    const std::uint32_t expected = ((0x7FFFFFFFu * 397u) ^ 0u) * 397u ^ 0u;
    EXPECT_EQ(b.GetHashCode(), static_cast<std::int32_t>(expected));
}

// Damage ends the read and keeps what came before it, never reading past the data.
TEST(AdValueRecordBytes, ReaderStopsAtDamage) {
    auto withLength = [](std::int32_t length, std::size_t recordBytes) {
        // 24 bytes are one whole record: a 4-byte length and the 20 bytes it counts.
        std::vector<std::uint8_t> bytes(kTwoRecords.begin(), kTwoRecords.begin() + 24);
        // Low byte first: -5 becomes 0xFFFFFFFB and is pushed as FB FF FF FF.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i)));
        bytes.resize(bytes.size() + recordBytes, 0x7F);
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::size_t records;
    };
    std::vector<Case> cases = {
        {"empty", {}, 0},
        {"zero length", withLength(0, 20), 1},
        {"negative length", withLength(-5, 20), 1},
        {"short record", withLength(12, 12), 1},
        {"length past the data", withLength(20, 19), 1},
        {"huge length", withLength(0x7FFFFFFF, 20), 1},
        {"longer record", withLength(28, 28), 2},
        {"three stray bytes", {1, 2, 3}, 0},
    };
    // Cuts of 1 to 23 leave 47 to 25 bytes, so the second record has begun but is incomplete each
    // time.
    for (std::size_t cut = 1; cut <= 23; ++cut) {
        cases.push_back({"tail cut", std::vector<std::uint8_t>(kTwoRecords.begin(), kTwoRecords.end() - cut), 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto list = AdValueRecordList::FromBytes(c.bytes);
        ASSERT_EQ(list.Records.size(), c.records);
        if (c.records > 0) EXPECT_EQ(list.Records[0], (AdValueRecord{4, 6, 0x019876543210}));
    }
    // A longer record reads its first 20 bytes and skips the rest.
    const auto longer = AdValueRecordList::FromBytes(withLength(28, 28));
    EXPECT_EQ(longer.Records[1].AdType, 0x7F7F7F7F);
}

}  // namespace
