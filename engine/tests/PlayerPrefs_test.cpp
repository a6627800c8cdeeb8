/*
 * Checks that preferences kept in memory reach one file in the data folder and come back after a
 * restart, also when saving or reading goes wrong. Tests set values, save them with Save or Quit,
 * and use Restart to get an engine that reads the folder afresh. Damaged files are written by
 * hand, and failures during a save are injected through FileFaults within a scope. The rule behind
 * the failure tests is that a failed save leaves the old file as it was.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"
#include "EngineFixture.h"
#include "Support/File.h"
#include "Support/FileFaults.h"

namespace EngineTests {
namespace {

using Engine::PlayerPrefs;

class PlayerPrefsTest : public EngineTest {
protected:
    std::filesystem::path File() const {
        return Engine::Application::persistentDataPath() / PlayerPrefs::FileName;
    }
    // Returns bare names in the order the directory gives them, which is unspecified, so a caller
    // expecting several must sort.
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(Engine::Application::persistentDataPath())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveANewEngineOnTheSameFolder) {
    // The length of 15 takes in the 14 written characters and the literal's closing zero byte. The
    // string is therefore both invalid UTF-8 and cut short by code that stops at a zero, and it
    // serves as key and value alike.
    const std::string odd("\xff\xfe not utf-8 \x80", 15);
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
    // JSON has no number for infinity, so this value shows that the file format has its own way to
    // carry it.
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    PlayerPrefs::SetString("name", "玩家 one");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString(odd, odd);
    PlayerPrefs::Save();
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{PlayerPrefs::FileName}))
        << "no scratch file is left";

    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f) << "floats come back bit for bit";
    EXPECT_TRUE(std::isinf(PlayerPrefs::GetFloat("inf")));
    EXPECT_EQ(PlayerPrefs::GetString("name"), "玩家 one");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString(odd), odd);
}

// Restart on its own does not save, which makes the first value vanish. Quit writes the second
// without a call to Save.
TEST_F(PlayerPrefsTest, UnsavedValuesAreLostAndQuitSaves) {
    PlayerPrefs::SetInt("unsaved", 1);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::SetInt("at-quit", 2);
    engine().Quit();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("at-quit"), 2);
}

// Reading with the wrong type gives the caller's default and does not convert: the int 5 reads as
// 1.5f when asked for a float with that default. Setting a string under the same key replaces the
// int, so GetInt falls back to 9 afterwards.
TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
    EXPECT_EQ(PlayerPrefs::GetInt("never", 3), 3);
    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a") || PlayerPrefs::HasKey("b"));
}

// What cannot be read costs only itself, and the file holding it is set aside (kept) by the first save.
TEST_F(PlayerPrefsTest, UnreadableEntriesAreSkippedAndTheFileIsSetAsideBeforeTheFirstSave) {
    const std::string good = R"({"key":"privacyIsAgreed","type":"int","value":1})";
    struct Case {
        const char* what;
        std::string text;
        // Tells whether the sound entry survives: it does when the surrounding JSON can be parsed
        // and just a neighbour is bad.
        bool keepsGood;
    } cases[] = {
        {"an unknown type", R"({"entries":[)" + good + R"(,{"key":"x","type":"complex","value":1}]})", true},
        {"a bad value", R"({"entries":[{"key":"x","type":"int","value":"one"},)" + good + "]}", true},
        {"an entry without a key", R"({"entries":[{"type":"int","value":2},)" + good + "]}", true},
        {"text that is not JSON", "{not json", false},
        {"no entries", R"({"format":1})", false},
        {"an empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a bare folder, since a file set aside by the previous case would break the
        // count of exactly one below.
        std::filesystem::remove_all(Engine::Application::persistentDataPath());
        std::filesystem::create_directories(Engine::Application::persistentDataPath());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before Restart reads it. Binary mode keeps the bytes equal for the later
        // comparison.
        std::ofstream(File(), std::ios::binary) << c.text;
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("privacyIsAgreed", 0), c.keepsGood ? 1 : 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Warning, "PlayerPrefs"));

        PlayerPrefs::SetInt("launches", 3);
        // Quit makes the first save after the damaged load. The old file is moved to a name ending
        // in ".corrupt" with its bytes unchanged, and a new one is written from memory, which
        // holds the readable entry as well as "launches".
        engine().Quit();
        std::vector<std::string> aside;
        for (const std::string& name : FilesInFolder()) {
            if (name.ends_with(".corrupt")) aside.push_back(name);
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Support::File::ReadAll(Engine::Application::persistentDataPath() / aside[0]), c.text);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("privacyIsAgreed", 0), c.keepsGood ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt("launches", 0), 3);
        EXPECT_FALSE(engine().Console().ContainsText(Engine::LogType::Warning, "PlayerPrefs"))
            << "the new file reads whole";
    }
}

// If the damaged file can't be moved aside, writing the new one would destroy the sole copy of its
// contents. The save therefore fails with an error and leaves the text alone.
TEST_F(PlayerPrefsTest, AFileThatCannotBeSetAsideIsNotWrittenOver) {
    const std::string text = R"({"entries":[{"key":"k","type":"what","value":1}]})";
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << text;
    Restart();
    {
        Support::FileFaults::Scope faults;
        Support::FileFaults::FailNext(Support::FileFaults::Op::Rename, EIO, 1, ".corrupt");
        PlayerPrefs::SetInt("n", 1);
        PlayerPrefs::Save();
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "PlayerPrefs save failed"));
        EXPECT_EQ(Support::File::ReadAll(File()), text);
    }
    // With the faults out of scope, the same Save goes through. The value set before the failure
    // was kept in memory, so it needs no second SetInt.
    PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("n", 0), 1);
}

TEST_F(PlayerPrefsTest, ScratchFilesOfKilledSavesAreRemovedAtStart) {
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    // Shaped like the leftover of an interrupted save: the real file name followed by two numbers
    // and ".new". Start-up removes it but must leave the unrelated "notes.txt" alone.
    const std::string scratch = std::string(PlayerPrefs::FileName) + ".31337.2.new";
    std::ofstream(Engine::Application::persistentDataPath() / scratch) << "{half";
    std::ofstream(Engine::Application::persistentDataPath() / "notes.txt") << "not ours";
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
    std::vector<std::string> names = FilesInFolder();
    // Directory order is unspecified, so the names are sorted. The expected list relies on
    // FileName sorting after "notes.txt".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", PlayerPrefs::FileName}));
}

// The file holds 1 and memory holds 2 when the saves begin to fail. One save fails at its sync and
// the next is cut off after 10 bytes; neither may touch the finished file, so the restart reads 1
// again.
TEST_F(PlayerPrefsTest, AFailedOrKilledSaveKeepsTheOldFileAndTheValues) {
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    PlayerPrefs::SetInt("x", 2);
    {
        Support::FileFaults::Scope faults;
        Support::FileFaults::FailNext(Support::FileFaults::Op::Sync, ENOSPC);
        PlayerPrefs::Save();
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "PlayerPrefs save failed"));
        EXPECT_EQ(PlayerPrefs::GetInt("x"), 2) << "memory keeps the newer value";
        Support::FileFaults::KillAfterBytes(10);
        PlayerPrefs::Save();
    }
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1) << "the file still holds the last good save";
}

}  // namespace
}  // namespace EngineTests
