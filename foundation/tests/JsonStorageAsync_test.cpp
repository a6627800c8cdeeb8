/*
 * Checks that SaveAsync takes the document's content at the call and leaves the writing to the
 * default executor. The fixture's manual executor holds the job until RunAll, which makes the time
 * between call and write observable. One test puts a real pool in its place, so that writes
 * overlap with new saves. Results are compared as exact file text.
 */
#include "Sorvex/Core/Model/JsonStorage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "EngineTest.h"
#include "Support/File.h"
#include "Support/FileFaults.h"
#include "Tasks/Executor.h"

namespace StorageAsyncTest {

struct Tally {
    int count = 0;
    std::vector<int> seen;
};
SORVEX_SERIALIZABLE(Tally, count, seen)

}  // namespace StorageAsyncTest

using Sorvex::Core::Model::JsonStorage;
using StorageAsyncTest::Tally;

namespace {

class JsonStorageAsyncTest : public EngineTest {
protected:
    // Needs a running engine, because the folder is asked for on each call.
    static std::filesystem::path PathOf(const std::string& key) { return Engine::Application::persistentDataPath() / key; }
};

TEST_F(JsonStorageAsyncTest, SavesOffTheCallerAndTheLatestContentWins) {
    JsonStorage<Tally> storage("tally.json");
    storage.Data().count = 1;
    storage.SaveAsync();
    EXPECT_TRUE(storage.SavePending());
    EXPECT_FALSE(Support::File::Exists(PathOf("tally.json"))) << "nothing is written on the caller's thread";

    // Saves handed in while one waits collapse into the latest; the content is taken at the call.
    for (int i = 2; i <= 5; ++i) {
        storage.Data().count = i;
        storage.Data().seen.push_back(i);
        storage.SaveAsync();
    }
    storage.Data().count = 99;  // after the last save: not in the file
    // Five saves were made, with counts 1 to 5, yet a single job runs and writes the content of
    // the fifth.
    EXPECT_EQ(background_.RunAll(), 1u) << "one job writes the burst";
    EXPECT_FALSE(storage.SavePending());
    EXPECT_EQ(Support::File::ReadAll(PathOf("tally.json")), R"({"count":5,"seen":[2,3,4,5]})");

    // A new storage on the same key has no document in memory, so its value must come from the
    // file.
    JsonStorage<Tally> again("tally.json");
    EXPECT_EQ(again.Data().count, 5);
}

TEST_F(JsonStorageAsyncTest, AFailedWriteKeepsTheOldFileAndTheNextSaveStillGoesOut) {
    JsonStorage<Tally> storage("tally.json");
    storage.Data().count = 1;
    storage.SaveAsync();
    background_.RunAll();

    // Set before RunAll, since the write happens there and not in SaveAsync. It hits one write
    // only, so the third save succeeds.
    Support::FileFaults::FailNext(Support::FileFaults::Op::Write, ENOSPC);
    storage.Data().count = 2;
    storage.SaveAsync();
    background_.RunAll();
    // The second save is lost as a whole: the file still holds count 1 and no part of count 2.
    EXPECT_EQ(Support::File::ReadAll(PathOf("tally.json")), R"({"count":1,"seen":[]})") << "old content, never neither";

    storage.Data().count = 3;
    storage.SaveAsync();
    background_.RunAll();
    EXPECT_EQ(Support::File::ReadAll(PathOf("tally.json")), R"({"count":3,"seen":[]})");
    // The fault settings are static state outside the fixture, so they are cleared explicitly.
    Support::FileFaults::Reset();
}

TEST_F(JsonStorageAsyncTest, SavesFromTheMainThreadWhileAPoolWritesEndWithTheLast) {
    JsonStorage<Tally> storage("tally.json");
    {
        Tasks::ThreadPool pool(2);
        Tasks::SetDefaultExecutor(&pool);
        for (int i = 1; i <= 300; ++i) {
            storage.Data().count = i;
            storage.SaveAsync();
        }
        // The default goes back to the manual executor before the pool is destroyed, so no later
        // save can be handed to a pool that is gone. How many jobs ran depends on timing, so only
        // the final content is checked.
        Tasks::SetDefaultExecutor(&background_);
    }  // the pool finishes its queue before it goes
    EXPECT_FALSE(storage.SavePending());
    EXPECT_EQ(Support::File::ReadAll(PathOf("tally.json")), R"({"count":300,"seen":[]})");
}

TEST_F(JsonStorageAsyncTest, TheWriteOutlivesItsStorage) {
    {
        JsonStorage<Tally> storage("tally.json");
        storage.Data().count = 7;
        storage.SaveAsync();
    }
    // The storage is already destroyed here, so the queued job has to own both the text and the
    // target path.
    background_.RunAll();
    EXPECT_EQ(Support::File::ReadAll(PathOf("tally.json")), R"({"count":7,"seen":[]})");
}

}  // namespace
