#include "Foundation/Archive/PreferenceArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <latch>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/LogType.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Archive/AssertionException.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/FormatException.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "PreferenceArchiveFixture.h"
#include "PrefsTestBytes.h"
#include "Support/FileFaults.h"

namespace Foundation::Archive {
namespace {

using PrefsTest::Cat;

std::vector<uint8_t> Deleted(std::vector<uint8_t> record) {
    const auto header = DataClient::ToDeleteBytes(static_cast<int32_t>(record.size()) - 4);
    std::copy(header.begin(), header.end(), record.begin());
    return record;
}

// Runs each posted piece of work on a thread of its own, so a test can stop a pass half way.
class ThreadExecutor final : public Tasks::Executor {
public:
    ~ThreadExecutor() override { Join(); }
    void Post(Tasks::Action work) override {
        std::lock_guard lock(mutex_);
        threads_.emplace_back([work = std::move(work)]() mutable { work(); });
    }
    void Join() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(mutex_);
            threads.swap(threads_);
        }
        for (auto& thread : threads) thread.join();
    }

private:
    std::mutex mutex_;
    std::vector<std::thread> threads_;
};

using PreferenceArchiveWrites = PreferenceArchiveTest;

TEST_F(PreferenceArchiveWrites, SameSizeOverwritesInPlaceOtherSizesAppendAndMarkTheOldRecord) {
    auto prefs = Open();
    prefs->SetInt("n", 1);
    prefs->SetText("t", "ab");
    Drain();
    ASSERT_EQ(FileBytes(MainFile()),
              Cat({DataClient::ToBytes<int32_t>("n", 1), DataClient::ToBytes<Text>("t", "ab")}));
    EXPECT_EQ(prefs->GarbageCounter(), 2);  // new keys are appends too

    // A value of the same size lands on the old bytes; nothing else moves and the counter stays.
    prefs->SetInt("n", 7);
    prefs->SetText("t", "cd");
    Drain();
    EXPECT_EQ(FileBytes(MainFile()),
              Cat({DataClient::ToBytes<int32_t>("n", 7), DataClient::ToBytes<Text>("t", "cd")}));
    EXPECT_EQ(prefs->GarbageCounter(), 2);

    // Another size: appended at the end, the old record's header marked deleted in place.
    prefs->SetText("t", "xyz");
    Drain();
    EXPECT_EQ(FileBytes(MainFile()),
              Cat({DataClient::ToBytes<int32_t>("n", 7), Deleted(DataClient::ToBytes<Text>("t", "cd")),
                   DataClient::ToBytes<Text>("t", "xyz")}));
    EXPECT_EQ(prefs->GarbageCounter(), 3);
    EXPECT_EQ(prefs->Position(), static_cast<int64_t>(FileBytes(MainFile()).size()));
    EXPECT_FALSE(std::filesystem::exists(Backup())) << "the backup goes once the pass is durable";

    const auto reread = Parsed();
    EXPECT_EQ(reread.GarbageCount, 1);
    EXPECT_FALSE(reread.OccurError);
}

TEST_F(PreferenceArchiveWrites, AnUnchangedValueQueuesAndWritesNothing) {
    auto prefs = Open();
    prefs->SetInt("n", 5);
    prefs->SetLong("l", -9);
    prefs->SetText("t", "same");
    Drain();
    const auto before = FileBytes(MainFile());
    const auto mtime = std::filesystem::last_write_time(MainFile());

    prefs->SetInt("n", 5);
    prefs->SetLong("l", -9);
    prefs->SetText("t", "same");
    EXPECT_EQ(prefs->PendingActionCount(), 0u);
    EXPECT_FALSE(prefs->IsSyncing());
    EXPECT_EQ(background_.Pending(), 0u);
    Drain();
    EXPECT_EQ(FileBytes(MainFile()), before);
    EXPECT_EQ(std::filesystem::last_write_time(MainFile()), mtime);
    EXPECT_EQ(prefs->GarbageCounter(), 3);
}

TEST_F(PreferenceArchiveWrites, ManyChangesOfOneKeyBeforeThePassRunsWriteOnlyTheLast) {
    auto prefs = Open();
    prefs->SetInt("counter", 0);
    Drain();
    for (int i = 1; i <= 500; ++i) prefs->SetInt("counter", i);
    EXPECT_EQ(prefs->PendingActionCount(), 1u);
    Drain();
    EXPECT_EQ(FileBytes(MainFile()), DataClient::ToBytes<int32_t>("counter", 500));
}

TEST_F(PreferenceArchiveWrites, TypeRulesOnGetAndSet) {
    // A file with a record of every type, as another build of the game may have left it.
    WriteFile(MainFile(),
              Cat({DataClient::ToBytes<int32_t>("int", 1), DataClient::ToBytes<int64_t>("long", 2),
                   DataClient::ToBytes<Text>("text", "three"), DataClient::ToBytes<bool>("bool", true),
                   DataClient::ToBytes<float>("float", 1.5f), DataClient::ToBytes<double>("double", 2.5),
                   DataClient::ToBytes<Bytes>("bytes", std::vector<uint8_t>{1, 2})}));
    auto prefs = Open();
    const std::string formatError = "The value type of the key [";

    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> refused = {
        {"SetText over an int", [&] { prefs->SetText("int", "x"); },
         "The different type of Key int already exist."},
        {"SetInt over a long", [&] { prefs->SetInt("long", 1); },
         "The different type of Key long already exist."},
        {"SetLong over a text", [&] { prefs->SetLong("text", 1); },
         "The different type of Key text already exist."},
        {"SetInt over a bool", [&] { prefs->SetInt("bool", 1); },
         "The different type of Key bool already exist."},
        {"SetText over bytes", [&] { prefs->SetText("bytes", "x"); },
         "The different type of Key bytes already exist."},
    };
    for (const Case& c : refused) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
    }
    const std::vector<Case> mismatched = {
        {"GetInt of a text", [&] { (void)prefs->GetInt("text", 0); }, formatError + "text] is not matched."},
        {"GetLong of an int", [&] { (void)prefs->GetLong("int", 0); }, formatError + "int] is not matched."},
        {"GetText of a long", [&] { (void)prefs->GetText("long", ""); },
         formatError + "long] is not matched."},
        {"GetInt of a float", [&] { (void)prefs->GetInt("float", 0); },
         formatError + "float] is not matched."},
        {"GetLong of a double", [&] { (void)prefs->GetLong("double", 0); },
         formatError + "double] is not matched."},
    };
    for (const Case& c : mismatched) {
        try {
            c.call();
            ADD_FAILURE() << c.what << " was answered";
        } catch (const FormatException& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
    }

    // Nothing of the refused sets reached the table or the queue.
    EXPECT_EQ(prefs->GetInt("int", 0), 1);
    EXPECT_EQ(prefs->GetLong("long", 0), 2);
    EXPECT_EQ(prefs->GetText("text", std::nullopt), "three");
    EXPECT_EQ(prefs->PendingActionCount(), 0u);
    // Absent keys give the default, a missing text included.
    EXPECT_EQ(prefs->GetInt("absent", -4), -4);
    EXPECT_EQ(prefs->GetLong("absent", 1LL << 40), 1LL << 40);
    EXPECT_EQ(prefs->GetText("absent", std::nullopt), std::nullopt);
    // A missing text cannot be stored.
    EXPECT_THROW(prefs->SetText("text", std::nullopt), std::invalid_argument);
    EXPECT_EQ(prefs->GetText("text", std::nullopt), "three");
}

TEST_F(PreferenceArchiveWrites, SetWaitReloadGivesTheSameTable) {
    // Records of the four types without accessors must survive every rewrite.
    WriteFile(MainFile(),
              Cat({DataClient::ToBytes<bool>("flag", true), DataClient::ToBytes<float>("ratio", 0.25f),
                   DataClient::ToBytes<double>("pi", 3.14159),
                   DataClient::ToBytes<Bytes>("blob", std::vector<uint8_t>{0, 255, 7})}));
    auto prefs = Open();
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 400; ++i) {
        const int key = static_cast<int>(next() % 40);
        switch (key % 3) {
            case 0:
                prefs->SetInt("i" + std::to_string(key), static_cast<int32_t>(next()));
                break;
            case 1:
                prefs->SetLong("l" + std::to_string(key), static_cast<int64_t>(next()) << 20);
                break;
            default:
                prefs->SetText("t" + std::to_string(key),
                               std::string(next() % 30, 'a' + key % 26) + "\xE4\xB8\xAD");
                break;
        }
        if (i % 7 == 0) Drain();  // some sets meet a running pass or compaction, some an idle archive
    }
    auto done = prefs->WaitForCompletion();
    Drain();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());

    const auto expected = prefs->Entries();
    const auto reloaded = Open();
    // Offsets and lengths too: the table in memory always describes the file as written.
    EXPECT_EQ(reloaded->Entries(), expected);
    EXPECT_EQ(reloaded->Position(), static_cast<int64_t>(FileBytes(MainFile()).size()));
}

TEST_F(PreferenceArchiveWrites, TheTwentyFirstAppendCompactsAndChangesMadeMeanwhileAreReplayed) {
    auto prefs = Open();
    for (int i = 0; i < PreferenceArchive::GarbageLimit; ++i) {
        prefs->SetInt("k" + std::to_string(i), i);
        EXPECT_FALSE(prefs->IsCompacting()) << "append " << i + 1;
        Drain();
    }
    EXPECT_EQ(prefs->GarbageCounter(), 20);
    prefs->SetText("k20", "twenty");
    EXPECT_TRUE(prefs->IsCompacting());
    EXPECT_EQ(prefs->GarbageCounter(), 0);

    // The compaction has not run yet: these changes wait for it and queue nothing now.
    prefs->SetInt("k0", 100);               // same size
    prefs->SetText("k20", "20");            // another size
    prefs->SetLong("late", 1234567890123);  // a new key
    EXPECT_EQ(prefs->PendingActionCount(), 0u);
    EXPECT_EQ(prefs->GarbageCounter(), 2);

    RunBackground();  // the rewrite itself, from the snapshot taken when it started
    const auto rewritten = Parsed();
    EXPECT_EQ(rewritten.DataFromFile.size(), 21u);
    EXPECT_EQ(rewritten.GarbageCount, 0);
    EXPECT_EQ(rewritten.Find("k0")->Data, BoxedValue(int32_t{0}));
    EXPECT_EQ(rewritten.Find("late"), nullptr);

    Step();  // back on the main thread: the changes are replayed onto the new file
    EXPECT_FALSE(prefs->IsCompacting());
    EXPECT_TRUE(prefs->IsSyncing());
    Drain();
    const auto replayed = Parsed();
    EXPECT_EQ(replayed.GarbageCount, 2) << "k0 and k20 superseded their snapshot records";
    EXPECT_EQ(replayed.Find("k0")->Data, BoxedValue(int32_t{100}));
    EXPECT_EQ(replayed.Find("k20")->Data, BoxedValue(std::string("20")));
    EXPECT_EQ(replayed.Find("late")->Data, BoxedValue(int64_t{1234567890123}));
    EXPECT_EQ(Open()->Entries(), prefs->Entries());
}

TEST_F(PreferenceArchiveWrites, ACompactionRequestStopsARunningPassBetweenTwoWrites) {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 1);
    prefs->SetInt("c", 1);
    Drain();
    const auto before = FileBytes(MainFile());

    ThreadExecutor threads;
    Tasks::SetDefaultExecutor(&threads);
    std::latch firstWritten(1);
    std::latch requested(1);
    int writes = 0;
    prefs->SetPassHookForTests([&](const DataAction&) {
        if (++writes == 1) {
            firstWritten.count_down();
            requested.wait();
        }
    });
    prefs->SetInt("a", 2);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 2);
    ASSERT_EQ(prefs->PendingActionCount(), 3u);

    firstWritten.wait();
    prefs->GC();  // on the main thread, while the pass is between its first and second write
    requested.count_down();
    threads.Join();
    prefs->SetPassHookForTests(nullptr);
    Tasks::SetDefaultExecutor(&background_);

    EXPECT_EQ(writes, 1);
    auto stopped = FileBytes(MainFile());
    EXPECT_EQ(stopped.size(), before.size());
    EXPECT_EQ(stopped, Cat({DataClient::ToBytes<int32_t>("a", 2), DataClient::ToBytes<int32_t>("b", 1),
                            DataClient::ToBytes<int32_t>("c", 1)}));
    // Half patched: until the compaction has replaced it, a restart must read the copy made before.
    EXPECT_EQ(FileBytes(Backup()), before);

    Step();  // the pass ends on the main thread and hands over to the compaction
    EXPECT_TRUE(prefs->IsCompacting());
    Drain();
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    auto reloaded = Open();
    for (const char* key : {"a", "b", "c"}) EXPECT_EQ(reloaded->GetInt(key, 0), 2) << key;
}

TEST_F(PreferenceArchiveWrites, WaitForCompletionFollowsPassesAndCompactions) {
    auto prefs = Open();
    auto idle = prefs->WaitForCompletion();
    ASSERT_TRUE(idle.IsCompleted());
    EXPECT_TRUE(idle.Result());

    prefs->SetInt("a", 1);
    auto first = prefs->WaitForCompletion();
    auto second = prefs->WaitForCompletion();
    RunBackground();
    EXPECT_FALSE(first.IsCompleted()) << "the pass has ended, but its end runs on the main thread";
    // Changes made before the pass ends keep the waiters waiting through the next pass.
    prefs->SetText("b", "x");
    Step();
    EXPECT_FALSE(first.IsCompleted());
    RunBackground();
    Step();
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(first.Result());

    // A new wait after completion is a new one.
    prefs->SetInt("a", 2);
    auto third = prefs->WaitForCompletion();
    EXPECT_FALSE(third.IsCompleted());
    Drain();
    ASSERT_TRUE(third.IsCompleted());
    EXPECT_EQ(Open()->GetInt("a", 0), 2);
}

TEST_F(PreferenceArchiveWrites, WriteAllReplacesTheContentAndRewritesTheFile) {
    auto prefs = Open();
    prefs->SetInt("old", 1);
    Drain();
    const auto image =
        Cat({DataClient::ToBytes<Text>("x", "first"), Deleted(DataClient::ToBytes<int32_t>("gone", 3)),
             DataClient::ToBytes<int32_t>("y", 2), DataClient::ToBytes<Text>("x", "second")});
    auto written = prefs->WriteAllAsync(image);
    Drain();
    ASSERT_TRUE(written.IsCompletedSuccessfully());
    EXPECT_EQ(prefs->GetInt("old", -1), -1);
    EXPECT_EQ(prefs->GetText("x", std::nullopt), "second");
    const auto file = Parsed();
    EXPECT_EQ(file.GarbageCount, 0) << "rewritten without the deleted and superseded records";
    EXPECT_EQ(file.DataFromFile.size(), 2u);
    EXPECT_EQ(Open()->Entries(), prefs->Entries());

    // Replacing the content while a compaction's pool task still has to read the old one.
    auto other = Open("other");
    other->SetText("x", std::string(40, 'o'));
    Drain();
    auto replacing = other->WriteAllAsync(DataClient::ToBytes<Text>("z", "replaced"));
    RunBackground();  // the parse, not yet installed
    other->GC();      // snapshots the old content
    Step();           // installs the new content while that snapshot is still unread
    Drain();
    ASSERT_TRUE(replacing.IsCompletedSuccessfully());
    EXPECT_EQ(Parsed("other").DataFromFile.size(), 1u);
    EXPECT_EQ(Open("other")->GetText("z", std::nullopt), "replaced");

    // Data a load would refuse faults the task and leaves the archive as it was.
    auto refused = prefs->WriteAllAsync(std::vector<uint8_t>(MaxPreferenceBytes + 1));
    Drain();
    ASSERT_TRUE(refused.IsFaulted());
    try {
        refused.Result();
    } catch (const NotSupportedException& e) {
        EXPECT_STREQ(e.what(), "bytes is too large!=>1048577");
    }
    EXPECT_EQ(prefs->GetText("x", std::nullopt), "second");
}

using PreferenceArchiveLifecycle = PreferenceArchiveTest;

TEST_F(PreferenceArchiveLifecycle, TheRegistryHandsOutTheLoadedArchiveAndForgetsItAtDispose) {
    { WriteFile(MainFile("settings"), DataClient::ToBytes<int32_t>("launches", 3)); }
    auto prefs = Archives::GetArchive<IPreferenceArchive>("settings");
    ASSERT_NE(std::dynamic_pointer_cast<PreferenceArchive>(prefs), nullptr);
    EXPECT_EQ(prefs, Archives::GetArchive<IPreferenceArchive>("settings"));
    EXPECT_EQ(std::filesystem::path(prefs->FilePath()), MainFile("settings"));
    EXPECT_EQ(prefs->ArchiveName(), "settings.prefs");
    EXPECT_EQ(prefs->GetInt("launches", 0), 3);

    prefs->SetInt("launches", 4);
    prefs->Dispose();  // hands what is pending to the pool before the archive is let go
    Drain();
    EXPECT_EQ(Parsed("settings").Find("launches")->Data, BoxedValue(int32_t{4}));
    EXPECT_EQ(prefs->GetInt("launches", 0), 4) << "reading still answers from memory";
    try {
        prefs->SetInt("launches", 5);
        ADD_FAILURE() << "set after Dispose";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Archive is Disposed!");
    }

    auto again = Archives::GetArchive<IPreferenceArchive>("settings.prefs");
    EXPECT_NE(again, prefs);
    EXPECT_EQ(again->GetInt("launches", 0), 4);
}

// A table near the load limit: 8,000 texts of about 120 bytes.
void FillMebibyte(PreferenceArchive& prefs) {
    for (int i = 0; i < 8000; ++i) {
        prefs.SetText("key" + std::to_string(i), std::string(110, static_cast<char>('a' + i % 26)));
    }
}

// The final write of Dispose and the work of a compaction run in the pool: with the pool stalled the main
// thread returns at once and touches no file; the data lands when the pool runs.
TEST_F(PreferenceArchiveLifecycle, DisposeAndCompactionLeaveTheFileWorkToThePool) {
    auto prefs = Open();
    FillMebibyte(*prefs);
    Drain();
    const auto before = FileBytes(MainFile());
    ASSERT_GT(before.size(), 1000000u);

    {
        // Any write on this thread from here on would "kill" the process.
        Support::FileFaults::Scope faults;
        Support::FileFaults::KillAfterBytes(0);
        prefs->GC();
        prefs->SetText("key1", "changed while the compaction runs");
        prefs->SetInt("new", 7);
        EXPECT_TRUE(prefs->IsCompacting());
        EXPECT_FALSE(Support::FileFaults::Killed());
    }
    EXPECT_EQ(FileBytes(MainFile()), before);
    Drain();
    EXPECT_FALSE(prefs->IsCompacting());
    EXPECT_EQ(Open()->Entries(), prefs->Entries());
    EXPECT_EQ(Parsed().Find("key1")->Data, BoxedValue("changed while the compaction runs"));

    auto current = Open();  // the newest instance owns the file
    current->SetText("key2", "changed before Dispose");
    const auto settled = FileBytes(MainFile());
    {
        Support::FileFaults::Scope faults;
        Support::FileFaults::KillAfterBytes(0);
        current->Dispose();
        EXPECT_FALSE(Support::FileFaults::Killed());
    }
    EXPECT_EQ(FileBytes(MainFile()), settled) << "nothing written yet";
    auto waiting = current->WaitForCompletion();
    EXPECT_FALSE(waiting.IsCompleted());
    // A new instance over the file reads it only after the final write.
    auto next = Open();
    EXPECT_EQ(next->GetText("key2", std::nullopt), "changed before Dispose");
    EXPECT_EQ(next->Entries().size(), 8001u);
    Drain();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_TRUE(waiting.Result());
    EXPECT_FALSE(engine().Console().ContainsText(Engine::LogType::Warning, "kept by a newer instance"))
        << "the pass that Dispose sealed is covered by its final write";
}

// Pool threads encode compactions and the final write from shared values while the main thread keeps
// replacing them and another thread reads.
TEST_F(PreferenceArchiveLifecycle, ChangesDuringPoolCompactionsAndADisposeAllLand) {
    Tasks::ThreadPool threads(2);
    Tasks::SetDefaultExecutor(&threads);
    auto prefs = Open();
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; !done.load(); ++i) (void)prefs->GetText("k" + std::to_string(i % 50), std::nullopt);
    });
    for (int round = 0; round < 40; ++round) {
        for (int k = 0; k < 50; ++k) {
            prefs->SetText("k" + std::to_string(k),
                           std::string(static_cast<size_t>((round + k) % 9), 'x') + std::to_string(round));
        }
        engine().Step();
    }
    prefs->Dispose();
    done = true;
    reader.join();
    auto next = Open();  // waits for the final write
    for (int k = 0; k < 50; ++k) {
        EXPECT_EQ(next->GetText("k" + std::to_string(k), std::nullopt),
                  std::string(static_cast<size_t>((39 + k) % 9), 'x') + "39");
    }
    ASSERT_TRUE(engine().StepUntil([&] { return prefs->WaitForCompletion().IsCompleted(); }, 1'000'000));
    Tasks::SetDefaultExecutor(&background_);
}

TEST_F(PreferenceArchiveLifecycle, TheEndOfTheEngineWaitsForTheFinalWriteOfADispose) {
    auto prefs = Archives::GetArchive<IPreferenceArchive>("quit");
    prefs->SetInt("answered", 1);
    prefs->Dispose();
    prefs.reset();
    RestartEngine();  // the pool never ran before the engine ended
    EXPECT_EQ(Parsed("quit").Find("answered")->Data, BoxedValue(int32_t{1}));
}

TEST_F(PreferenceArchiveLifecycle, ChangesAreRefusedOffTheMainThreadWhileReadsAnswer) {
    auto prefs = Open();
    prefs->SetInt("n", 1);
    std::string setError;
    std::string waitError;
    int read = 0;
    std::thread other([&] {
        try {
            prefs->SetInt("n", 2);
        } catch (const AssertionException& e) {
            setError = e.what();
        }
        try {
            (void)prefs->WaitForCompletion();
        } catch (const AssertionException& e) {
            waitError = e.what();
        }
        read = prefs->GetInt("n", 0);
    });
    other.join();
    EXPECT_EQ(setError, "Method Called required on main thread.");
    EXPECT_EQ(waitError, "Method Called required on main thread.");
    EXPECT_EQ(read, 1);
}

TEST_F(PreferenceArchiveLifecycle, AnInstanceReplacedByANewerOneStopsWriting) {
    auto older = Open();
    older->SetInt("n", 1);
    Drain();
    auto newer = Open();  // loads the same file and takes it over
    older->SetInt("n", 99);
    older->SetText("extra", "lost");
    EXPECT_EQ(background_.Pending(), 0u);
    EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Warning, "kept by a newer instance"));
    newer->SetInt("m", 2);
    Drain();
    auto reloaded = Open();
    EXPECT_EQ(reloaded->GetInt("n", 0), 1);
    EXPECT_EQ(reloaded->GetInt("m", 0), 2);
    EXPECT_EQ(reloaded->GetText("extra", std::nullopt), std::nullopt);
}

TEST_F(PreferenceArchiveLifecycle, CreatePreferenceAsyncLoadsInTheBackground) {
    WriteFile(MainFile("async"), DataClient::ToBytes<int64_t>("when", 1700000000000));
    auto created = PreferenceArchive::CreatePreferenceAsync("async");
    EXPECT_FALSE(created.IsCompleted());
    Drain();
    ASSERT_TRUE(created.IsCompletedSuccessfully());
    EXPECT_EQ(created.Result()->GetLong("when", 0), 1700000000000);
}

TEST_F(PreferenceArchiveLifecycle, DeleteRemovesTheFilesAndCancelsQueuedWrites) {
    auto prefs = Archives::GetArchive<IPreferenceArchive>("doomed");
    prefs->SetInt("a", 1);
    Drain();
    prefs->SetInt("a", 2);  // queued, not written
    Archives::DeleteArchive<IPreferenceArchive>("doomed");
    Drain();
    EXPECT_FALSE(std::filesystem::exists(MainFile("doomed")));
    EXPECT_FALSE(std::filesystem::exists(Backup("doomed")));
    EXPECT_EQ(Archives::GetArchive<IPreferenceArchive>("doomed")->GetInt("a", 0), 0);
}

}  // namespace
}  // namespace Foundation::Archive
