#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Engine/Application.h"
#include "Engine/PlayerPrefs.h"
#include "EngineFixture.h"
#include "Support/FileFaults.h"

namespace EngineTests {
namespace {

using Engine::PlayerPrefs;

class PlayerPrefsTest : public EngineTest {
protected:
    std::filesystem::path File() const {
        return Engine::Application::persistentDataPath() / PlayerPrefs::FileName;
    }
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
    const std::string odd("\xff\xfe not utf-8 \x80", 15);
    PlayerPrefs::SetInt("coins", -42);
    PlayerPrefs::SetFloat("volume", 0.1f);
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

TEST_F(PlayerPrefsTest, UnsavedValuesAreLostAndQuitSaves) {
    PlayerPrefs::SetInt("unsaved", 1);
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::SetInt("at-quit", 2);
    engine().Quit();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("at-quit"), 2);
}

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

TEST_F(PlayerPrefsTest, ADamagedFileIsReportedAndLeavesTheStoreEmpty) {
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    const auto file = File();
    for (const std::string damage : {"{not json", R"({"entries":[{"key":"x","type":"int","value":"one"}]})",
                                     R"({"entries":[{"key":"x","type":"complex","value":1}]})", ""}) {
        SCOPED_TRACE(damage);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
        Restart();
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Warning, "PlayerPrefs"));
    }
}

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
