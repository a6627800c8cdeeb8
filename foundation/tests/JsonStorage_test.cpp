/*
 * Checks what JsonStorage returns for missing, broken and intact files, and that a failed or
 * interrupted save leaves an earlier document readable. Results are read through a second storage
 * on the same key, because a storage keeps its document in memory after the first load. Injected
 * faults stop a save at a chosen operation or byte, while the last test forks a process and kills
 * it during its saves. Console lines show which way a load went.
 */
#include "Sorvex/Core/Model/JsonStorage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Application.h"
#include "Engine/JsonUtility.h"
#include "EngineTest.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Sorvex/Core/Setting/CoreSetting.h"
#include "Support/File.h"
#include "Support/FileFaults.h"

namespace StorageTest {

// The defaults mark a document that did not come from a file: level 1 with the name "new".
struct Progress {
    int level = 1;
    std::string name = "new";
    std::vector<int> scores;
};
SORVEX_SERIALIZABLE(Progress, level, name, scores)

// A document that tells whether it was written whole: its payload is a function of its counter.
struct Generation {
    // Below the first real counter, so a writer that continues at counter + 1 would begin at 0
    // with an unfilled document.
    int counter = -1;
    std::string payload;

    static std::string PayloadOf(int counter) {
        // Sizes run from 20'000 to 80'000 in steps of 10'000, and the letter changes with the
        // counter too. Counter 8 gives 30'000 times 'i', counter 9 gives 40'000 times 'j', so a
        // mix of two neighbouring saves matches neither.
        const std::size_t size = 20'000 + static_cast<std::size_t>(counter % 7) * 10'000;
        return std::string(size, static_cast<char>('a' + counter % 26));
    }
    static Generation Of(int counter) { return {counter, PayloadOf(counter)}; }
};
SORVEX_SERIALIZABLE(Generation, counter, payload)

}  // namespace StorageTest

using Sorvex::Core::Model::JsonStorage;
using Sorvex::Core::Model::StorageExtension;
using StorageTest::Generation;
using StorageTest::Progress;

namespace {

constexpr const char* Core = "[S_CORE] ";

class JsonStorageTest : public EngineTest {
protected:
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions options;
        options.isEditor = false;
        options.platform = Engine::RuntimePlatform::Android;
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        auto core = std::make_shared<Sorvex::Core::Setting::CoreSetting>();
        // Everything is logged, because Logged looks for the storage's own load and save lines,
        // which a higher level could hold back.
        core->LogLevel = Foundation::GameServices::LogLevel::All;
        Foundation::GameServices::SettingStore::RegisterSettings(core);
    }

    static std::filesystem::path PathOf(const std::string& key) {
        return Engine::Application::persistentDataPath() / key;
    }
    // Goes past the storage to plant any bytes, valid or not. Binary mode keeps them unchanged,
    // and the temporary stream closes within the statement, so a load right after it sees the
    // whole text.
    static void WriteRaw(const std::string& key, const std::string& text) {
        std::ofstream(PathOf(key), std::ios::binary) << text;
    }
    // Files of the persistent folder that are scratch files of a save of `key`.
    static std::size_t ScratchFilesOf(const std::string& key) {
        std::size_t found = 0;
        for (const auto& item :
             std::filesystem::directory_iterator(Engine::Application::persistentDataPath())) {
            if (Support::File::IsScratchOf(item.path().filename().string(), key)) ++found;
        }
        return found;
    }
    bool Logged(const std::string& line) const {
        return engine_->Console().Contains(Engine::LogType::Log, std::string(Core) + line);
    }
};

TEST_F(JsonStorageTest, AMissingFileGivesANewDocumentAndCreatesNoFile) {
    JsonStorage<Progress> storage("progress.json");
    EXPECT_EQ(storage.Key(), "progress.json");
    EXPECT_EQ(StorageExtension::StoragePath(storage), PathOf("progress.json"));
    EXPECT_FALSE(StorageExtension::Exists(storage));
    EXPECT_EQ(storage.Data().level, 1);
    EXPECT_EQ(storage.Data().name, "new");
    EXPECT_TRUE(Logged("Load : New"));
    // The same question as before the load: reading Data must not create the file.
    EXPECT_FALSE(StorageExtension::Exists(storage)) << "nothing is written until Save";

    // The factory is used in place of the default document when there is no file, and the log line
    // changes from New to Create.
    JsonStorage<Progress> created("made.json", [] { return Progress{7, "made", {1}}; });
    EXPECT_EQ(created.Data().name, "made");
    EXPECT_TRUE(Logged("Load : Create"));
}

TEST_F(JsonStorageTest, SavedDocumentsReadBackInAnotherStorage) {
    JsonStorage<Progress> storage("progress.json");
    storage.Data().level = 12;
    storage.Data().name = "第十二关";
    storage.Data().scores = {3, 1, 4};
    storage.Save();
    const std::string text = R"({"level":12,"name":"第十二关","scores":[3,1,4]})";
    EXPECT_TRUE(Logged("Save: " + std::string(text)));
    // Compared byte for byte: fields in the declared order, no spaces, and the Chinese name
    // written as it is, without escapes.
    EXPECT_EQ(Support::File::ReadAll(PathOf("progress.json")), text);

    JsonStorage<Progress> again("progress.json");
    EXPECT_EQ(again.Data().level, 12);
    EXPECT_EQ(again.Data().name, "第十二关");
    EXPECT_EQ(again.Data().scores, (std::vector<int>{3, 1, 4}));
    EXPECT_TRUE(Logged("Load: " + text));
}

TEST_F(JsonStorageTest, TheFileIsReadOnceAndMemoryIsTheTruthAfterwards) {
    // Only the level is given; that is enough for the document to load.
    WriteRaw("progress.json", R"({"level":5})");
    JsonStorage<Progress> storage("progress.json");
    EXPECT_EQ(storage.Data().level, 5);
    WriteRaw("progress.json", R"({"level":99})");
    EXPECT_EQ(storage.Data().level, 5);
    storage.Data().level = 6;
    // Load returns a separate document: the one held in memory stays at 6, and the Save that
    // follows replaces the 99 on disk.
    EXPECT_EQ(storage.Load().level, 99) << "Load itself reads the file each time";
    EXPECT_EQ(storage.Data().level, 6);
    storage.Save();
    EXPECT_EQ(JsonStorage<Progress>("progress.json").Data().level, 6);
}

TEST_F(JsonStorageTest, EmptyAndUnreadableFilesAreDeletedAndGiveANewDocument) {
    const struct {
        const char* name;
        const char* text;
        // Whether the text is reported as an exception. Empty and blank files count as no document
        // and go silently, while an array or a bare number is valid JSON but not an object and is
        // reported like garbage.
        bool parseError;
    } cases[] = {
        {"empty", "", false},
        {"blank", "  \n\t", false},
        {"truncated", R"({"level":12,"na)", true},
        {"garbage", "\x01\x02 not json", true},
        {"array", "[1,2,3]", true},
        {"number", "42", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console().Clear();
        WriteRaw("progress.json", c.text);
        JsonStorage<Progress> storage("progress.json");
        EXPECT_EQ(storage.Data().level, 1);
        // Checked after Data, because it is the load that deletes the file.
        EXPECT_FALSE(Support::File::Exists(PathOf("progress.json")));
        EXPECT_EQ(console().Count(Engine::LogType::Exception), c.parseError ? 1u : 0u);
        EXPECT_TRUE(Logged("Load : New"));
        // The deletion must not hinder the storage: the new document can be saved and read back at
        // once.
        storage.Save();
        EXPECT_EQ(JsonStorage<Progress>("progress.json").Data().level, 1);
    }
}

TEST_F(JsonStorageTest, AFailedSaveIsLoggedAndKeepsTheOldFileAndTheDocument) {
    JsonStorage<Progress> storage("progress.json");
    storage.Data().level = 2;
    storage.Save();
    Support::FileFaults::Scope faults;
    // Each round stops the save at a different operation. The level in memory climbs 3, 4, 5 while
    // the file stays at 2, and the save without a fault at the end brings the file to 5.
    for (auto op :
         {Support::FileFaults::Op::Write, Support::FileFaults::Op::Sync, Support::FileFaults::Op::Rename}) {
        console().Clear();
        Support::FileFaults::FailNext(op, ENOSPC);
        storage.Data().level += 1;
        storage.Save();
        EXPECT_EQ(console().Count(Engine::LogType::Exception), 1u);
        // A fresh storage is needed here; the first one would answer from memory.
        EXPECT_EQ(JsonStorage<Progress>("progress.json").Data().level, 2);
    }
    EXPECT_EQ(storage.Data().level, 5);
    storage.Save();
    EXPECT_EQ(JsonStorage<Progress>("progress.json").Data().level, 5);
}

TEST_F(JsonStorageTest, ACrashAtAnyByteOfASaveLeavesTheOldOrTheNewDocument) {
    JsonStorage<Progress> storage("progress.json");
    storage.Data() = {1, "old", {}};
    storage.Save();
    // The text is 41 bytes long. Budgets 0 to 40 stop the save before its last byte and must leave
    // "old"; 41 and 42 let it finish and give "new".
    const std::string next = Engine::JsonUtility::ToJson(Progress{2, "new", {1, 2, 3}});
    for (std::uint64_t budget = 0; budget <= next.size() + 1; ++budget) {
        {
            // Ends with the inner block, so the byte limit applies to the writer only and not to
            // the reader or to the restoring save below.
            Support::FileFaults::Scope faults;
            Support::FileFaults::KillAfterBytes(budget);
            JsonStorage<Progress> writer("progress.json");
            writer.Data() = {2, "new", {1, 2, 3}};
            writer.Save();
        }
        JsonStorage<Progress> reader("progress.json");
        EXPECT_EQ(reader.Data().name, budget < next.size() ? "old" : "new") << budget;
        // Counted after the reader's Data call, since that load is what removes the scratch file.
        EXPECT_EQ(ScratchFilesOf("progress.json"), 0u)
            << "the killed save's scratch file goes at the next load";
        storage.Save();  // back to the old one
    }
}

// Without the core logger's Debug lines: a save is then mostly writing, where a kill can tear it.
class JsonStorageKillTest : public EngineTest {};

// A real process killed at an arbitrary moment of its saves: what it leaves is always one whole
// document, never a torn or missing file (which the next start would delete with all its data).
TEST_F(JsonStorageKillTest, AProcessKilledWhileSavingLeavesAWholeDocument) {
    const auto path = Engine::Application::persistentDataPath() / "generation.json";
    JsonStorage<Generation> storage("generation.json");
    // Puts a whole document in place before the first fork, so the file must exist whenever a
    // child is killed.
    storage.Data() = Generation::Of(0);
    // How long one save takes here, so the kills can land anywhere in one.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) storage.Save();
    // Mean time of three saves, used below as the span in which a kill may fall.
    const auto cycle = (std::chrono::steady_clock::now() - start) / 3;

    // The fixed seed repeats the same choices in each run; where exactly a kill lands still
    // depends on timing.
    std::mt19937 random(20240101);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        int acks[2];
        // The child reports each finished save through this pipe, so the parent knows which
        // counter must at least be on disk.
        ASSERT_EQ(::pipe(acks), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child asks to be killed if its parent dies, so an aborted test leaves no writer
        // behind. It leaves through _exit, which skips the destructors and exit handlers inherited
        // from the test process.
        if (child == 0) {
            ::close(acks[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // Loads what the previous round left and counts on from there, so counters keep rising
            // over the rounds.
            JsonStorage<Generation> writer("generation.json");
            for (int counter = writer.Data().counter + 1; counter < 1'000'000; ++counter) {
                writer.Data() = Generation::Of(counter);
                writer.Save();
                // Sent only after Save has returned, so a reported counter has been saved. The
                // write fails once nobody reads, which ends the loop.
                if (::write(acks[1], &counter, sizeof counter) != sizeof counter) break;
            }
            ::_exit(0);
        }
        ::close(acks[1]);
        // Let a few saves finish, then kill at some instant of a later one (a busy wait: the child
        // runs meanwhile, and the verdict holds wherever the kill lands).
        const int wanted = 1 + static_cast<int>(random() % 3);
        // Always overwritten, as at least one report is read: wanted lies between 1 and 3.
        int lastAcked = -1;
        for (int i = 0; i < wanted; ++i)
            ASSERT_EQ(::read(acks[0], &lastAcked, sizeof lastAcked), sizeof lastAcked);
        // The delay is 0 to 999 thousandths of a mean save, so the kill can fall at any stage of
        // the save in progress.
        const auto until = std::chrono::steady_clock::now() + cycle * (random() % 1000) / 1000;
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        // The child must be gone before the file is examined. Its end of the pipe is then closed,
        // and the parent has closed its own write end, so the drain below meets the end of the
        // data and does not block.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child may have run ahead of what was read: its last ack in the pipe is the last save
        // it finished.
        for (int acked = 0; ::read(acks[0], &acked, sizeof acked) == sizeof acked;) lastAcked = acked;
        ::close(acks[0]);

        ASSERT_TRUE(Support::File::Exists(path));
        // Read directly and not through a storage, whose load would delete a broken file and
        // answer with a new document, hiding the damage.
        const auto written = Engine::JsonUtility::FromJsonNullable<Generation>(Support::File::ReadAll(path));
        ASSERT_TRUE(written.has_value());
        // Two results are right. If the last report was 12, the file holds 12 when the kill came
        // before save 13 took effect, or 13 when it came after that but before the report.
        EXPECT_TRUE(written->counter == lastAcked || written->counter == lastAcked + 1)
            << written->counter << " after " << lastAcked;
        // The counter alone could survive in a damaged file; the payload rebuilt from it proves
        // that the rest belongs to the same save.
        EXPECT_EQ(written->payload, Generation::PayloadOf(written->counter));
    }
}

}  // namespace
