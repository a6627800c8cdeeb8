/*
 * Checks what each archive kind writes and what it makes of its files when they are read again.
 * The interface type passed to GetArchive selects the encoding; a test sets MemoryValue, calls
 * Save, and must run pool_ before the file can be examined. Rich carries the many member types
 * through a full save, restart and load, while the smaller Profile is compared with exact text or
 * bytes. The later tests write damaged or unexpected files by hand and look for a missing value
 * and a console message, or call the codecs directly for absent values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "ArchiveFixture.h"
#include "Foundation/Archive/BinaryRecordCodec.h"
#include "Foundation/Archive/DataContractJsonCodec.h"
#include "Foundation/Archive/XmlRecordCodec.h"

namespace ArchiveTests {

// Every member type the encodings handle.
struct Rich : Base {
    // The initial values differ from those in SampleRich for nearly all members, so a member that
    // is not stored shows up as a mismatch after loading.
    bool flag = false;
    std::int8_t tiny = 0;
    std::uint8_t byte = 0;
    std::int16_t shortValue = 0;
    std::uint16_t ushortValue = 0;
    std::uint32_t uintValue = 0;
    std::int64_t big = 0;
    std::uint64_t ubig = 0;
    float f = 0;
    double d = 0;
    std::string text;
    std::string empty;
    Kind kind = Kind::A;
    std::optional<int> maybe;
    std::optional<std::string> note;
    // vector<bool> hands out proxy objects instead of bool references, so code that handles other
    // vectors element by element may not work for it.
    std::vector<bool> bits;
    std::vector<std::string> words;
    std::array<int, 3> triple{};
    std::vector<std::vector<int>> grid;
    std::vector<Item> items;
    Item nested;
    // The defaulted comparison includes the Base part, so a lost base field fails the round trip
    // as well.
    bool operator==(const Rich&) const = default;
};
// A new member must be added here as well as to the struct, and given a value of its own in
// SampleRich; otherwise the round trip cannot show whether it is stored.
SORVEX_SERIALIZABLE_DERIVED(Rich, Base, flag, tiny, byte, shortValue, ushortValue, uintValue, big, ubig, f, d,
                            text, empty, kind, maybe, note, bits, words, triple, grid, items, nested)

namespace {

using namespace Foundation::Archive;
using Engine::LogType;

// Integers sit at the ends of their ranges, so a narrower or wrongly signed step in a codec
// changes them.
Rich SampleRich() {
    Rich r;
    r.a = -7;
    r.flag = true;
    r.tiny = -128;
    r.byte = 255;
    r.shortValue = -32768;
    r.ushortValue = 65535;
    r.uintValue = 4294967295u;
    r.big = std::numeric_limits<std::int64_t>::min();
    // 2^64 - 1 has no exact double, so a codec that passes integers through double would alter it.
    r.ubig = std::numeric_limits<std::uint64_t>::max();
    // 0.1f is not exact in decimal, so the text forms need enough digits to give back the same
    // float.
    r.f = 0.1f;
    // JSON numbers have no infinity, so the JSON forms need another way to carry it. NaN would not
    // do here, since it never equals itself and the comparison would fail.
    r.d = -std::numeric_limits<double>::infinity();
    // Outer spaces must not be trimmed, and quotes, tags and & need escaping. XML parsers turn a
    // raw \r\n into \n, so the \r has to be escaped there to survive.
    r.text = " line1\r\nline2\t\"quoted\" <tag> & \xE4\xB8\xAD\xE6\x96\x87 ";
    r.kind = Kind::C;
    r.maybe = 42;
    r.note = std::nullopt;
    r.bits = {true, false, true};
    r.words = {"one", "", "three"};
    r.triple = {1, 2, 3};
    // The empty row in the middle must be kept as a row, or {3} would move up.
    r.grid = {{1, 2}, {}, {3}};
    r.items = {Item{4}, Item{5}};
    r.nested = Item{6};
    return r;
}

class EncodingTest : public ArchiveTest {
protected:
    // The archive is opened by the name "rich" alone, and fileName is used just to check that the
    // kind added its own extension. A failed ASSERT leaves this helper but not the test, so the
    // remaining kinds are still tried.
    template <class I>
    void ExpectRoundTrip(const std::string& fileName) {
        SCOPED_TRACE(fileName);
        auto archive = Archives::GetArchive<I>("rich");
        archive->MemoryValue() = SampleRich();
        Tasks::Task<bool> save = archive->Save();
        pool_.RunAll();
        ASSERT_TRUE(save.Result());
        ASSERT_TRUE(Exists(fileName));
        // Without the restart, the value set above could be answered from memory, and the file
        // would not be tested.
        Restart();
        std::optional<Rich> loaded = Archives::GetArchive<I>("rich")->Value();
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, SampleRich());
        // Loading a file the same kind has just written must not report anything, not even an
        // unknown node.
        EXPECT_EQ(engine_->Console().Count(LogType::Warning) + engine_->Console().Count(LogType::Error), 0u);
    }

    template <class I>
    std::string SavedText(const std::string& fileName) {
        auto archive = Archives::GetArchive<I>("profile");
        archive->MemoryValue() = SampleProfile();
        (void)archive->Save();
        pool_.RunAll();
        return Read(fileName);
    }
};

TEST_F(EncodingTest, EveryKindRoundTripsEveryMemberType) {
    ExpectRoundTrip<IJsonArchive<Rich>>("rich.json");
    ExpectRoundTrip<IXmlArchive<Rich>>("rich.xml");
    ExpectRoundTrip<IBinaryArchive<Rich>>("rich.bin");
    ExpectRoundTrip<IDataContractArchive<Rich>>("rich.xxml");
    ExpectRoundTrip<IDataContractJsonArchive<Rich>>("rich.xjson");
}

TEST_F(EncodingTest, JsonIsTheEngineSerialisersCompactObject) {
    EXPECT_EQ(SavedText<IJsonArchive<Profile>>("profile.json"),
              R"({"a":1,"name":"x","kind":1,"items":[{"v":2}]})");
}

// The fields come out as a, items, kind, name, where the JSON and XML tests show a, name, kind,
// items. The order is part of both data contract forms.
TEST_F(EncodingTest, DataContractFormsOrderEachClassByName) {
    EXPECT_EQ(SavedText<IDataContractJsonArchive<Profile>>("profile.xjson"),
              R"({"a":1,"items":[{"v":2}],"kind":1,"name":"x"})");
    EXPECT_EQ(
        SavedText<IDataContractArchive<Profile>>("profile.xxml"),
        R"(<Profile xmlns="http://schemas.datacontract.org/2004/07/ArchiveTests" )"
        R"(xmlns:i="http://www.w3.org/2001/XMLSchema-instance"><a>1</a><items><Item><v>2</v></Item></items>)"
        R"(<kind>1</kind><name>x</name></Profile>)");
}

TEST_F(EncodingTest, XmlIsAnIndentedElementPerField) {
    EXPECT_EQ(SavedText<IXmlArchive<Profile>>("profile.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<Profile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <a>1</a>\n"
              "  <name>x</name>\n"
              "  <kind>1</kind>\n"
              "  <items>\n"
              "    <Item>\n"
              "      <v>2</v>\n"
              "    </Item>\n"
              "  </items>\n"
              "</Profile>\n");
}

TEST_F(EncodingTest, BinaryIsCerealsPortableLayout) {
    const std::string bytes = SavedText<IBinaryArchive<Profile>>("profile.bin");
    // The length is given because the bytes contain zeros, at which a plain C string would end: 1
    // + 1 + 4 + 8 + 1 + 4 + 8 + 4 = 31.
    const std::string expected = std::string(
        "\x01"                              // cereal: little-endian
        "\x01"                              // a value follows
        "\x01\x00\x00\x00"                  // a
        "\x01\x00\x00\x00\x00\x00\x00\x00"  // name: size
        "x"
        "\x01\x00\x00\x00"                  // kind
        "\x01\x00\x00\x00\x00\x00\x00\x00"  // items: size
        "\x02\x00\x00\x00",                 // items[0].v
        31);
    EXPECT_EQ(bytes, expected);
}

TEST_F(EncodingTest, XmlReportsUnknownNodesAndAttributesAndKeepsTheRest) {
    Write("profile.xml",
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
          "<Profile xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" extra=\"yes\">\n"
          "  <a>5</a>\n"
          "  <colour>blue</colour>\n"
          "  <name>kept</name>\n"
          "</Profile>\n");
    std::optional<Profile> loaded = Archives::GetArchive<IXmlArchive<Profile>>("profile")->Value();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->a, 5);
    EXPECT_EQ(loaded->name, "kept");
    // The file has no kind element, so the member keeps its initial value.
    EXPECT_EQ(loaded->kind, Kind::B);
    EXPECT_TRUE(engine_->Console().Contains(LogType::Warning, "Unknown Node:colour\tblue"));
    EXPECT_TRUE(engine_->Console().Contains(LogType::Warning, "Unknown attribute extra='yes'"));
}

TEST_F(EncodingTest, UnreadableXmlLogsTheReasonAndLoadsNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* reason;
    };
    // The rows cover a wrong root element, a document that ends early, a number that does not
    // parse, and a root that is not the expected one in the two data contract forms.
    const Case cases[] = {
        {"other.xml", "<Other><x>1</x></Other>",
         "Failed to serialize. Reason: <Other xmlns=''> was not expected."},
        {"broken.xml", "<Profile><a>1</a>", "Failed to serialize. Reason: There is an error in XML document"},
        {"badnumber.xml", "<Profile><a>one</a></Profile>", "Failed to serialize. Reason: There is an error"},
        {"other.xxml", "<Other xmlns=\"x\"/>", "Failed to serialize. Reason: Expecting element 'Profile'"},
        {"other.xjson", "[1]", "Failed to serialize. Reason: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        // The part before the dot is the archive's name and the ending picks the interface:
        // "other.xxml" becomes "other" read as IDataContractArchive. It does not end with ".xml",
        // so just one branch runs for each row.
        std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        std::optional<Profile> loaded;
        if (std::string(c.file).ends_with(".xml"))
            loaded = Archives::GetArchive<IXmlArchive<Profile>>(name)->Value();
        if (std::string(c.file).ends_with(".xxml")) {
            loaded = Archives::GetArchive<IDataContractArchive<Profile>>(name)->Value();
        }
        if (std::string(c.file).ends_with(".xjson")) {
            loaded = Archives::GetArchive<IDataContractJsonArchive<Profile>>(name)->Value();
        }
        EXPECT_FALSE(loaded.has_value());
        EXPECT_TRUE(engine_->Console().ContainsText(LogType::Warning, c.reason));
    }
}

TEST_F(EncodingTest, DamagedBinaryIsRefusedWithoutTrustingItsSizes) {
    const std::string good = BinaryRecordCodec::Write<Profile>(SampleProfile());
    // The name's size occupies the eight bytes from offset 6, so nine bytes cut it off after
    // three.
    Write("cut.bin", good.substr(0, 9));
    // A name claiming 2^62 bytes.
    std::string huge = good.substr(0, 6) + std::string("\x00\x00\x00\x00\x00\x00\x00\x40", 8);
    Write("huge.bin", huge);
    // Both files must load as nothing, and the reason is logged as an error here, whereas the XML
    // kinds log a warning.
    EXPECT_FALSE(Archives::GetArchive<IBinaryArchive<Profile>>("cut")->Value().has_value());
    EXPECT_FALSE(Archives::GetArchive<IBinaryArchive<Profile>>("huge")->Value().has_value());
    EXPECT_TRUE(engine_->Console().ContainsText(LogType::Error, "Deserialize failed:"));
    EXPECT_TRUE(engine_->Console().ContainsText(LogType::Error, "exceeds"));
}

TEST_F(EncodingTest, AbsentValuesHaveAFormEveryKindReadsBack) {
    const std::optional<Profile> none;
    EXPECT_FALSE(BinaryRecordCodec::Read<Profile>(BinaryRecordCodec::Write(none)).has_value());
    EXPECT_EQ(DataContractJsonCodec::Write(none), "null");
    EXPECT_FALSE(DataContractJsonCodec::Read<Profile>("null").has_value());
    // The search leaves out the attribute's prefix, because the two styles declare that namespace
    // under different ones, xsi and i.
    for (auto style : {XmlRecordCodec::Style::Serializer, XmlRecordCodec::Style::DataContract}) {
        const std::string text = XmlRecordCodec::Write(none, style);
        EXPECT_NE(text.find("nil=\"true\""), std::string::npos) << text;
        EXPECT_FALSE(XmlRecordCodec::Read<Profile>(text, style, {}).has_value());
    }
}

TEST_F(EncodingTest, PlainTextIsExactlyTheString) {
    const std::string text = "first line\r\nsecond\n\ttabbed \xE4\xB8\xAD\xE6\x96\x87\n";
    auto notes = Archives::GetArchive<IFileArchive>("notes.log");
    // The ending in the name is replaced by the kind's own, so "notes.log" is saved as notes.txt
    // and is found again as plain "notes".
    notes->MemoryValue() = text;
    (void)notes->Save();
    pool_.RunAll();
    // Mixed \r\n and \n and the final line break must reach the file unchanged, with no byte order
    // mark in front.
    EXPECT_EQ(Read("notes.txt"), text);
    Restart();
    EXPECT_EQ(Archives::GetArchive<IFileArchive>("notes")->Value(), text);
}

}  // namespace
}  // namespace ArchiveTests
