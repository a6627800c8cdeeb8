/*
 * Checks the config records, their tables and the control that steers both. A record is written as
 * one length-prefixed object holding the fields named in its table's switch array, in that order,
 * so reading needs the same array as writing. Other tests cover merging tables, removing keys and
 * loading the control from JSON. Tables and control are shared state, which the last test expects
 * to be empty once the engine has ended.
 */
#include <fstream>

#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesStreamError.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/Config/BattleConfig.h"
#include "Game/Config/ConfigControl.h"
#include "Game/Config/LanguageConfig.h"
#include "Game/Config/MailConfig.h"
#include "Game/Config/MonsterConfig.h"
#include "Game/Config/SkillProbConfig.h"
#include "Game/Config/TaskTypeConfig.h"
#include "Game/Config/UnitMoveTypeConfig.h"
#include "GameTest.h"

using namespace Game;

namespace {

class ConfigTablesTest : public GameTest {
protected:
    ConfigControl& control() { return ConfigControl::Current(); }

    template <class T>
    std::string HexOf(const T& record) {
        BytesWriteStream stream;
        record.toWriteBytesFull(stream);
        return Hex(stream.bytes());
    }
    // Writing and reading use the same switch array, so a field outside it comes back with its
    // default value. The isEnd check shows that the reader consumed everything the writer
    // produced.
    template <class T>
    T ReadBack(const T& record) {
        BytesWriteStream stream;
        record.toWriteBytesFull(stream);
        BytesReadStream reader(stream.bytes());
        T out;
        out.toReadBytesFull(reader);
        EXPECT_TRUE(reader.isEnd());
        return out;
    }
};

// The values cover one-byte ints (5, 2 and 63), a two-byte one (100), a four-byte one (9000) and a
// negative one (-3).
BattleConfig Battle() {
    BattleConfig battle;
    battle.id = 5;
    battle.enterStateTime = 100;
    battle.preStateTime = 2;
    battle.runningStateTime = 9000;
    battle.overStateTime = -3;
    battle.isIndependent = true;
    battle.resultStateTime = 63;
    return battle;
}

}  // namespace

TEST_F(ConfigTablesTest, BattleConfigWritesOnlyTheSwitchedFieldsInArrayOrder) {
    control().setSwitchReadWriteArr("battle", {7, 1});
    // The body has two bytes: field 7, isIndependent, gives 01, and field 1, the id 5, gives 0x40
    // | 5 = 45.
    EXPECT_EQ(HexOf(Battle()), "02 01 45");
    control().setSwitchReadWriteArr("battle", {7, 1, 42});  // 42 has no field
    EXPECT_EQ(HexOf(Battle()), "02 01 45");
    control().setSwitchReadWriteArr("battle", {});
    EXPECT_EQ(HexOf(Battle()), "00");
    // With no array at all, the record is written like one with an empty array: a lone 00, the
    // length of an empty body.
    control().clear();
    EXPECT_EQ(HexOf(Battle()), "00");
}

TEST_F(ConfigTablesTest, BattleConfigFullArrayRoundTripsAndAMismatchedArrayIsAnError) {
    control().setSwitchReadWriteArr("battle", {1, 2, 3, 4, 5, 6, 7});
    // After the length 0B (11) come 45 for 5, 20 64 for 100, 42 for 2, 10 00 23 28 for 9000, C3
    // for -3, 7F for 63 and 01 for true. Field 6 is therefore resultStateTime and field 7
    // isIndependent.
    EXPECT_EQ(HexOf(Battle()), "0B 45 20 64 42 10 00 23 28 C3 7F 01");
    const BattleConfig back = ReadBack(Battle());
    EXPECT_EQ(back.id, 5);
    EXPECT_EQ(back.runningStateTime, 9000);
    EXPECT_EQ(back.overStateTime, -3);
    EXPECT_TRUE(back.isIndependent);
    EXPECT_EQ(back.resultStateTime, 63);

    control().setSwitchReadWriteArr("battle", {7, 1});
    BytesWriteStream stream;
    Battle().toWriteBytesFull(stream);
    {
        BytesReadStream reader(stream.bytes());
        BattleConfig read;
        read.toReadBytesFull(reader);
        EXPECT_TRUE(read.isIndependent);
        EXPECT_EQ(read.id, 5);
        EXPECT_EQ(read.enterStateTime, 0);  // not in the array: untouched
        EXPECT_TRUE(reader.isEnd());
    }
    // The bytes are 02 01 45. Under {7, 1, 2} the body runs out before field 2, under {7} one byte
    // is left over, and under {1, 7} the 01 is read as an int, where it carries no size marker.
    for (const std::vector<int>& other :
         {std::vector<int>{7, 1, 2}, std::vector<int>{7}, std::vector<int>{1, 7}}) {
        control().setSwitchReadWriteArr("battle", other);
        BytesReadStream reader(stream.bytes());
        BattleConfig read;
        EXPECT_THROW(read.toReadBytesFull(reader), BytesStreamError) << other.size();
    }
}

TEST_F(ConfigTablesTest, EveryRecordRoundTripsUnderItsFullArray) {
    control().setSwitchReadWriteArr("taskType", {1, 2, 3, 4, 5, 6});
    control().setSwitchReadWriteArr("unitMoveType", {1, 2, 3});
    // The arrays need not ascend, and their order decides the byte order: field 3, the key, comes
    // first here.
    control().setSwitchReadWriteArr("language", {3, 1, 2});
    control().setSwitchReadWriteArr("mail", {1, 2, 3, 4, 5, 6});
    control().setSwitchReadWriteArr("monster", {8, 1, 2, 3, 4, 5, 6, 7});
    control().setSwitchReadWriteArr("skillProb", {2, 1});

    TaskTypeConfig task;
    task.id = 3;
    task.needUpdate = true;
    task.needCustomTask = true;
    EXPECT_EQ(HexOf(task),
              "06 43 00 01 00 00 01");  // id, isClientDrive, needUpdate, needSecondKey, ...2, custom
    const TaskTypeConfig taskBack = ReadBack(task);
    EXPECT_TRUE(taskBack.needUpdate && taskBack.needCustomTask && !taskBack.needSecondKey);

    UnitMoveTypeConfig move;
    move.id = 2;
    move.radio = 0.25f;
    move.motionID = 70;
    // 42 is the id 2, 3E 80 00 00 is 0.25 as a float, and 70 takes the two-byte form 20 46.
    EXPECT_EQ(HexOf(move), "07 42 3E 80 00 00 20 46");
    EXPECT_EQ(ReadBack(move).radio, 0.25f);

    LanguageConfig text;
    text.key = "k";
    text.en_US = "Hi";
    text.zh_CN = "你好";
    // Three texts follow, each with its own length byte: "k", "Hi" and six UTF-8 bytes for the two
    // Chinese characters. With those prefixes the body is 2 + 3 + 7 = 12 bytes, hence 0C.
    EXPECT_EQ(HexOf(text), "0C 01 6B 02 48 69 06 E4 BD A0 E5 A5 BD");
    EXPECT_EQ(ReadBack(text).zh_CN, "你好");

    MailConfig mail;
    mail.id = 1;
    mail.title = "t";
    mail.content = "c";
    mail.setTitleText("not written");
    // The eight body bytes are the id, an int 0, "t", two more zeros and "c". The title text set
    // above has no place among them, which is why it reads back empty.
    EXPECT_EQ(HexOf(mail), "08 41 40 01 74 40 40 01 63");
    EXPECT_EQ(ReadBack(mail).getTitleText(), "");

    MonsterConfig monster;
    monster.id = 9;
    monster.fightUnitID = 12;
    monster.name = "slime";
    monster.notUseAOIActive = true;
    const MonsterConfig monsterBack = ReadBack(monster);
    EXPECT_EQ(monsterBack.id, 9);
    EXPECT_EQ(monsterBack.name, "slime");
    EXPECT_TRUE(monsterBack.notUseAOIActive);

    SkillProbConfig skill;
    skill.id = 1;
    skill.value = -64;
    // The array {2, 1} puts the value before the id: A0 40 is -64 and 41 is 1.
    EXPECT_EQ(HexOf(skill), "03 A0 40 41");
    EXPECT_EQ(ReadBack(skill).value, -64);
}

TEST_F(ConfigTablesTest, ReadsInsideARecordStopAtItsObjectsEnd) {
    control().setSwitchReadWriteArr("language", {3, 1});
    const std::vector<std::uint8_t> textPastObject{0x02, 0x01, 0x6B, 0x01, 0x6B};  // second text outside
    // The object holds a single byte, 20, which opens a two-byte int. Its second byte, 40, is in
    // the stream but outside the object, so the read must fail.
    const std::vector<std::uint8_t> intPastObject{0x01, 0x20, 0x40};
    {
        BytesReadStream reader(textPastObject);
        LanguageConfig text;
        EXPECT_THROW(text.toReadBytesFull(reader), BytesStreamError);
    }
    {
        control().setSwitchReadWriteArr("skillProb", {1});
        BytesReadStream reader(intPastObject);
        SkillProbConfig skill;
        EXPECT_THROW(skill.toReadBytesFull(reader), BytesStreamError);
    }

    // A body longer than one length byte goes through the stream's own objects.
    LanguageConfig longText;
    // The key takes two length bytes and 300 characters, and "x" takes two bytes more, so the body
    // is 304 bytes long and its own length needs two bytes.
    longText.key = std::string(300, 'k');
    longText.en_US = "x";
    const LanguageConfig back = ReadBack(longText);
    EXPECT_EQ(back.key, longText.key);
    EXPECT_EQ(back.en_US, "x");
}

TEST_F(ConfigTablesTest, ArrayTableLookupMergeAndRemoval) {
    auto entry = [](int id, float radio) {
        auto e = std::make_shared<UnitMoveTypeConfig>();
        e->id = id;
        e->radio = radio;
        return e;
    };
    // The table is an array indexed by id, with null marking a gap. Out-of-range ids, negative
    // ones included, and gaps all look up as null.
    UnitMoveTypeConfig::setDic({entry(0, 1), nullptr, entry(2, 2)});
    EXPECT_EQ(UnitMoveTypeConfig::get(-1), nullptr);
    EXPECT_EQ(UnitMoveTypeConfig::get(3), nullptr);
    EXPECT_EQ(UnitMoveTypeConfig::get(1), nullptr);
    EXPECT_EQ(UnitMoveTypeConfig::get(2)->radio, 2);

    // Merging goes index by index: a non-null entry replaces the old one, and the table grows to
    // five to make room for id 4.
    UnitMoveTypeConfig::addDic({nullptr, entry(1, 5), nullptr, nullptr, entry(4, 4)});
    ASSERT_EQ(UnitMoveTypeConfig::getDic().size(), 5u);
    EXPECT_EQ(UnitMoveTypeConfig::get(0)->radio, 1);  // missing in the new array: kept
    EXPECT_EQ(UnitMoveTypeConfig::get(1)->radio, 5);
    EXPECT_EQ(UnitMoveTypeConfig::get(2)->radio, 2);
    EXPECT_EQ(UnitMoveTypeConfig::get(4)->radio, 4);
    UnitMoveTypeConfig::addDic({entry(0, 9)});  // shorter: the length stays
    EXPECT_EQ(UnitMoveTypeConfig::getDic().size(), 5u);
    EXPECT_EQ(UnitMoveTypeConfig::get(0)->radio, 9);

    // "1" and " 4 " name entries, the second after its spaces are trimmed. "77" and "-1" are valid
    // ints without an entry and are ignored, while "x" is not a number and gets reported.
    control().setRemoveKeyArr("unitMoveType", {"1", " 4 ", "77", "-1", "x"});
    UnitMoveTypeConfig::removeKeys();
    EXPECT_EQ(UnitMoveTypeConfig::get(1), nullptr);
    EXPECT_EQ(UnitMoveTypeConfig::get(4), nullptr);
    EXPECT_NE(UnitMoveTypeConfig::get(0), nullptr);
    EXPECT_TRUE(ConsoleHas(Engine::LogType::Error, "\"x\" is not a 32-bit integer"));
}

TEST_F(ConfigTablesTest, MapTablesMergeAndRemoveIntegerAndTextKeys) {
    auto battle = [](int id, int time) {
        auto b = std::make_shared<BattleConfig>();
        b->id = id;
        b->enterStateTime = time;
        return b;
    };
    BattleConfig::setDic({{1, battle(1, 10)}, {2, battle(2, 20)}});
    // Key 2 is replaced and key 3 added, but the null under 4 is not stored, so the size is 3.
    BattleConfig::addDic({{2, battle(2, 21)}, {3, battle(3, 30)}, {4, nullptr}});
    EXPECT_EQ(BattleConfig::getDic().size(), 3u);
    EXPECT_EQ(BattleConfig::get(2)->enterStateTime, 21);
    EXPECT_EQ(BattleConfig::get(99), nullptr);
    // "+3" counts as 3, and 2147483648 is one more than INT_MAX and matches nothing, so only entry
    // 2 remains.
    control().setRemoveKeyArr("battle", {"1", "+3", "2147483648"});
    BattleConfig::removeKeys();
    EXPECT_EQ(BattleConfig::getDic().size(), 1u);
    EXPECT_NE(BattleConfig::get(2), nullptr);

    auto text = [](std::string key) {
        auto t = std::make_shared<LanguageConfig>();
        t->key = key;
        return t;
    };
    LanguageConfig::setDic({{"1", text("1")}, {"hello", text("hello")}, {"bye", text("bye")}});
    // This table has text keys, so "1" is compared as text and not parsed into a number.
    control().setRemoveKeyArr("language", {"hello", "1"});
    LanguageConfig::removeKeys();
    ASSERT_EQ(LanguageConfig::getDic().size(), 1u);
    EXPECT_NE(LanguageConfig::get(std::string_view("bye")), nullptr);
}

TEST_F(ConfigTablesTest, ControlLoadsFromFileAndRefusesBadDocuments) {
    const auto file = folder_.path() / "config_control.json";
    std::ofstream(file)
        << R"({"switchReadWrite": {"skillProb": [1, 2]}, "removeKeys": {"skillProb": ["3", 4]}})";
    ASSERT_TRUE(control().loadFile(file));
    EXPECT_EQ(control().getSwitchReadWriteArr("skillProb").size(), 2u);
    // The number 4 in the document arrives as the text "4", since removal keys are kept as strings
    // whatever the table's key type.
    EXPECT_EQ(control().getRemoveKeyArr("skillProb"), (std::vector<std::string>{"3", "4"}));

    // Wrong element types, wrong containers and a root that is not an object must all throw.
    // 4294967297 is 2^32 + 1, which would turn into field 1 if it were cut to 32 bits.
    for (const char* bad :
         {R"({"switchReadWrite": {"x": ["a"]}})", R"({"switchReadWrite": {"x": 5}})",
          R"({"removeKeys": {"x": "3"}})", R"([1])",
          // Field numbers are whole 32-bit numbers, never rounded or wrapped into one.
          R"({"switchReadWrite": {"x": [1.5]}})", R"({"switchReadWrite": {"x": [1e20]}})",
          R"({"switchReadWrite": {"x": [4294967297]}})", R"({"switchReadWrite": {"x": [true]}})"}) {
        EXPECT_THROW(control().load(nlohmann::json::parse(bad)), std::invalid_argument) << bad;
    }
    // The refused documents have left the earlier settings in place.
    EXPECT_EQ(control().getSwitchReadWriteArr("skillProb").size(), 2u);
    // A missing file is reported by the return value, whereas a malformed document throws.
    EXPECT_FALSE(control().loadFile(folder_.path() / "missing.json"));
}

TEST_F(ConfigTablesTest, TablesAreEmptiedWhenTheEngineEnds) {
    BattleConfig::setDic({{1, std::make_shared<BattleConfig>()}});
    control().setSwitchReadWriteArr("battle", {1});
    // The old engine is destroyed before its successor is created, so the checks below show that
    // nothing carries over from one to the next.
    engine_.reset();
    engine_ = std::make_unique<Engine::GameEngine>();
    EXPECT_TRUE(BattleConfig::getDic().empty());
    EXPECT_TRUE(control().getSwitchReadWriteArr("battle").empty());
}
