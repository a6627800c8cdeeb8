/*
 * Exercises the synchronous and asynchronous archive loaders, the whole-file helpers and the
 * main-thread check. Loading has two steps: LoadingOnBackground produces a result and PostLoading
 * installs it; CountingArchive records how often each ran and can make either throw. Work sent to
 * the fixture's pool_ waits until RunAll, so a test can look at the state before and after the
 * background step without real concurrency.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ArchiveFiles.h"
#include "ArchiveFixture.h"
#include "Foundation/Archive/AsyncLoader.h"
#include "Foundation/Archive/RuntimeChecker.h"
#include "Foundation/Archive/SqliteArchiveImpl.h"
#include "Foundation/Archive/SyncLoader.h"
#include "Support/IoError.h"

namespace ArchiveTests {
namespace {

using namespace Foundation::Archive;

// A loadable archive that counts its steps and can fail either of them.
class CountingArchive final : public IArchive, public ILoadable {
public:
    const std::string& FilePath() const override { return path_; }
    const std::string& ArchiveName() const override { return path_; }
    void Dispose() override {}

    LoadResult LoadingOnBackground() override {
        // Counted before the possible throw, so failed attempts show up as well.
        ++background;
        if (failBackground) throw std::runtime_error("background failed");
        return LoadResult(std::string("contents"));
    }
    void PostLoading(LoadResult result) override {
        ++post;
        if (failPost) throw std::runtime_error("post failed");
        // The cast throws std::bad_any_cast unless the result holds a std::string, which is what
        // the background step returns.
        installed = std::any_cast<std::string>(result);
    }

    int background = 0;
    int post = 0;
    bool failBackground = false;
    bool failPost = false;
    std::string installed;

private:
    std::string path_ = "counting";
};

class LoaderTest : public ArchiveTest {};

TEST_F(LoaderTest, AsyncLoaderRunsThePostLoadStepOnce) {
    auto archive = std::make_shared<CountingArchive>();
    AsyncLoader loader(archive);
    EXPECT_EQ(archive->background, 0) << "the background step belongs to the pool";
    pool_.RunAll();
    EXPECT_EQ(archive->background, 1);
    // Finishing the background step installs nothing by itself; the first read triggers the
    // post-load step, and the later reads below must not repeat it.
    EXPECT_EQ(archive->post, 0);
    EXPECT_EQ(loader.Value(), archive);
    EXPECT_EQ(loader.Value(), archive);
    EXPECT_EQ(loader.WhenCompleted()->Value(), archive);
    EXPECT_EQ(archive->post, 1);
    EXPECT_EQ(archive->installed, "contents");
    EXPECT_EQ(loader.FilePath(), "counting");
}

TEST_F(LoaderTest, AsyncLoaderOverAnArchiveWithNothingToLoadIsDoneAtOnce) {
    auto sqlite = std::make_shared<SqliteArchiveImpl>("records.db");
    AsyncLoader loader(sqlite);
    // With no background work the task is complete from construction and its result is empty, so
    // Value needs no RunAll.
    ASSERT_TRUE(loader.LoadingTask().IsCompletedSuccessfully());
    EXPECT_FALSE(loader.LoadingTask().Result().has_value());
    EXPECT_EQ(pool_.Pending(), 0u);
    EXPECT_EQ(loader.Value(), sqlite);
}

TEST_F(LoaderTest, FailuresOfEitherStepReachTheReader) {
    auto failingBackground = std::make_shared<CountingArchive>();
    failingBackground->failBackground = true;
    AsyncLoader async(failingBackground);
    pool_.RunAll();
    // The exception is stored in the task, so RunAll returns normally and the reader meets the
    // failure.
    EXPECT_TRUE(async.LoadingTask().IsFaulted());
    EXPECT_THROW((void)async.Value(), std::runtime_error);
    // Not retried: the post-load step was triggered once.
    EXPECT_NO_THROW((void)async.Value());

    auto failingPost = std::make_shared<CountingArchive>();
    failingPost->failPost = true;
    // SyncLoader runs both steps in its constructor, so the failure surfaces there. The braces
    // matter: SyncLoader(failingPost) as a statement would declare a variable of that name.
    EXPECT_THROW(SyncLoader{failingPost}, std::runtime_error);

    auto fine = std::make_shared<CountingArchive>();
    SyncLoader sync(fine);
    EXPECT_EQ(fine->background, 1);
    EXPECT_EQ(fine->post, 1);
    EXPECT_EQ(sync.Value(), fine);
}

TEST_F(LoaderTest, FileHelpersReadAndWriteWholeFiles) {
    const std::string path = (folder_.path() / "bytes.bin").string();
    Tasks::Task<> write = ArchiveFiles::WriteBytesAsync(path, {1, 2, 3});
    pool_.RunAll();
    ASSERT_TRUE(write.IsCompletedSuccessfully());
    Tasks::Task<std::vector<std::uint8_t>> read = ArchiveFiles::ToBytesAsync(path);
    pool_.RunAll();
    EXPECT_EQ(read.Result(), (std::vector<std::uint8_t>{1, 2, 3}));

    Support::File::WriteAtomic(folder_.path() / "empty.bin", std::string());
    Tasks::Task<std::vector<std::uint8_t>> empty =
        ArchiveFiles::ToBytesAsync((folder_.path() / "empty.bin").string());
    // A missing file is told apart from an empty one: the call still returns a task, and the error
    // appears when its result is read.
    Tasks::Task<std::vector<std::uint8_t>> missing =
        ArchiveFiles::ToBytesAsync((folder_.path() / "none").string());
    pool_.RunAll();
    EXPECT_TRUE(empty.Result().empty());
    EXPECT_THROW((void)missing.Result(), Support::FileNotFoundError);
}

// A context that nobody drains: only its presence on a thread matters here.
class IdleContext final : public Tasks::SynchronizationContext {
public:
    void Post(Tasks::Action) override {}
};

TEST_F(LoaderTest, MainThreadMeansAContextOutsideTheEditorAndTheMainThreadInside) {
    // Runs the check on a fresh thread, with or without a context installed there. The scope is
    // declared after the context and so is destroyed first, and join makes the worker's write to
    // result visible before it is returned.
    const auto onWorker = [](bool withContext) {
        bool result = false;
        std::thread worker([&] {
            IdleContext context;
            std::optional<Tasks::ScopedSynchronizationContext> scope;
            if (withContext) scope.emplace(&context);
            result = RuntimeChecker::IsMainThread();
        });
        worker.join();
        return result;
    };
    ASSERT_TRUE(RuntimeChecker::IsEditor());
    EXPECT_TRUE(RuntimeChecker::IsMainThread());
    EXPECT_FALSE(onWorker(false));
    EXPECT_FALSE(onWorker(true));
    EXPECT_NO_THROW(RuntimeChecker::CheckMainThread());

    // Outside the editor the context decides: a worker that has one, refused above, now counts as
    // the main thread.
    Restart(/*isEditor=*/false);
    EXPECT_FALSE(RuntimeChecker::IsEditor());
    EXPECT_TRUE(RuntimeChecker::IsMainThread());
    EXPECT_FALSE(onWorker(false));
    EXPECT_TRUE(onWorker(true));
}

}  // namespace
}  // namespace ArchiveTests
