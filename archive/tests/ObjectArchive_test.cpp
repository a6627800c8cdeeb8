/*
 * Tests saving, loading, clearing and crash recovery of object archives, for JSON profiles and for
 * a custom Events kind. An archive holds a live object, reached through MemoryValue, and a
 * snapshot, returned by Value; Save copies the first into the second and has a background loop
 * write it out. Writes involve scratch files and a .tmp backup, which the next load uses when the
 * main file is missing or damaged. Tests drive the loop with pool_.RunAll and imitate a new start
 * of the app with Restart, after which they fetch their archives again.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <stdexcept>

#include "ArchiveFixture.h"
#include "Foundation/Archive/JsonArchive.h"
#include "Foundation/Archive/SyncLoader.h"

namespace ArchiveTests {
namespace {

using Engine::LogType;
using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;
using Foundation::Archive::IObjectArchive;

class ObjectArchiveTest : public ArchiveTest {
protected:
    std::shared_ptr<IJsonArchive<Profile>> Json(const std::string& name = "profile") {
        return Archives::GetJsonArchive<Profile>(name);
    }

    // Registers the Events kind before asking for it, and does so on each call, which also covers
    // calls made after Restart. The shared serializer_ lets tests hook into writes, make them fail
    // and count them.
    std::shared_ptr<IObjectArchive<Events>> CustomEvents(const std::string& name = "events") {
        Archives::RegisterObjectArchiveCreator<Events>(".bytes", serializer_);
        return Archives::GetArchive<IObjectArchive<Events>>(name);
    }

    // The files in the object files folder.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(ObjectFile("").parent_path())) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

    // What a fresh start of the app loads from the folder.
    std::optional<Profile> Reload(const std::string& name = "profile") {
        // Restarting first drops the archive held in memory, so the value can come only from the
        // files.
        Restart();
        return Json(name)->Value();
    }

    std::shared_ptr<EventsSerializer> serializer_ = std::make_shared<EventsSerializer>();
};

TEST_F(ObjectArchiveTest, BurstOfSavesDuringAWriteCostsOneMorePassWithTheLastSnapshot) {
    auto archive = CustomEvents();
    archive->MemoryValue() = Events{1};
    std::vector<Tasks::Task<bool>> saves{archive->Save()};
    // While the first pass writes, the main thread saves five more snapshots.
    serializer_->duringWrite = [&] {
        // This runs inside the first write, on the thread that called RunAll. The five saves join
        // the active loop, so values 2 to 5 never reach the disk. A total of two writes also
        // depends on the hook firing for the first write alone; firing again, it would request a
        // third pass.
        for (int i = 2; i <= 6; ++i) {
            archive->MemoryValue()->count = i;
            saves.push_back(archive->Save());
        }
    };
    pool_.RunAll();

    EXPECT_EQ(serializer_->writes, 2);
    EXPECT_EQ(Read("events.bytes"), "6");
    for (const auto& save : saves) {
        ASSERT_TRUE(save.IsCompleted());
        EXPECT_TRUE(save.Result());
    }
    EXPECT_FALSE(Exists("events.bytes.tmp"));
}

TEST_F(ObjectArchiveTest, SavesBeforeTheLoopRunsCoalesceIntoOneWrite) {
    auto archive = CustomEvents();
    for (int i = 1; i <= 10; ++i) {
        archive->MemoryValue() = Events{i};
        (void)archive->Save();
    }
    // Only the first Save queues a loop; the nine after it just replace the snapshot that this
    // loop will pick up.
    EXPECT_EQ(pool_.Pending(), 1u);
    pool_.RunAll();
    EXPECT_EQ(serializer_->writes, 1);
    EXPECT_EQ(Read("events.bytes"), "10");
}

TEST_F(ObjectArchiveTest, SaveJustAfterALoopEndedStartsANewOne) {
    auto archive = Json();
    archive->MemoryValue() = SampleProfile("first");
    Tasks::Task<bool> first = archive->Save();
    bool firstResumed = false;
    // The coroutine reaches its captures through the lambda object when it resumes, so the lambda
    // sits in a named variable that outlives the wait; with a temporary the captures would dangle.
    auto awaitFirst = [&]() -> Tasks::Task<> {
        co_await first;
        firstResumed = true;
    };
    Tasks::Task<> waiter = awaitFirst();
    pool_.RunAll();
    ASSERT_TRUE(first.IsCompleted());
    // The earlier Save's continuation waits for the next frame; a Save now must not ride on the ended loop.
    EXPECT_FALSE(firstResumed);
    archive->MemoryValue()->name = "second";
    Tasks::Task<bool> second = archive->Save();
    EXPECT_FALSE(second.IsCompleted());
    pool_.RunAll();
    EXPECT_TRUE(second.Result());
    EXPECT_EQ(Engine::JsonUtility::FromJson<Profile>(Read("profile.json")).name, "second");
    // One engine frame runs the continuations waiting for the main thread, among them the one that
    // resumes awaitFirst.
    engine_->Step();
    EXPECT_TRUE(firstResumed);
}

TEST_F(ObjectArchiveTest, ValueIsADeepCopyOfTheSavedSnapshot) {
    auto archive = Json();
    EXPECT_FALSE(archive->Value().has_value());
    EXPECT_FALSE(archive->MemoryValue().has_value());

    archive->SetValue(SampleProfile("one"));
    EXPECT_FALSE(archive->Value().has_value()) << "the snapshot changes only at Save";
    (void)archive->Save();
    // The pool has not run yet: the snapshot is visible as soon as Save returns, before anything
    // is on disk.
    ASSERT_EQ(archive->Value()->name, "one");

    archive->SetValue(SampleProfile("two"));
    EXPECT_EQ(archive->Value()->name, "one");

    std::optional<Profile> copy = archive->Value();
    copy->name = "changed";
    // The list is changed as well as the name, so that nested data shared between the copy and the
    // snapshot would be noticed.
    copy->items.push_back(Item{9});
    EXPECT_EQ(archive->Value()->name, "one");
    EXPECT_EQ(archive->Value()->items.size(), 1u);

    // Changing the live object in place after Save changes neither the snapshot nor what is written.
    (void)archive->Save();
    archive->MemoryValue()->name = "three";
    EXPECT_EQ(archive->Value()->name, "two");
    // This writes "two", the snapshot of the last Save, although the live object already says
    // "three"; that name reaches the disk only with the next Save.
    pool_.RunAll();
    EXPECT_EQ(Engine::JsonUtility::FromJson<Profile>(Read("profile.json")).name, "two");

    (void)archive->Save();
    pool_.RunAll();
    EXPECT_EQ(Reload()->name, "three");
}

// One starting state of the two files and the state expected after loading. In main and backup the
// word "damaged" stands for text that cannot be parsed; any other string is a profile name that
// the test turns into valid JSON.
struct RecoveryCase {
    const char* label;
    std::optional<std::string> main;       // contents of profile.json, nullopt: no file
    std::optional<std::string> backup;     // contents of profile.json.tmp
    std::optional<std::string> loaded;     // name of the profile loaded, nullopt: none
    std::optional<std::string> mainAfter;  // name in profile.json after the load
};

class RecoveryTest : public ObjectArchiveTest, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryTest, LoadFallsBackOnTheBackupAndNeverDeletesTheOnlyGoodCopy) {
    const RecoveryCase& c = GetParam();
    const auto text = [](const std::string& name) {
        return Engine::JsonUtility::ToJson(SampleProfile(name));
    };
    // The damaged main text breaks off in the middle of a key, as an interrupted write could leave
    // it.
    if (c.main) Write("profile.json", *c.main == "damaged" ? "{\"a\":1,\"na" : text(*c.main));
    if (c.backup) Write("profile.json.tmp", *c.backup == "damaged" ? "][" : text(*c.backup));

    auto archive = Json();
    std::optional<Profile> loaded = archive->Value();
    ASSERT_EQ(loaded.has_value(), c.loaded.has_value());
    if (c.loaded) {
        EXPECT_EQ(loaded->name, *c.loaded);
    }
    // A loaded value fills the live object as well as the snapshot, so it can be edited and saved
    // straight away.
    if (c.loaded) {
        EXPECT_EQ(archive->MemoryValue(), loaded);
    }

    // If the main file was damaged or absent, the backup's contents must now be in profile.json;
    // with neither file present, loading must not create one.
    ASSERT_EQ(Exists("profile.json"), c.mainAfter.has_value());
    if (c.mainAfter) {
        EXPECT_EQ(Engine::JsonUtility::FromJson<Profile>(Read("profile.json")).name, *c.mainAfter);
    }
    // A backup that held something usable has been consumed either way.
    if (c.loaded) {
        EXPECT_FALSE(Exists("profile.json.tmp"));
    }
}

// The fields are label, main, backup, loaded and mainAfter. In the third row, for example, only
// the backup "old" exists, so "old" is loaded and also becomes the main file. The labels end up in
// the test names, so they keep to letters and must differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Files, RecoveryTest,
    ::testing::Values(RecoveryCase{"GoodMainStaleBackup", "new", "old", "new", "new"},
                      RecoveryCase{"DamagedMainGoodBackup", "damaged", "old", "old", "old"},
                      RecoveryCase{"BackupOnly", std::nullopt, "old", "old", "old"},
                      RecoveryCase{"Neither", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      RecoveryCase{"GoodMainDamagedBackup", "new", "damaged", "new", "new"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ObjectArchiveTest, DamagedFilesLoadEmptyAndLogTheReason) {
    Write("profile.json", "not json");
    Write("profile.json.tmp", "nor this");
    auto archive = Json();
    EXPECT_FALSE(archive->Value().has_value());
    EXPECT_TRUE(Logged(LogType::Error, "Deserialize failed:"));
    // The damaged backup is kept for now; a good save replaces everything.
    archive->MemoryValue() = SampleProfile("fresh");
    // The lambda fixes the order: Save queues the pass, RunAll executes it, and only then is the
    // result read.
    EXPECT_TRUE([&] {
        auto save = archive->Save();
        pool_.RunAll();
        return save.Result();
    }());
    EXPECT_FALSE(Exists("profile.json.tmp"));
    EXPECT_EQ(Reload()->name, "fresh");
}

TEST_F(ObjectArchiveTest, ClearWhileIdleRemovesTheFileAndItsBackupAtOnce) {
    auto archive = Json();
    archive->MemoryValue() = SampleProfile("kept");
    (void)archive->Save();
    pool_.RunAll();
    // A successful save leaves no backup, so one is put there by hand to see Clear remove it.
    Write("profile.json.tmp", Read("profile.json"));

    archive->Clear();
    EXPECT_FALSE(Exists("profile.json"));
    EXPECT_FALSE(Exists("profile.json.tmp"));
    EXPECT_FALSE(archive->Value().has_value());
    EXPECT_FALSE(archive->MemoryValue().has_value());
    // Nothing was queued: with no loop active, Clear deletes on the calling thread.
    EXPECT_EQ(pool_.Pending(), 0u);
    EXPECT_FALSE(Reload().has_value());
}

TEST_F(ObjectArchiveTest, ClearDuringASaveLoopMakesTheLoopDeleteTheFile) {
    auto archive = CustomEvents();
    archive->MemoryValue() = Events{1};
    (void)archive->Save();
    pool_.RunAll();

    // Cleared while the next pass is writing: that pass completes, the next one deletes.
    archive->MemoryValue() = Events{2};
    (void)archive->Save();
    // Deleting the file inside this Clear would not be enough, since the pass in progress still
    // puts its own contents in place afterwards. The loop therefore deletes in a further pass,
    // which the same RunAll carries out.
    serializer_->duringWrite = [&] { archive->Clear(); };
    pool_.RunAll();
    EXPECT_FALSE(Exists("events.bytes"));
    EXPECT_FALSE(Exists("events.bytes.tmp"));

    // Cleared before a queued pass runs.
    archive->MemoryValue() = Events{3};
    (void)archive->Save();
    // Puts a file holding 3 on disk, so that its absence below proves a deletion and not merely a
    // skipped write.
    pool_.RunAll();
    archive->MemoryValue() = Events{4};
    (void)archive->Save();
    archive->Clear();
    pool_.RunAll();
    EXPECT_FALSE(Exists("events.bytes"));

    // Saving the cleared (absent) value writes the kind's form of no value, which loads as none.
    (void)archive->Save();
    pool_.RunAll();
    EXPECT_EQ(Read("events.bytes"), "none");
}

TEST_F(ObjectArchiveTest, AbsentJsonValueIsAnEmptyFileThatLoadsAsNone) {
    auto archive = Json();
    (void)archive->Save();
    pool_.RunAll();
    // For JSON, no value is stored as zero bytes. Loading takes that as a valid empty archive and
    // not as damage, hence no error in the log.
    EXPECT_EQ(Read("profile.json"), "");
    EXPECT_FALSE(Reload().has_value());
    EXPECT_FALSE(Logged(LogType::Error, "Deserialize failed:"));
}

TEST_F(ObjectArchiveTest, SaveAfterDisposeFails) {
    auto archive = Json();
    archive->Dispose();
    // Save does not throw at the call; the failure travels in the returned task and is raised by
    // Result.
    Tasks::Task<bool> save = archive->Save();
    ASSERT_TRUE(save.IsFaulted());
    try {
        (void)save.Result();
        FAIL() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Archive is Disposed!");
    }
    // The object itself still answers.
    archive->MemoryValue() = SampleProfile();
    archive->Clear();
    EXPECT_FALSE(archive->Value().has_value());
}

TEST_F(ObjectArchiveTest, FailedWriteIsLoggedReportedAndKeepsTheOldContents) {
    Support::FileFaults::Scope faults;
    auto archive = Json();
    archive->MemoryValue() = SampleProfile("good");
    (void)archive->Save();
    pool_.RunAll();

    archive->MemoryValue()->name = "lost";
    // Simulates a full disk for one write. The name filter ends in a dot, which scratch names such
    // as profile.json.4242.7.new contain and plain profile.json does not.
    Support::FileFaults::FailNext(Support::FileFaults::Op::Write, ENOSPC, 1, "profile.json.");
    Tasks::Task<bool> failed = archive->Save();
    pool_.RunAll();
    // A failed write completes the task with false, in contrast to Save after Dispose, which
    // faults it.
    EXPECT_FALSE(failed.Result());
    EXPECT_TRUE(Logged(LogType::Error, "Save failed:"));
    EXPECT_EQ(Engine::JsonUtility::FromJson<Profile>(Read("profile.json")).name, "good");

    archive->MemoryValue()->name = "retried";
    Tasks::Task<bool> retried = archive->Save();
    pool_.RunAll();
    EXPECT_TRUE(retried.Result());
    EXPECT_FALSE(Exists("profile.json.tmp"));
    EXPECT_EQ(Reload()->name, "retried");
}

TEST_F(ObjectArchiveTest, RetryAfterAFailedWriteKeepsTheGoodBackup) {
    auto archive = CustomEvents();
    archive->MemoryValue() = Events{1};
    (void)archive->Save();
    pool_.RunAll();

    // A pass that fails leaves the backup (the last good contents) behind.
    serializer_->failWrites = 2;
    // Two failures are armed, one for each Save that follows, so neither pass may replace the good
    // contents "1".
    archive->MemoryValue() = Events{2};
    Tasks::Task<bool> first = archive->Save();
    pool_.RunAll();
    EXPECT_FALSE(first.Result());
    ASSERT_TRUE(Exists("events.bytes.tmp"));
    EXPECT_EQ(Read("events.bytes.tmp"), "1");

    // Whatever the main file holds now, the retry must not copy it over that backup.
    Write("events.bytes", "damaged");
    Tasks::Task<bool> second = archive->Save();
    pool_.RunAll();
    EXPECT_FALSE(second.Result());
    // Had the retry refreshed the backup from the main file, "damaged" would now be in both places
    // and the value 1 would be lost.
    EXPECT_EQ(Read("events.bytes.tmp"), "1");

    Restart();
    auto reloaded = CustomEvents();
    ASSERT_TRUE(reloaded->Value().has_value());
    EXPECT_EQ(reloaded->Value()->count, 1);
    // Loading from the backup also repairs the main file, so the next start no longer depends on
    // the backup.
    EXPECT_EQ(Read("events.bytes"), "1");
}

TEST_F(ObjectArchiveTest, ScratchFilesOfKilledWritesAreRemovedAtLoadAndNothingElse) {
    Write("profile.json", Engine::JsonUtility::ToJson(SampleProfile("kept")));
    // A scratch name is the target's name followed by two numbers and .new. The list has one for
    // the main file, one for the backup and one derived from another scratch name. The last two
    // must survive: .notes does not fit the pattern, and other.json belongs to an archive that is
    // not opened here.
    for (const char* name :
         {"profile.json.4242.7.new", "profile.json.tmp.4242.8.new", "events.bytes.4242.9.new.4242.10.new",
          "profile.json.notes", "other.json.4242.1.new"}) {
        Write(name, "left by a killed write");
    }
    EXPECT_EQ(Json()->Value()->name, "kept");
    EXPECT_FALSE(CustomEvents()->Value().has_value());
    EXPECT_EQ(Names(),
              (std::set<std::string>{"profile.json", "profile.json.notes", "other.json.4242.1.new"}));
}

TEST_F(ObjectArchiveTest, TheCustomKindsDelegateWritesAFreshScratchFileForEveryWrite) {
    std::vector<std::string> paths;
    auto archive = CustomEvents();
    for (int i = 1; i <= 3; ++i) {
        // Set anew for each write, the hook notes the path that the serializer was given.
        serializer_->duringWrite = [&] { paths.push_back(serializer_->lastPath); };
        archive->MemoryValue() = Events{i};
        (void)archive->Save();
        pool_.RunAll();
    }
    ASSERT_EQ(paths.size(), 3u);
    for (const std::string& path : paths) {
        // A scratch file in the target's own folder can be renamed over the target, which would
        // fail across file systems.
        EXPECT_EQ(std::filesystem::path(path).parent_path(), ObjectFile("events.bytes").parent_path());
        EXPECT_TRUE(
            Support::File::IsScratchOf(std::filesystem::path(path).filename().string(), "events.bytes"))
            << path;
    }
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 3u);
    EXPECT_EQ(Read("events.bytes"), "3");
    EXPECT_EQ(Names(), (std::set<std::string>{"events.bytes"}));
}

TEST_F(ObjectArchiveTest, TheMainThreadMayChangeTheLiveObjectWhileAPoolThreadWrites) {
    Tasks::ThreadPool threads(2);
    // Real threads replace the manual pool here, so that writes can overlap with the changes made
    // below.
    Tasks::SetDefaultExecutor(&threads);
    auto archive = Json();
    archive->MemoryValue() = SampleProfile("start");
    std::vector<Tasks::Task<bool>> saves;
    for (int i = 0; i < 200; ++i) {
        archive->MemoryValue()->items.push_back(Item{i});
        archive->MemoryValue()->name = "round " + std::to_string(i);
        saves.push_back(archive->Save());
    }
    // The save loop never needs the main thread, so waiting for it here cannot deadlock.
    for (const auto& save : saves) EXPECT_TRUE(save.Result());
    // The manual pool goes back in once the saves have finished and before threads is destroyed at
    // the end of the test; otherwise the default executor would point to a dead object.
    Tasks::SetDefaultExecutor(&pool_);
    const Profile written = Engine::JsonUtility::FromJson<Profile>(Read("profile.json"));
    // The last Save took its snapshot after the last change, so file and live object must agree
    // however many passes were merged.
    EXPECT_EQ(written, *archive->MemoryValue());
    // The sample profile brings one item and the loop adds 200.
    EXPECT_EQ(written.items.size(), 201u);
}

TEST_F(ObjectArchiveTest, ACrashAtAnyByteOfASaveLeavesTheOldOrTheNewValue) {
    const std::string oldText = Engine::JsonUtility::ToJson(SampleProfile("old"));
    const std::string newText = Engine::JsonUtility::ToJson(SampleProfile("new-and-longer"));
    // Each round allows one byte more than the one before. The bound adds both sizes to leave room
    // for the old text going to the backup as well as the new text, and the extra 2 carries the
    // budget past that sum.
    for (std::uint64_t budget = 0; budget <= oldText.size() + newText.size() + 2; ++budget) {
        SCOPED_TRACE("crash after " + std::to_string(budget) + " bytes");
        Support::FileFaults::Reset();
        Write("profile.json", oldText);
        std::filesystem::remove(ObjectFile("profile.json.tmp"));
        // Restart comes after the files are reset, so the archive loads "old" from disk and not
        // the outcome of the previous round.
        Restart();
        auto archive = Json();
        ASSERT_EQ(archive->Value()->name, "old");
        archive->MemoryValue()->name = "new-and-longer";
        // Armed only after the load, so that the budget is spent on the bytes of the save alone.
        Support::FileFaults::KillAfterBytes(budget);
        Tasks::Task<bool> save = archive->Save();
        pool_.RunAll();
        // Read before the faults are reset. The reset in turn comes before Reload, because
        // recovery has to work on the files as a newly started process would.
        const bool crashed = Support::FileFaults::Killed();
        Support::FileFaults::Reset();
        if (crashed) {
            EXPECT_FALSE(save.Result());
        }

        std::optional<Profile> after = Reload();
        EXPECT_EQ(Names(), (std::set<std::string>{"profile.json"})) << "a killed write leaves nothing behind";
        ASSERT_TRUE(after.has_value());
        EXPECT_TRUE(after->name == "old" || after->name == "new-and-longer") << after->name;
        // A save that was not interrupted must be found after the restart; only an interrupted one
        // may leave either value.
        if (!crashed) {
            EXPECT_EQ(after->name, "new-and-longer");
        }
    }
}

}  // namespace
}  // namespace ArchiveTests
