#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/LogType.h"
#include "Foundation/Archive/ArchiveLog.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/IntDataCoder.h"
#include "PreferenceArchiveFixture.h"
#include "PrefsTestBytes.h"
#include "Support/FileFaults.h"

namespace Foundation::Archive {
namespace {

using PrefsTest::Cat;
using Support::FileFaults;

std::vector<uint8_t> Deleted(std::vector<uint8_t> record) {
    const auto header = DataClient::ToDeleteBytes(static_cast<int32_t>(record.size()) - 4);
    std::copy(header.begin(), header.end(), record.begin());
    return record;
}

class PreferenceArchiveRecovery : public PreferenceArchiveTest {
protected:
    void SetUp() override {
        PreferenceArchiveTest::SetUp();
        ArchiveLog::SetWarningSink([](std::string_view) {});  // damaged records are expected here
    }
    void TearDown() override {
        ArchiveLog::SetWarningSink(nullptr);
        PreferenceArchiveTest::TearDown();
    }

    // Two records as an earlier run left them.
    const std::vector<uint8_t> good_ =
        Cat({DataClient::ToBytes<int32_t>("level", 12), DataClient::ToBytes<Text>("name", "Ada")});
};

TEST_F(PreferenceArchiveRecovery, ACleanBackupReplacesAHalfPatchedFile) {
    WriteFile(Backup(), good_);
    auto torn = good_;
    torn.resize(torn.size() - 2);  // a pass died while patching the main file
    torn[9 + 5] = 0x7F;
    WriteFile(MainFile(), torn);

    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("level", 0), 12);
    EXPECT_EQ(prefs->GetText("name", std::nullopt), "Ada");
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(FileBytes(MainFile()), good_);
    EXPECT_EQ(background_.Pending(), 0u) << "a clean backup needs no rewrite";
}

TEST_F(PreferenceArchiveRecovery, ABackupCutShortNeverReplacesAnIntactFile) {
    // The copy to the backup was killed half way (as the original system could leave it).
    WriteFile(MainFile(), good_);
    WriteFile(Backup(), std::vector<uint8_t>(good_.begin(), good_.begin() + 20));

    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("level", 0), 12);
    EXPECT_EQ(prefs->GetText("name", std::nullopt), "Ada");
    EXPECT_EQ(FileBytes(MainFile()), good_);
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_EQ(FilesEndingWith(".corrupt").size(), 1u) << "set aside, not deleted";
}

TEST_F(PreferenceArchiveRecovery, AFileWrittenBeforeLoadsUnchangedAndIsNotRewritten) {
    const auto file =
        Cat({DataClient::ToBytes<int32_t>("a", 1), Deleted(DataClient::ToBytes<Text>("b", "old")),
             DataClient::ToBytes<Text>("b", "new"), DataClient::ToBytes<int64_t>("c", -3)});
    WriteFile(MainFile(), file);
    auto prefs = Open();
    EXPECT_EQ(prefs->GetText("b", std::nullopt), "new");
    EXPECT_EQ(prefs->GarbageCounter(), 1);
    EXPECT_EQ(prefs->Position(), static_cast<int64_t>(file.size()));
    Drain();
    EXPECT_EQ(FileBytes(MainFile()), file);

    // Appending continues at the end of what was there.
    prefs->SetInt("d", 4);
    Drain();
    EXPECT_EQ(FileBytes(MainFile()), Cat({file, DataClient::ToBytes<int32_t>("d", 4)}));
}

TEST_F(PreferenceArchiveRecovery, ADamagedTailIsDroppedByARewriteOfWhatCameBefore) {
    auto file = Cat({good_, DataClient::ToBytes<Text>("tail", "cut short")});
    file.resize(file.size() - 3);
    WriteFile(MainFile(), file);
    auto prefs = Open();
    EXPECT_TRUE(prefs->IsCompacting());
    Drain();
    const auto rewritten = Parsed();
    EXPECT_FALSE(rewritten.OccurError);
    EXPECT_EQ(rewritten.DataFromFile.size(), 2u);
    EXPECT_EQ(Open()->Entries(), prefs->Entries());
}

TEST_F(PreferenceArchiveRecovery, AnUnloadableFileIsSetAsideAndANewOneStarted) {
    // Larger than any load accepts: kept for inspection, never written over from offset 0.
    std::vector<uint8_t> huge(MaxPreferenceBytes + 10, 0xAB);
    WriteFile(MainFile(), huge);
    auto prefs = Open();
    EXPECT_EQ(prefs->Entries().size(), 0u);
    EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error,
                                                "could not be loaded (file is too large!=>1048586)"));
    const auto aside = FilesEndingWith(".corrupt");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(FileBytes(aside[0]), huge);

    prefs->SetInt("fresh", 1);
    Drain();
    EXPECT_EQ(FileBytes(MainFile()), DataClient::ToBytes<int32_t>("fresh", 1));
}

TEST_F(PreferenceArchiveRecovery, TheFileNeverGrowsPastWhatALoadAccepts) {
    auto prefs = Open();
    const std::string big(MaxPreferenceBytes - 2000, 'x');
    prefs->SetText("big", big);
    prefs->SetInt("small", 1);
    Drain();

    // More live data than a load accepts is refused with a clear error, and changes nothing.
    try {
        prefs->SetText("more", std::string(2500, 'y'));
        ADD_FAILURE() << "accepted";
    } catch (const std::length_error& e) {
        EXPECT_NE(std::string(e.what()).find("key [more]"), std::string::npos) << e.what();
    }
    EXPECT_EQ(prefs->GetText("more", std::nullopt), std::nullopt);
    EXPECT_EQ(prefs->PendingActionCount(), 0u);

    // Live data that fits, but whose append would push the file past the limit: rewritten instead.
    prefs->SetText("big", big + "zz");
    EXPECT_TRUE(prefs->IsCompacting());
    Drain();
    EXPECT_LE(FileBytes(MainFile()).size(), static_cast<size_t>(MaxPreferenceBytes));
    auto reloaded = Open();
    EXPECT_EQ(reloaded->GetText("big", std::nullopt), big + "zz");
    EXPECT_EQ(reloaded->GetInt("small", 0), 1);
}

// A fault while loading never costs a stored key: a failed clean-up step is passed over, a failed
// restore loads the backup it read and later replaces both files, and a transient read error is retried.
TEST_F(PreferenceArchiveRecovery, AFaultWhileLoadingNeverCostsAStoredKey) {
    std::vector<uint8_t> file;
    for (int i = 0; i < 50; ++i) {
        const auto record =
            DataClient::ToBytes<Text>("key" + std::to_string(i), "value " + std::to_string(i));
        file.insert(file.end(), record.begin(), record.end());
    }
    struct Case {
        const char* what;
        FileFaults::Op op;
        int count;
        const char* path;
        bool withBackup;  // a pass was interrupted: the backup is clean, the file beside it half patched
    };
    const std::vector<Case> cases = {
        {"unlinking a leftover scratch file", FileFaults::Op::Remove, 1, "p.prefs.77.1.new", false},
        {"restoring the backup", FileFaults::Op::Rename, 1, "p.prefs", true},
        {"opening the file", FileFaults::Op::Open, 1, "p.prefs", false},
        {"opening the file, all but the last try", FileFaults::Op::Open, 3, "p.prefs", false},
        {"reading the file", FileFaults::Op::Read, 1, "p.prefs", false},
        {"opening the backup", FileFaults::Op::Open, 2, "p.tmp", true},
        {"reading the backup", FileFaults::Op::Read, 1, "p.tmp", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(PrefsDir());
        FileFaults::Scope faults;
        if (c.withBackup) {
            WriteFile(Backup("p"), file);
            WriteFile(MainFile("p"), std::vector<uint8_t>(file.begin(), file.end() - 3));
        } else {
            WriteFile(MainFile("p"), file);
        }
        WriteFile(PrefsDir() / "p.prefs.77.1.new", {1, 2, 3});

        FileFaults::FailNext(c.op, EIO, c.count, c.path);
        auto prefs = Open("p");
        FileFaults::Reset();
        EXPECT_EQ(prefs->Entries().size(), 50u);
        prefs->SetInt("launches", 1);
        Drain();
        prefs->Dispose();
        Drain();
        prefs.reset();

        const auto parsed = Parsed("p");
        EXPECT_FALSE(parsed.OccurError);
        EXPECT_EQ(parsed.DataFromFile.size(), 51u);
        for (int i = 0; i < 50; ++i) {
            const Value* value = parsed.Find("key" + std::to_string(i));
            ASSERT_NE(value, nullptr) << i;
            EXPECT_EQ(value->Data, BoxedValue("value " + std::to_string(i)));
        }
        EXPECT_FALSE(std::filesystem::exists(Backup("p")));
        EXPECT_TRUE(FilesEndingWith(".corrupt").empty());
        engine().Console().Clear();
    }
}

// Read errors that do not pass: the file is set aside whole, and the archive starts anew beside it. When
// even setting it aside fails, it is set aside before the first write, and never written over.
TEST_F(PreferenceArchiveRecovery, AFileThatStaysUnreadableIsSetAsideBeforeAnythingIsWritten) {
    const auto file = Cat({good_, DataClient::ToBytes<int64_t>("first", 1700000000000)});
    for (const bool setAsideFails : {false, true}) {
        SCOPED_TRACE(setAsideFails ? "the set-aside fails at load" : "set aside at load");
        std::filesystem::remove_all(PrefsDir());
        FileFaults::Scope faults;
        WriteFile(MainFile(), file);

        FileFaults::FailNext(FileFaults::Op::Read, EIO, 4, "prefs.prefs");
        if (setAsideFails) FileFaults::FailNext(FileFaults::Op::Rename, EIO, 1, "prefs.prefs");
        auto prefs = Open();
        FileFaults::Reset();
        EXPECT_TRUE(prefs->Entries().empty());
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "could not be loaded"));
        EXPECT_EQ(FilesEndingWith(".corrupt").size(), setAsideFails ? 0u : 1u);

        if (setAsideFails) {
            // The first write cannot set it aside either: it writes nothing and tries again later.
            FileFaults::FailNext(FileFaults::Op::Rename, EIO, 1, "prefs.prefs.");
            prefs->SetInt("fresh", 1);
            Drain();
            EXPECT_EQ(FileBytes(MainFile()), file);
            EXPECT_TRUE(FilesEndingWith(".corrupt").empty());
        }
        prefs->SetInt("fresh", 2);
        Drain();
        EXPECT_EQ(FileBytes(MainFile()), DataClient::ToBytes<int32_t>("fresh", 2));
        const auto aside = FilesEndingWith(".corrupt");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes(aside[0]), file) << "everything it held is kept";
        engine().Console().Clear();
    }
}

// A fixed-width value with a longer value area is a good record: kept, and written in its own width by
// the next compaction.
TEST_F(PreferenceArchiveRecovery, AWideFixedWidthRecordIsKeptAndCompactedToItsOwnWidth) {
    const auto wide = PrefsTest::Raw(5 + 3 + 6, IntDataCoder::TypeId, 3, "win", {9, 0, 0, 0, 0xEE, 0xEE});
    WriteFile(MainFile(), Cat({wide, good_}));
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("win", 0), 9);
    EXPECT_EQ(prefs->GetInt("level", 0), 12);
    EXPECT_EQ(background_.Pending(), 0u) << "a good file needs no rewrite";
    prefs->GC();
    Drain();
    const auto parsed = Parsed();
    EXPECT_FALSE(parsed.OccurError);
    EXPECT_EQ(parsed.FileLength, static_cast<int32_t>(wide.size() - 2 + good_.size()));
    EXPECT_EQ(parsed.Find("win")->Data, BoxedValue(int32_t{9}));
    EXPECT_EQ(parsed.Find("win")->FormatLength, 5 + 3 + 4);
}

// A write that fails part way is logged, stops nothing for good, and is made good by the next change.
TEST_F(PreferenceArchiveRecovery, AFailedWriteIsLoggedAndRetriedAtTheNextChange) {
    struct Case {
        const char* what;
        FileFaults::Op op;
        const char* path;
        bool compaction;
    };
    const std::vector<Case> cases = {
        {"patch write", FileFaults::Op::Write, "p.prefs", false},
        {"patch sync", FileFaults::Op::Sync, "p.prefs", false},
        {"backup copy", FileFaults::Op::Write, "p.tmp.", false},
        {"backup removal", FileFaults::Op::Remove, "p.tmp", false},
        {"rewrite write", FileFaults::Op::Write, "p.prefs.", true},
        {"rewrite rename", FileFaults::Op::Rename, "p.prefs", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(PrefsDir());
        FileFaults::Scope faults;
        auto prefs = Open("p");
        for (int i = 0; i < 5; ++i) prefs->SetInt("k" + std::to_string(i), i);
        Drain();

        FileFaults::FailNext(c.op, EIO, 1, c.path);
        if (c.compaction) {
            prefs->GC();
        } else {
            prefs->SetInt("k0", 100);
            prefs->SetText("k9", "appended");
        }
        auto waited = prefs->WaitForCompletion();
        Drain();
        ASSERT_TRUE(waited.IsCompleted()) << "a failed write must not leave waiters hanging";
        EXPECT_FALSE(waited.Result());
        EXPECT_FALSE(prefs->IsSyncing());
        EXPECT_FALSE(prefs->IsCompacting());
        EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "failed"));

        prefs->SetInt("k1", 101);
        auto retried = prefs->WaitForCompletion();
        Drain();
        ASSERT_TRUE(retried.IsCompleted());
        EXPECT_TRUE(retried.Result());
        auto reloaded = Open("p");
        EXPECT_EQ(reloaded->Entries(), prefs->Entries());
        EXPECT_EQ(reloaded->GetInt("k1", 0), 101);
        if (!c.compaction) {
            EXPECT_EQ(reloaded->GetText("k9", std::nullopt), "appended");
        }
        engine().Console().Clear();
    }
}

// Kills the "process" after every possible number of written bytes, through passes and a compaction, and
// checks what a restart finds: untouched keys always there, every key with a value it was given.
TEST_F(PreferenceArchiveRecovery, AKillAtAnyByteLeavesEveryKeyWithAValueItWasGiven) {
    std::map<std::string, std::set<std::string>> given;  // key -> every value it had, as text
    auto note = [&](const std::string& key, const std::string& value) { given[key].insert(value); };

    auto scenario = [&](PreferenceArchive& prefs) {
        // Size changes (append + delete mark), in-place changes and new keys: 21 appends force a compaction.
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < 8; ++k) {
                const std::string key = "m" + std::to_string(k);
                const std::string value =
                    std::string(static_cast<size_t>((k + round) % 5), '+') + std::to_string(round);
                prefs.SetText(key, value);
                note(key, value);
                prefs.SetInt("counter", round * 8 + k);
                note("counter", std::to_string(round * 8 + k));
                if (k % 3 == 0) Drain();
            }
        }
        Drain();
    };
    auto seed = [&](const std::string& name) {
        auto prefs = Open(name);
        for (int k = 0; k < 8; ++k) {
            prefs->SetText("m" + std::to_string(k), "seed");
            note("m" + std::to_string(k), "seed");
            prefs->SetLong("untouched" + std::to_string(k), 1000 + k);
        }
        prefs->SetInt("counter", -1);
        note("counter", "-1");
        Drain();
    };

    int64_t budget = 0;
    int kills = 0;
    for (int run = 0; run < 400; ++run) {
        const std::string name = "kill" + std::to_string(run);
        seed(name);
        {
            auto prefs = Open(name);
            FileFaults::KillAfterBytes(static_cast<uint64_t>(budget));
            scenario(*prefs);
            const bool killed = FileFaults::Killed();
            FileFaults::Reset();
            if (!killed) break;  // the whole scenario fitted in the budget: every instant was covered
            ++kills;
        }
        auto restarted = Open(name);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(restarted->GetLong("untouched" + std::to_string(k), -1), 1000 + k)
                << "budget " << budget;
        }
        for (const auto& [key, value] : restarted->Entries()) {
            if (key.starts_with("untouched")) continue;
            const std::string text =
                value.TypeId == 6 ? *value.Data.As<Text>() : std::to_string(value.Data.As<int32_t>());
            EXPECT_TRUE(given[key].count(text)) << key << " = " << text << " at budget " << budget;
        }
        EXPECT_EQ(restarted->Entries().size(), 17u) << "budget " << budget;
        Drain();
        // Fine steps where the first records land, coarser ones through the rest.
        budget += budget < 64 ? 1 : 1 + budget / 24;
    }
    EXPECT_GT(kills, 40);
    EXPECT_FALSE(FileFaults::Killed());
}

}  // namespace
}  // namespace Foundation::Archive
