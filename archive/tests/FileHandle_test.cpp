/*
 * Checks how Bytes2FileHandle turns a buffer of preference records into an ordered key table. The
 * tests join records from DataClient::ToBytes, Deleted and the hand-made Raw and Hex pieces, parse
 * them, and compare the table, usable length, count of deleted records and error flag. A record is
 * a four-byte header holding the body length, then a type byte, a four-byte key length, the key
 * and the value, so int "a" takes 4+1+4+1+4 = 14 bytes with a header of 10. The PrefsParse fixture
 * collects parser warnings, so tests can assert that damage is reported and good input stays
 * silent.
 */
#include "Foundation/Archive/FileHandle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/LogType.h"
#include "Foundation/Archive/ArchiveLog.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "PrefsTestBytes.h"

namespace Foundation::Archive {
namespace {

using PrefsTest::Cat;
using PrefsTest::Hex;
using PrefsTest::Raw;

// Turns a live record into a deleted one of the same size by overwriting its header alone. The
// header counts the body without its own four bytes, so a 14-byte record passes 10. The length
// must stay true because the parser steps over a deleted record by it.
std::vector<uint8_t> Deleted(std::vector<uint8_t> record) {
    const auto header = DataClient::ToDeleteBytes(static_cast<int32_t>(record.size()) - 4);
    std::copy(header.begin(), header.end(), record.begin());
    return record;
}

class PrefsParse : public ::testing::Test {
protected:
    void SetUp() override {
        ArchiveLog::SetWarningSink([this](std::string_view message) { warnings.emplace_back(message); });
    }
    // Detaches the sink, whose lambda holds a pointer to this fixture; left in place, a later
    // warning would write into a destroyed object.
    void TearDown() override { ArchiveLog::SetWarningSink(nullptr); }

    // Warnings in order of arrival. Tests that count them for several parses clear the list in
    // between.
    std::vector<std::string> warnings;
};

TEST_F(PrefsParse, ReadsLiveRecordsAndSkipsDeletedOnesUnread) {
    const auto a = DataClient::ToBytes<int32_t>("a", 1);
    // The body of a deleted record is never looked at, however broken.
    auto junk = Deleted(DataClient::ToBytes<Text>("b", "xy"));
    // Byte 4 is the type id and byte 5 belongs to the key length, so a parser that decoded this
    // body would report damage.
    junk[4] = 0xEE;
    junk[5] = 0xFF;
    const auto c = DataClient::ToBytes<Bytes>("c", std::vector<uint8_t>{9, 8, 7});
    const auto d = DataClient::ToBytes<double>("d", -2.5);
    const auto file = Cat({a, junk, c, d});

    const auto handle = Bytes2FileHandle(file);
    EXPECT_FALSE(handle.OccurError);
    EXPECT_EQ(handle.FileLength, static_cast<int32_t>(file.size()));
    EXPECT_EQ(handle.GarbageCount, 1);
    ASSERT_EQ(handle.DataFromFile.size(), 3u);
    // Offsets count from the start of the file and include deleted records, so "c" starts after
    // both "a" and the junk.
    const auto cOffset = static_cast<int32_t>(a.size() + junk.size());
    // A Value lists type id, offset, length without the header, and the decoded data: for "a" that
    // is type 2 at offset 0 with 1+4+1+4 = 10 bytes.
    EXPECT_EQ(handle.DataFromFile[0], (std::pair<std::string, Value>{"a", {2, 0, 10, int32_t{1}}}));
    EXPECT_EQ(handle.DataFromFile[1],
              (std::pair<std::string, Value>{"c", {7, cOffset, 9, std::vector<uint8_t>{9, 8, 7}}}));
    EXPECT_EQ(handle.DataFromFile[2].first, "d");
    EXPECT_EQ(handle.DataFromFile[2].second.Data, BoxedValue(-2.5));
    EXPECT_TRUE(warnings.empty());
}

// Deleted records neither hold a place in the table nor remove a live value: the first file starts
// with a deleted "a", so "b" comes first, and the trailing deleted "b" leaves the live one alone.
TEST_F(PrefsParse, LaterRecordOfAKeyReplacesTheEarlierInItsPlace) {
    const auto first = DataClient::ToBytes<int32_t>("a", 1);
    const auto other = DataClient::ToBytes<int64_t>("b", 2);
    const auto again = DataClient::ToBytes<Text>("a", "now a text");
    const auto file = Cat({Deleted(first), other, again, Deleted(DataClient::ToBytes<int32_t>("b", 3))});

    const auto handle = Bytes2FileHandle(file);
    EXPECT_EQ(handle.GarbageCount, 2);
    ASSERT_EQ(handle.DataFromFile.size(), 2u);
    EXPECT_EQ(handle.DataFromFile[0].first, "b");
    EXPECT_EQ(handle.DataFromFile[1].first, "a");

    // Both records of "a" live: the last one wins, wherever the key first appeared.
    const auto live = Cat({first, other, again});
    const auto replaced = Bytes2FileHandle(live);
    ASSERT_EQ(replaced.DataFromFile.size(), 2u);
    EXPECT_EQ(replaced.DataFromFile[0].first, "a");
    const Value* a = replaced.Find("a");
    ASSERT_NE(a, nullptr);
    // The entry keeps its slot but takes offset and length from the later record: 14 bytes of int
    // record plus 18 of long record put it at 32, and its type changes from 2 to 6.
    EXPECT_EQ(*a, (Value{6, static_cast<int32_t>(first.size() + other.size()),
                         static_cast<int32_t>(again.size()) - 4, "now a text"}));
    EXPECT_EQ(replaced.Find("missing"), nullptr);
}

// Each tail follows a good prefix of two live records and a deleted one. Whatever the damage, the
// parse has to end at the prefix with its results intact, raise the error flag and warn once,
// without throwing.
TEST_F(PrefsParse, DamagedRecordStopsTheParseAndKeepsEverythingBefore) {
    const auto prefix =
        Cat({DataClient::ToBytes<int32_t>("a", 1), Deleted(DataClient::ToBytes<Text>("old", "x")),
             DataClient::ToBytes<Text>("b", "xy")});
    const auto cut = DataClient::ToBytes<int32_t>("cut", 5);
    const auto cutText = DataClient::ToBytes<Text>("t", "a longer text");
    // In the Raw rows the arguments are header, type id, key length, key and value bytes; a sound
    // int record would have 10, 2 and 1. Key length 6 leaves only 10 - 5 = 5 bytes for the key, so
    // it crosses the record's end although the 20 extra bytes keep it inside the file. The last
    // two rows show that deleted records are still bounds-checked and that the parser does not
    // search for a good record after damage.
    struct Case {
        const char* name;
        std::vector<uint8_t> tail;
    } cases[] = {
        {"cut fixed-width record", {cut.begin(), cut.end() - 1}},
        {"cut text record", {cutText.begin(), cutText.end() - 3}},
        {"one stray byte", Hex("01")},
        {"two stray bytes", Hex("01 02")},
        {"three stray bytes", Hex("01 02 03")},
        {"unknown type id", Raw(10, 8, 1, "k", {1, 0, 0, 0})},
        {"type id zero", Raw(10, 0, 1, "k", {1, 0, 0, 0})},
        {"negative key length", Raw(10, 2, -1, "k", {1, 0, 0, 0})},
        {"key longer than the record",
         Cat({Raw(10, 2, 6, "k", {1, 0, 0, 0}), std::vector<uint8_t>(20, 0x61)})},
        {"length past the end", Raw(0x100, 2, 1, "k", {1, 0, 0, 0})},
        {"bit 31 set", Raw(0x8000000A, 2, 1, "k", {1, 0, 0, 0})},
        {"bits 30 and 31 set", Raw(0xC000000A, 2, 1, "k", {1, 0, 0, 0})},
        {"int with three value bytes", Raw(9, 2, 1, "k", {1, 0, 0})},
        {"double with seven value bytes", Raw(13, 5, 1, "k", {0, 0, 0, 0, 0, 0, 0})},
        {"long with seven value bytes", Raw(13, 4, 1, "k", {1, 0, 0, 0, 0, 0, 0})},
        {"bool without its byte", Raw(6, 1, 1, "k", {})},
        {"zero header", Hex("00 00 00 00 02 00 00 00 00 01 00 00 00")},
        {"deleted record past the end", Raw(0x40000100, 2, 1, "k", {1, 0, 0, 0})},
        {"valid records after the damage", Cat({Hex("01"), DataClient::ToBytes<int32_t>("late", 2)})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        const auto handle = Bytes2FileHandle(Cat({prefix, c.tail}));
        EXPECT_TRUE(handle.OccurError);
        // FileLength is where the damaged record begins, not the size of the input, so it marks
        // the end of the usable data.
        EXPECT_EQ(handle.FileLength, static_cast<int32_t>(prefix.size()));
        EXPECT_EQ(handle.GarbageCount, 1);
        ASSERT_EQ(handle.DataFromFile.size(), 2u);
        EXPECT_EQ(handle.DataFromFile[0].second.Data, BoxedValue(int32_t{1}));
        EXPECT_EQ(handle.DataFromFile[1].second.Data, BoxedValue("xy"));
        ASSERT_EQ(warnings.size(), 1u);
        // With position 0, rfind can match only at the start, which makes this a prefix test.
        EXPECT_EQ(warnings[0].rfind("Load From File failed.", 0), 0u) << warnings[0];
        EXPECT_NE(warnings[0].find("stacktrace:"), std::string::npos) << warnings[0];
    }
}

// A fixed-width value is read from the start of its area; a longer area is a good record (its extra bytes
// are ignored), a shorter one is damage.
TEST_F(PrefsParse, FixedWidthValuesReadTheirWidthAndIgnoreTheRestOfTheArea) {
    // Values are little-endian: in the long row, low word 1 and high word 2 give 0x200000001, and
    // 00 00 C0 3F is the float 1.5. The filler after them would spoil the result if the parser
    // read from the end of the area.
    struct Case {
        const char* name;
        uint8_t typeId;
        std::vector<uint8_t> area;
        BoxedValue expected;
    } cases[] = {
        {"bool", 1, {1, 0xEE, 0xEE}, BoxedValue(true)},
        {"int", 2, {7, 0, 0, 0, 0xEE}, BoxedValue(int32_t{7})},
        {"float", 3, {0, 0, 0xC0, 0x3F, 1, 2, 3, 4}, BoxedValue(1.5f)},
        {"long", 4, {1, 0, 0, 0, 2, 0, 0, 0, 0xEE, 0xEE}, BoxedValue(int64_t{0x200000001})},
        {"double", 5, {0, 0, 0, 0, 0, 0, 0x04, 0xC0, 0xEE}, BoxedValue(-2.5)},
    };
    const auto after = DataClient::ToBytes<Text>("after", "still read");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        // The header covers type byte, key length, one-byte key and area, so the bool row gives
        // 5+1+3 = 9. The record stored behind it is found only if the parser advances by this
        // length and not by the width of the value.
        const auto wide = Raw(static_cast<uint32_t>(5 + 1 + c.area.size()), c.typeId, 1, "k", c.area);
        const auto handle = Bytes2FileHandle(Cat({wide, after}));
        EXPECT_FALSE(handle.OccurError);
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(handle.FileLength, static_cast<int32_t>(wide.size() + after.size()));
        ASSERT_EQ(handle.DataFromFile.size(), 2u);
        const Value* k = handle.Find("k");
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(*k, (Value{c.typeId, 0, static_cast<int32_t>(wide.size()) - 4, c.expected}));
        EXPECT_EQ(handle.Find("after")->Data, BoxedValue("still read"));
    }
}

TEST_F(PrefsParse, ManyKeysRepeatedKeepFirstOrderAndLastValue) {
    // Enough keys that lookups in the key index collide.
    std::vector<uint8_t> file;
    // Each round writes all 500 keys with the round number as value, so the table should keep the
    // order of round 0 and the value 2 of the last round.
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 500; ++k) {
            const auto record = DataClient::ToBytes<int32_t>("k" + std::to_string(k), round);
            file.insert(file.end(), record.begin(), record.end());
        }
    }
    const auto handle = Bytes2FileHandle(file);
    EXPECT_FALSE(handle.OccurError);
    ASSERT_EQ(handle.DataFromFile.size(), 500u);
    for (int k = 0; k < 500; ++k) {
        EXPECT_EQ(handle.DataFromFile[k].first, "k" + std::to_string(k));
        EXPECT_EQ(handle.DataFromFile[k].second.Data, BoxedValue(int32_t{2}));
    }
}

TEST_F(PrefsParse, WarningJoinsMessageAndLocationWithoutSeparators) {
    const auto record = DataClient::ToBytes<bool>("k", true);
    const auto handle = Bytes2FileHandle(Cat({record, Hex("01 02 03")}));
    // A header of 4, type 1, key length 4, key 1 and bool 1 make 11 bytes, which is where the
    // stray bytes start; the 14 in the message is the whole input.
    EXPECT_EQ(handle.FileLength, 11);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0],
              "Load From File failed.Index was outside the bounds of the array.stacktrace:"
              "  at Foundation::Archive::Bytes2FileHandle (record at offset 11 of 14 bytes)");
}

// A plain TEST, because the fixture's sink would catch the warning. With a null sink the message
// goes to the engine's console, so the engine is created before the parse.
TEST(PrefsParseLog, WithoutASinkTheWarningReachesTheEngineConsole) {
    Engine::GameEngine engine;
    ArchiveLog::SetWarningSink(nullptr);
    Bytes2FileHandle(Hex("01"));
    const auto line = engine.Console().Find(Engine::LogType::Warning, "Load From File failed.");
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->text.find("stacktrace:"), std::string::npos);
}

TEST_F(PrefsParse, DamageAtTheStartGivesAnEmptyTableAndNoInputGivesNoError) {
    // Damage in the very first record leaves 0 as the usable length. Empty input gives the same
    // length and table, so only the error flag and the warning tell the two apart.
    const auto damaged = Bytes2FileHandle(Hex("FF FF FF FF 00"));
    EXPECT_TRUE(damaged.OccurError);
    EXPECT_EQ(damaged.FileLength, 0);
    EXPECT_TRUE(damaged.DataFromFile.empty());

    warnings.clear();
    const auto empty = Bytes2FileHandle({});
    EXPECT_FALSE(empty.OccurError);
    EXPECT_EQ(empty.FileLength, 0);
    EXPECT_EQ(empty.GarbageCount, 0);
    EXPECT_TRUE(empty.DataFromFile.empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PrefsParse, InputAboveOneMebibyteIsRefusedWhole) {
    // Exactly at the limit still parses: one byte-array record filling it.
    const std::string key = "big";
    // Nine bytes of header, type id and key length plus the three-byte key leave 1048576 - 12 =
    // 1048564 bytes for the value.
    const std::size_t valueSize = MaxPreferenceBytes - 9 - key.size();
    auto file = DataClient::ToBytes<Bytes>(key, std::vector<uint8_t>(valueSize, 0x5A));
    ASSERT_EQ(file.size(), static_cast<std::size_t>(MaxPreferenceBytes));
    const auto handle = Bytes2FileHandle(file);
    EXPECT_FALSE(handle.OccurError);
    EXPECT_EQ(handle.FileLength, MaxPreferenceBytes);

    // One byte over the limit is refused with an exception, unlike damage, which still yields a
    // partial table. Without the size check this zero would be just a stray byte.
    file.push_back(0);
    try {
        Bytes2FileHandle(file);
        FAIL() << "expected NotSupportedException";
    } catch (const NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "bytes is too large!=>1048577");
    }
}

}  // namespace
}  // namespace Foundation::Archive
