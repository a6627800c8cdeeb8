/*
 * Checks how JsonUtility turns structs into JSON text and back, using small types declared here. A
 * macro after each type lists its members, and reading, overwriting, writing and cloning work from
 * that list; a map type goes through a custom adapter instead. The tests pin the exact output
 * text, exact number round trips, and the rule that a member whose JSON is missing or does not fit
 * keeps its value, while broken text raises an exception.
 */
#include "Engine/JsonUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace JsonUtilityTest {

using Engine::JsonException;
using Engine::JsonUtility;

// Written as the numbers 0, 1 and 2, so reordering the names changes the expected texts. The name
// as a string, "C", is not accepted on reading.
enum class Kind { A, B, C };

struct Item {
    int v = 0;
};
SORVEX_SERIALIZABLE(Item, v)

struct Base {
    int a = 1;
};
SORVEX_SERIALIZABLE(Base, a)

struct Record : Base {
    std::string name;
    Kind kind = Kind::B;
    std::vector<Item> items;
};
// Lists only Record's own members; a comes through Base and is written ahead of them.
SORVEX_SERIALIZABLE_DERIVED(Record, Base, name, kind, items)

struct Deeper : Record {
    bool flag = true;
};
SORVEX_SERIALIZABLE_DERIVED(Deeper, Record, flag)

enum class Small : std::uint8_t { Zero, Max = 255 };

// Gathers the supported member shapes in one type. The order in the macro below is the order of
// the text, which some tests search for neighbouring members.
struct AllTypes {
    bool b = false;
    std::int8_t i8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    Kind kind = Kind::A;
    Small small = Small::Zero;
    Item item;
    std::vector<std::vector<int>> grid;
    std::array<Item, 2> pair{};
    std::vector<bool> bits;
    std::optional<std::string> maybe;
    std::optional<Item> maybeItem;
    std::vector<std::string> texts;
};
SORVEX_SERIALIZABLE(AllTypes, b, i8, u8, i16, u16, i32, u32, i64, u64, f, d, s, kind, small, item, grid, pair,
                    bits, maybe, maybeItem, texts)

bool operator==(const Item& x, const Item& y) {
    // Comparing the std::array<Item, 2> member in the round trip test needs this operator.
    return x.v == y.v;
}

// A member name C++ cannot spell.
struct Response {
    std::string status;
    int errno_ = 0;
    Item data;
};
// The parenthesised pair gives a member and its JSON key. The key "errno" cannot be the member's
// name, because the C library defines errno as a macro.
SORVEX_SERIALIZABLE(Response, status, (errno_, "errno"), data)

struct Empty {};
SORVEX_SERIALIZABLE(Empty)

TEST(JsonUtilityTest, WritesFieldsInOrderBaseFirstEnumsAsNumbers) {
    Record record;
    record.name = "x";
    record.items.push_back({2});
    EXPECT_EQ(JsonUtility::ToJson(record), R"({"a":1,"name":"x","kind":1,"items":[{"v":2}]})");

    Deeper deeper;
    deeper.a = 7;
    EXPECT_EQ(JsonUtility::ToJson(deeper), R"({"a":7,"name":"","kind":1,"items":[],"flag":true})");

    Response response{"ok", 3, {4}};
    EXPECT_EQ(JsonUtility::ToJson(response), R"({"status":"ok","errno":3,"data":{"v":4}})");
    EXPECT_EQ(JsonUtility::ToJson(Empty{}), "{}");
}

TEST(JsonUtilityTest, PrettyPrintIndentsFourSpaces) {
    Record record;
    record.name = "x";
    record.items = {{2}, {3}};
    EXPECT_EQ(JsonUtility::ToJson(record, true),
              "{\n"
              "    \"a\": 1,\n"
              "    \"name\": \"x\",\n"
              "    \"kind\": 1,\n"
              "    \"items\": [\n"
              "        {\n"
              "            \"v\": 2\n"
              "        },\n"
              "        {\n"
              "            \"v\": 3\n"
              "        }\n"
              "    ]\n"
              "}");
}

// Many values sit at the edge of their type's range. The 64-bit ones would lose digits on a way
// through double, which holds every whole number exactly only up to 2^53.
TEST(JsonUtilityTest, EveryMemberTypeRoundTrips) {
    AllTypes in;
    in.b = true;
    in.i8 = std::numeric_limits<std::int8_t>::min();
    in.u8 = 255;
    in.i16 = -32768;
    in.u16 = 65535;
    in.i32 = std::numeric_limits<std::int32_t>::min();
    in.u32 = std::numeric_limits<std::uint32_t>::max();
    in.i64 = std::numeric_limits<std::int64_t>::min();
    in.u64 = std::numeric_limits<std::uint64_t>::max();
    in.f = 0.1f;
    in.d = 0.1 + 0.2;
    // Covers quotes, backslashes, short escapes, a control character without one, and multi-byte
    // UTF-8 text.
    in.s = "quote\" backslash\\ tab\t newline\n \x01 中文 😀";
    in.kind = Kind::C;
    in.small = Small::Max;
    in.item = {42};
    in.grid = {{1, 2}, {}, {3}};
    in.pair = {Item{5}, Item{6}};
    in.bits = {true, false, true};
    in.maybe = "present";
    // maybeItem stays unset, so the text must hold null for it and reading must give an empty
    // optional.
    in.texts = {"", "a"};

    const std::string text = JsonUtility::ToJson(in);
    EXPECT_NE(text.find(R"("i64":-9223372036854775808,"u64":18446744073709551615)"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("f":0.1,"d":0.30000000000000004)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("grid":[[1,2],[],[3]])"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("maybe":"present","maybeItem":null)"), std::string::npos) << text;

    const AllTypes out = JsonUtility::FromJson<AllTypes>(text);
    EXPECT_EQ(out.b, in.b);
    EXPECT_EQ(out.i8, in.i8);
    EXPECT_EQ(out.u8, in.u8);
    EXPECT_EQ(out.i16, in.i16);
    EXPECT_EQ(out.u16, in.u16);
    EXPECT_EQ(out.i32, in.i32);
    EXPECT_EQ(out.u32, in.u32);
    EXPECT_EQ(out.i64, in.i64);
    EXPECT_EQ(out.u64, in.u64);
    EXPECT_EQ(out.f, in.f);
    EXPECT_EQ(out.d, in.d);
    EXPECT_EQ(out.s, in.s);
    EXPECT_EQ(out.kind, in.kind);
    EXPECT_EQ(out.small, in.small);
    EXPECT_EQ(out.item.v, 42);
    EXPECT_EQ(out.grid, in.grid);
    EXPECT_EQ(out.pair, in.pair);
    EXPECT_EQ(out.bits, in.bits);
    EXPECT_EQ(out.maybe, in.maybe);
    EXPECT_FALSE(out.maybeItem.has_value());
    EXPECT_EQ(out.texts, in.texts);
    EXPECT_EQ(JsonUtility::ToJson(out), text);
    EXPECT_EQ(JsonUtility::ToJson(JsonUtility::Clone(in)), text);
}

// The order f, d matters: the random test cuts both numbers out of the text at fixed offsets.
struct Numbers {
    float f = 0;
    double d = 0;
};
SORVEX_SERIALIZABLE(Numbers, f, d)

// The significant digits of a number text, without leading or trailing zeros.
std::string Significant(std::string_view text) {
    // Takes the digits before any exponent, without sign and point. "-909036300000.0" gives
    // "9090363000000" and then "9090363"; "0.0001" gives "00001" and then "1"; nothing but zeros
    // gives "0".
    std::string digits;
    for (char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '0' && c <= '9') digits += c;
    }
    const auto first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// Without a precision, std::to_chars gives the fewest digits that read back to the same value of
// type T, so a float and a double of nearly the same value can differ in length. This is the
// yardstick for the writer's digits.
template <typename T>
std::string ShortestDigits(T value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Significant(std::string_view(buffer, static_cast<std::size_t>(end.ptr - buffer)));
}

// Floats print with their own shortest digits, doubles with theirs, and both read back exactly.
TEST(JsonUtilityTest, FloatingPointTextIsShortestAndExact) {
    struct Case {
        float f;
        double d;
        const char* text;
    };
    // The float -909036290048 is identified by seven digits, so it prints as -909036300000.0. The
    // rows also pin the change to exponents: 0.0001 and 16777216.0 are plain, 1e-05 and 1e+15 are
    // not.
    const Case cases[] = {
        {0.1f, 0.1, R"({"f":0.1,"d":0.1})"},
        {5.0f, 5.0, R"({"f":5.0,"d":5.0})"},
        {-0.0f, -0.0, R"({"f":-0.0,"d":-0.0})"},
        {3.4028235e38f, 1e20, R"({"f":3.4028235e+38,"d":1e+20})"},
        {1e-45f, 5e-324, R"({"f":1e-45,"d":5e-324})"},
        {0.0001f, 0.00001, R"({"f":0.0001,"d":1e-05})"},
        {16777216.0f, 1e15, R"({"f":16777216.0,"d":1e+15})"},
        {-909036290048.0f, 123456.0, R"({"f":-909036300000.0,"d":123456.0})"},
        {3.2454948e20f, 1.5e300, R"({"f":3.2454948e+20,"d":1.5e+300})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonUtility::ToJson(Numbers{c.f, c.d}), c.text);
    }

    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(99);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t bits = random();
        Numbers value;
        // One random word supplies both values: its low 32 bits are the float and all 64 are the
        // double, which reaches very large, very small and negative numbers.
        const auto low = static_cast<std::uint32_t>(bits);
        std::memcpy(&value.f, &low, sizeof value.f);
        std::memcpy(&value.d, &bits, sizeof value.d);
        // Infinities and NaN are written as strings, so the digit checks below do not apply to
        // them.
        if (!std::isfinite(value.f) || !std::isfinite(value.d)) continue;
        const std::string text = JsonUtility::ToJson(value);
        const Numbers back = JsonUtility::FromJson<Numbers>(text);
        // Compares bytes, because == would accept 0.0 in place of -0.0.
        ASSERT_EQ(std::memcmp(&back.f, &value.f, sizeof value.f), 0) << text;
        ASSERT_EQ(std::memcmp(&back.d, &value.d, sizeof value.d), 0) << text;

        const std::size_t comma = text.find(',');
        // Five characters, {"f":, stand before the first number, and five counted from the comma,
        // ,"d":, before the second. The closing brace left on the second is no digit, so
        // Significant drops it.
        ASSERT_EQ(Significant(text.substr(5, comma - 5)), ShortestDigits(value.f)) << text;
        ASSERT_EQ(Significant(text.substr(comma + 5)), ShortestDigits(value.d)) << text;
    }
}

TEST(JsonUtilityTest, NonFiniteNumbersRoundTripAsStrings) {
    AllTypes value;
    value.f = std::numeric_limits<float>::infinity();
    value.d = std::numeric_limits<double>::quiet_NaN();
    const std::string text = JsonUtility::ToJson(value);
    EXPECT_NE(text.find(R"("f":"Infinity","d":"NaN")"), std::string::npos) << text;
    const AllTypes back = JsonUtility::FromJson<AllTypes>(text);
    EXPECT_EQ(back.f, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(back.d));
    EXPECT_EQ(JsonUtility::FromJson<AllTypes>(R"({"d":"-Infinity"})").d,
              -std::numeric_limits<double>::infinity());
}

// FromJson begins with a default object, so absent members show their initialisers: a is 1 and
// kind is B. FromJsonOverwrite begins with the caller's object, so there only kind changes.
TEST(JsonUtilityTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const auto record = JsonUtility::FromJson<Record>(
        R"({"extra":{"deep":[1,{"x":null}]},"name":"n","items":[{"v":1,"w":2},{}],"more":[true]})");
    EXPECT_EQ(record.a, 1);
    EXPECT_EQ(record.kind, Kind::B);
    EXPECT_EQ(record.name, "n");
    ASSERT_EQ(record.items.size(), 2u);
    EXPECT_EQ(record.items[0].v, 1);
    EXPECT_EQ(record.items[1].v, 0);

    Record existing;
    existing.a = 5;
    existing.name = "keep";
    existing.items = {{9}};
    JsonUtility::FromJsonOverwrite(R"({"kind":2})", existing);
    EXPECT_EQ(existing.a, 5);
    EXPECT_EQ(existing.name, "keep");
    EXPECT_EQ(existing.kind, Kind::C);
    EXPECT_EQ(existing.items.size(), 1u);

    // Of duplicate members the last counts.
    EXPECT_EQ(JsonUtility::FromJson<Item>(R"({"v":1,"v":2})").v, 2);
}

// A member whose JSON does not fit keeps its value; the members after it are still read.
TEST(JsonUtilityTest, MismatchedMembersKeepTheirValue) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Numbers are taken only if they fit exactly: 1.5 and 3000000000 leave i32 at 7, but 2.0 and
    // -2e3 are whole and in range. A vector is rebuilt, so an unfit element becomes a default one
    // and [1,"x",3] gives [1,0,3]. The fixed-size pair is read in place, so its second element
    // keeps 9.
    const Case cases[] = {
        {R"({"i32":"12","s":"after"})", R"("i32":7)"},
        {R"({"i32":1.5,"s":"after"})", R"("i32":7)"},
        {R"({"i32":3000000000,"s":"after"})", R"("i32":7)"},
        {R"({"i32":null,"s":"after"})", R"("i32":7)"},
        {R"({"i32":true,"s":"after"})", R"("i32":7)"},
        {R"({"i32":2.0,"s":"after"})", R"("i32":2)"},
        {R"({"i32":-2e3,"s":"after"})", R"("i32":-2000)"},
        {R"({"u8":-1,"s":"after"})", R"("u8":3)"},
        {R"({"u8":256,"s":"after"})", R"("u8":3)"},
        {R"({"u64":1e20,"s":"after"})", R"("u64":4)"},
        {R"({"i64":9223372036854775808,"s":"after"})", R"("i64":5)"},
        {R"({"b":1,"s":"after"})", R"("b":true)"},
        {R"({"d":"1.5","s":"after"})", R"("d":6.5)"},
        {R"({"d":2,"s":"after"})", R"("d":2.0)"},
        {R"({"kind":"C","s":"after"})", R"("kind":1)"},
        {R"({"item":[1],"s":"after"})", R"("item":{"v":8})"},
        {R"({"item":{"v":"x"},"s":"after"})", R"("item":{"v":8})"},
        {R"({"grid":{"a":1},"s":"after"})", R"("grid":[[1]])"},
        {R"({"grid":[[1,"x",3],5],"s":"after"})", R"("grid":[[1,0,3],[]])"},
        {R"({"texts":[1,"b"],"s":"after"})", R"("texts":["","b"])"},
        {R"({"pair":[{"v":1}],"s":"after"})", R"("pair":[{"v":1},{"v":9}])"},
        {R"({"maybe":5,"s":"after"})", R"("maybe":"kept")"},
        // null is the empty value of strings, vectors, optionals and structs.
        {R"({"grid":null,"s":"after"})", R"("grid":[])"},
        {R"({"maybe":null,"s":"after"})", R"("maybe":null)"},
        {R"({"item":null,"s":"after"})", R"("item":{"v":0})"},
    };
    for (const Case& c : cases) {
        // The starting values mostly differ from the type's defaults, so that a kept member can be
        // told from a reset one.
        AllTypes value;
        value.b = true;
        value.i32 = 7;
        value.u8 = 3;
        value.u64 = 4;
        value.i64 = 5;
        value.d = 6.5;
        value.kind = Kind::B;
        value.item = {8};
        value.grid = {{1}};
        value.pair = {Item{0}, Item{9}};
        value.maybe = "kept";
        JsonUtility::FromJsonOverwrite(c.json, value);
        const std::string text = JsonUtility::ToJson(value);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.json << " gave " << text;
        // In each text s follows the tested member, so this shows that reading went on past it.
        EXPECT_EQ(value.s, "after") << c.json;
    }
    // A null string reads as the empty text.
    EXPECT_EQ(JsonUtility::FromJson<Record>(R"({"name":null})").name, "");
}

TEST(JsonUtilityTest, InvalidTextRaisesWithTheParserMessage) {
    // The texts cover an unclosed object, a missing value, a trailing comma, text after the
    // document, single quotes, a cut-off literal and a byte that never occurs in UTF-8.
    const char* invalid[] = {"{", R"({"a":})", R"({"a":1,})", "{} x", "{'a':1}", "nul", "{\"a\":\"\xff\"}"};
    for (const char* text : invalid) {
        try {
            JsonUtility::FromJson<Base>(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const JsonException& e) {
            EXPECT_NE(std::string(e.what()).find("parse error"), std::string::npos) << e.what();
        }
    }
    // These are well-formed, so the parser accepts them; the refusal comes from the top level not
    // being an object. Even null is refused here, although it is valid for a struct member.
    for (const char* text : {"[]", "1", "\"text\"", "null", "true"}) {
        try {
            JsonUtility::FromJson<Base>(text);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "JSON must represent an object type.");
        }
    }

    // Text without a document is no error.
    EXPECT_FALSE(JsonUtility::FromJsonNullable<Base>("").has_value());
    EXPECT_FALSE(JsonUtility::FromJsonNullable<Base>(" \n\t\r ").has_value());
    EXPECT_EQ(JsonUtility::FromJson<Base>("").a, 1);
    Base existing;
    existing.a = 3;
    JsonUtility::FromJsonOverwrite("  ", existing);
    EXPECT_EQ(existing.a, 3);
    // The exception leaves the target as it was, with a still 3.
    EXPECT_THROW(JsonUtility::FromJsonOverwrite("{", existing), JsonException);
    EXPECT_EQ(existing.a, 3);
}

// The rule lists arrive as bare arrays and are read through a one-member wrapper document.
struct RuleList {
    // The member's name is its JSON key, so it has to match the "array" in the wrapper text.
    std::vector<Record> array;
};
SORVEX_SERIALIZABLE(RuleList, array)

TEST(JsonUtilityTest, WrappedArraysOfNestedRecords) {
    const std::string rules = R"([{"name":"r1","items":[{"v":1},{"v":2}]},{"kind":0,"a":9}])";
    const auto list = JsonUtility::FromJson<RuleList>("{\n  \"array\": " + rules + "}\n");
    ASSERT_EQ(list.array.size(), 2u);
    EXPECT_EQ(list.array[0].name, "r1");
    EXPECT_EQ(list.array[0].items.size(), 2u);
    EXPECT_EQ(list.array[0].items[1].v, 2);
    EXPECT_EQ(list.array[1].kind, Kind::A);
    EXPECT_EQ(list.array[1].a, 9);

    // An object does not fit a vector, so the member keeps its default, the empty list.
    EXPECT_TRUE(JsonUtility::FromJson<RuleList>("{\n  \"array\": {\"x\":1}}\n").array.empty());
}

// Recursive types read as deep as the text goes, up to a fixed bound instead of the stack's.
struct Node {
    // Since C++17 a std::vector member may name the still incomplete Node, which lets the type
    // contain itself.
    std::vector<Node> children;
};
SORVEX_SERIALIZABLE(Node, children)

TEST(JsonUtilityTest, DepthOfRecursiveTypesIsBounded) {
    // Each level opens one object and one list around the leaf: nested(2) is
    // {"children":[{"children":[{}]}]}.
    auto nested = [](int depth, const char* leaf = "{}") {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"children":[)";
        text += leaf;
        for (int i = 0; i < depth; ++i) text += "]}";
        return text;
    };
    Node node = JsonUtility::FromJson<Node>(nested(100));
    int depth = 0;
    for (const Node* n = &node; !n->children.empty(); n = &n->children[0]) ++depth;
    EXPECT_EQ(depth, 100);
    // The innermost node was read from {}, but writing names its empty list, hence the different
    // leaf.
    EXPECT_EQ(JsonUtility::ToJson(node), nested(100, R"({"children":[]})"));
    // Depth this great must end in an exception, since a stack overflow could not be caught.
    EXPECT_THROW(JsonUtility::FromJson<Node>(nested(20000)), JsonException);
}

}  // namespace JsonUtilityTest

// A member type outside the built-in ones, through the adapter hook: a map written as an object.
namespace JsonUtilityTest {
using PlacementIds = std::map<std::string, std::vector<std::string>>;
struct Stored {
    PlacementIds ids;
};
SORVEX_SERIALIZABLE(Stored, ids)
}  // namespace JsonUtilityTest

// A specialization must be declared before the first use that would instantiate the template, so
// it stands ahead of the test that converts Stored.
template <>
struct Engine::JsonAdapter<JsonUtilityTest::PlacementIds> {
    static nlohmann::ordered_json Write(const JsonUtilityTest::PlacementIds& ids) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // std::map iterates in key order and ordered_json keeps insertion order, so the keys come
        // out sorted, "Banner" before "Reward".
        for (const auto& [key, list] : ids) object[key] = list;
        return object;
    }
    static bool Read(const nlohmann::json& json, JsonUtilityTest::PlacementIds& ids) {
        // Returning false reports a value that does not fit, before ids has been touched. A
        // fitting object replaces the whole map instead of merging into it.
        if (!json.is_object()) return false;
        ids = json.get<JsonUtilityTest::PlacementIds>();
        return true;
    }
};

namespace JsonUtilityTest {
TEST(JsonUtilityTest, AdapterHookCoversOtherMemberTypes) {
    Stored stored;
    stored.ids = {{"Banner", {"b1"}}, {"Reward", {}}};
    const std::string text = JsonUtility::ToJson(stored);
    EXPECT_EQ(text, R"({"ids":{"Banner":["b1"],"Reward":[]}})");
    EXPECT_EQ(JsonUtility::FromJson<Stored>(text).ids, stored.ids);
}
}  // namespace JsonUtilityTest
