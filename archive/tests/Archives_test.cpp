/*
 * Exercises the Archives entry points from request to file: how names map to cached instances,
 * which failures callers see, and how background loads and writes interleave with synchronous
 * requests, deletion and disposal. The fixture queues background work in a manual executor, so a
 * test chooses the moment it runs. RunAll on the pool runs the queued work, and an engine step
 * then delivers the continuations posted to the main thread; Settle does both.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "ArchiveFixture.h"
#include "Foundation/Archive/AssertionException.h"
#include "Foundation/Archive/FileArchiveCreator.h"
#include "Foundation/Archive/InvalidCastException.h"
#include "Foundation/Archive/InvalidOperationException.h"
#include "Foundation/Archive/KeyNotFoundException.h"
#include "Foundation/Archive/ObjectKindArchiveCreator.h"
#include "Foundation/Archive/PreferenceArchiveCreator.h"
#include "Foundation/Archive/SqliteArchiveCreator.h"
#include "Foundation/Archive/SqliteArchiveImpl.h"

namespace ArchiveTests {
namespace {

using namespace Foundation::Archive;

// Turns an exception into its message so that a test can compare the exact text. If nothing is
// thrown, the marker returned makes the comparison fail visibly.
template <class F>
std::string FailureOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no failure>";
}

class ArchivesTest : public ArchiveTest {};

TEST_F(ArchivesTest, OneInstancePerInterfaceAndBareName) {
    auto profile = Archives::GetJsonArchive<Profile>("profile");
    // Folders and extension are stripped before the lookup, so all of these reduce to profile. The
    // file extension comes from the kind of archive, which is why dir/profile.json and profile.dat
    // both end up at profile.json.
    for (const char* alias : {"profile", "profile.dat", "dir/profile.json", "a/b/profile"}) {
        EXPECT_EQ(Archives::GetJsonArchive<Profile>(alias), profile) << alias;
    }
    EXPECT_EQ(profile->FilePath(), ObjectFile("profile.json").string());
    EXPECT_EQ(profile->ArchiveName(), "profile.json");
}

TEST_F(ArchivesTest, BlankNamesAreRefusedWithTheNameInTheMessage) {
    // Nothing usable is left of these names: .profile has no text before its dot and dir/ none
    // after its slash. The bytes E3 80 80 are the ideographic space U+3000. The explicit length of
    // 3 keeps the null character inside the last name, which a plain literal would cut off.
    const std::vector<std::string> names{"",          "   ",  ".profile",     "dir/",
                                         "dir/.json", "\t\n", "\xE3\x80\x80", std::string("a\0b", 3)};
    for (const std::string& name : names) {
        // c_str() ends the expected text at an embedded null just as what() does, so the last name
        // is expected to appear as "a".
        EXPECT_EQ(FailureOf([&] { (void)Archives::GetJsonArchive<Profile>(name); }),
                  std::string("Invalidated archive name :") + name.c_str())
            << name;
        EXPECT_THROW((void)Archives::GetJsonArchive<Profile>(name), std::invalid_argument);
    }
    // The asynchronous form does not throw at the call. The failure is stored in the returned task
    // and comes out of Result().
    Tasks::Task<std::shared_ptr<IJsonArchive<Profile>>> async = Archives::GetJsonArchiveAsync<Profile>("  ");
    ASSERT_TRUE(async.IsFaulted());
    EXPECT_EQ(FailureOf([&] { (void)async.Result(); }), "Invalidated archive name :  ");
}

TEST_F(ArchivesTest, JsonAndXmlOfOneNameAreTwoArchivesAndTwoFiles) {
    auto json = Archives::GetJsonArchive<Profile>("both");
    auto xml = Archives::GetArchive<IXmlArchive<Profile>>("both");
    // The two interface types are unrelated to each other, so both pointers are converted to their
    // common base before comparing.
    EXPECT_NE(static_cast<IArchive*>(json.get()), static_cast<IArchive*>(xml.get()));
    json->MemoryValue() = SampleProfile("j");
    xml->MemoryValue() = SampleProfile("x");
    (void)json->Save();
    (void)xml->Save();
    // The saves are only queued up to this point. Different extensions keep the two writes apart.
    pool_.RunAll();
    EXPECT_TRUE(Exists("both.json"));
    EXPECT_TRUE(Exists("both.xml"));
}

TEST_F(ArchivesTest, OneNameUnderOneInterfaceWithTwoValueTypesIsAnInvalidCast) {
    auto profile = Archives::GetJsonArchive<Profile>("shared");
    // The cache already holds a Profile archive under this name, and it cannot be converted to the
    // interface for Other. The first check shows that callers can catch the failure as the
    // standard std::bad_cast, the second that the exact type is InvalidCastException.
    EXPECT_THROW((void)Archives::GetJsonArchive<Other>("shared"), std::bad_cast);
    EXPECT_THROW((void)Archives::GetJsonArchive<Other>("shared"), InvalidCastException);
    Tasks::Task<std::shared_ptr<IJsonArchive<Other>>> async = Archives::GetJsonArchiveAsync<Other>("shared");
    EXPECT_TRUE(async.IsFaulted());
    // The refused requests must leave the cached instance in place.
    EXPECT_EQ(Archives::GetJsonArchive<Profile>("shared"), profile);
}

TEST_F(ArchivesTest, CheckedOperationsOffTheMainThreadFail) {
    std::string syncFailure;
    Tasks::Task<std::shared_ptr<IJsonArchive<Profile>>> async;
    std::thread worker([&] {
        syncFailure = FailureOf([] { (void)Archives::GetJsonArchive<Profile>("profile"); });
        async = Archives::GetJsonArchiveAsync<Profile>("profile");
        EXPECT_THROW(Archives::DeleteArchive<IJsonArchive<Profile>>("profile"), AssertionException);
        EXPECT_THROW(Archives::ReleaseArchive<IJsonArchive<Profile>>("profile"), AssertionException);
    });
    // Joining orders the worker's writes to syncFailure and async before the reads below.
    worker.join();
    EXPECT_EQ(syncFailure, "Method Called required on main thread.");
    ASSERT_TRUE(async.IsFaulted());
    EXPECT_EQ(FailureOf([&] { (void)async.Result(); }), "Method Called required on main thread.");
}

TEST_F(ArchivesTest, AsyncRequestLoadsInTheBackgroundAndCachesTheArchive) {
    Write("profile.json", Engine::JsonUtility::ToJson(SampleProfile("stored")));
    auto request = Archives::GetJsonArchiveAsync<Profile>("profile");
    // This request uses an alias of the same name while the first is still loading, so both must
    // end with one archive.
    auto again = Archives::GetJsonArchiveAsync<Profile>("profile.json");
    // The load is still waiting in the manual executor, so the request cannot have completed yet.
    EXPECT_FALSE(request.IsCompleted());
    Settle();
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result(), again.Result());
    EXPECT_EQ(request.Result()->MemoryValue()->name, "stored");
    EXPECT_EQ(Archives::GetJsonArchive<Profile>("profile"), request.Result());
}

TEST_F(ArchivesTest, SyncRequestDuringAPendingAsyncLoadGetsTheSameInstanceLoadedOnce) {
    auto serializer = std::make_shared<EventsSerializer>();
    Archives::RegisterObjectArchiveCreator<Events>(".bytes", serializer);
    Write("events.bytes", "41");
    auto request = Archives::GetArchiveAsync<IObjectArchive<Events>>("events");

    // The background step runs on a pool thread of its own; its continuation then waits for the main
    // thread, so the cache still holds the pending loader when the synchronous request arrives.
    std::thread poolThread([&] { pool_.RunAll(); });
    poolThread.join();
    auto sync = Archives::GetArchive<IObjectArchive<Events>>("events");
    ASSERT_TRUE(sync->MemoryValue().has_value());
    EXPECT_EQ(sync->MemoryValue()->count, 41);

    engine_->Step();
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result(), sync);
    // A single read shows that the synchronous request used the result of the background load
    // instead of opening the file again.
    EXPECT_EQ(serializer->reads, 1);
    EXPECT_EQ(Archives::GetArchive<IObjectArchive<Events>>("events"), sync);
}

TEST_F(ArchivesTest, SyncRequestBlocksUntilARunningBackgroundLoadEnds) {
    // A real one-thread pool replaces the manual executor, so the load can overlap the synchronous
    // request. With the manual one nothing would run on its own.
    Tasks::ThreadPool threads(1);
    Tasks::SetDefaultExecutor(&threads);
    auto serializer = std::make_shared<EventsSerializer>();
    Archives::RegisterObjectArchiveCreator<Events>(".bytes", serializer);
    Write("events.bytes", "7");
    auto request = Archives::GetArchiveAsync<IObjectArchive<Events>>("events");
    auto sync = Archives::GetArchive<IObjectArchive<Events>>("events");
    EXPECT_EQ(sync->MemoryValue()->count, 7);
    // The background step is over; its continuation reaches the main queue a moment after it ends.
    ASSERT_TRUE(engine_->StepUntil([&] { return request.IsCompleted(); }, 1'000'000));
    EXPECT_EQ(request.Result(), sync);
    EXPECT_EQ(serializer->reads, 1);
    // threads is destroyed when this scope ends, before the fixture's destructor runs, so the
    // default executor must point back to pool_ first.
    Tasks::SetDefaultExecutor(&pool_);
}

TEST_F(ArchivesTest, ALateBackgroundLoadDoesNotReplaceANewerInstance) {
    auto pending = Archives::GetJsonArchiveAsync<Profile>("profile");
    // Deletion drops the pending loader from the cache, so the next request creates an instance of
    // its own while the old load is still queued.
    Archives::DeleteArchive<IJsonArchive<Profile>>("profile");
    auto newer = Archives::GetJsonArchive<Profile>("profile");
    Settle();
    ASSERT_TRUE(pending.IsCompletedSuccessfully());
    // The old request still completes with its own archive, but that archive must not take over
    // the cache entry.
    EXPECT_NE(pending.Result(), newer);
    EXPECT_EQ(Archives::GetJsonArchive<Profile>("profile"), newer);
}

TEST_F(ArchivesTest, CustomKindExistsOnlyAfterRegistration) {
    EXPECT_EQ(FailureOf([] { (void)Archives::GetArchive<IObjectArchive<Events>>("events"); }),
              "Foundation.Archive.IObjectArchive`1[ArchiveTests.Events]'s creator not found.");
    EXPECT_THROW((void)Archives::GetArchive<IObjectArchive<Events>>("events"), KeyNotFoundException);

    auto serializer = std::make_shared<EventsSerializer>();
    Archives::RegisterObjectArchiveCreator<Events>(".bytes", serializer);
    auto events = Archives::GetArchive<IObjectArchive<Events>>("events");
    EXPECT_EQ(events->FilePath(), ObjectFile("events.bytes").string());
    EXPECT_EQ(events->ArchiveName(), "events.bytes");
    // While a pass writes, the backup sits beside the file.
    bool backupDuringWrite = false;
    // The hook runs inside the serializer's write, so it sees the folder as it is in the middle of
    // a save. It fires once, because the serializer clears it before calling it.
    serializer->duringWrite = [&] { backupDuringWrite = Exists("events.bytes.tmp"); };
    // Puts an earlier version on disk so that the save has something to back up.
    Write("events.bytes", "1");
    events->MemoryValue() = Events{5};
    (void)events->Save();
    pool_.RunAll();
    EXPECT_TRUE(backupDuringWrite);
    EXPECT_EQ(Read("events.bytes"), "5");

    // A custom kind is keyed by value type: the generic-kind form of the request finds none.
    EXPECT_EQ(FailureOf([] { (void)Archives::GetArchive<IObjectArchive<Events>, Events>("more-events"); }),
              "Foundation.Archive.IObjectArchive`1[ArchiveTests.Events]'s creator not found.");
}

TEST_F(ArchivesTest, CreatorFailuresCarryTheirMessages) {
    EXPECT_EQ(FailureOf([] { (void)Archives::GetArchive<IArchive>("x"); }),
              "Foundation.Archive.IArchive's creator not found.");

    // Clears whatever factory was set, so that the refusal below does not depend on earlier setup.
    PreferenceArchiveCreator::SetFactory(nullptr);
    EXPECT_EQ(FailureOf([] { (void)Archives::GetArchive<IPreferenceArchive>("prefs"); }),
              "Can't create Foundation.Archive.IPreferenceArchive in PreferenceArchiveCreator!");
    EXPECT_THROW((void)Archives::GetArchive<IPreferenceArchive>("prefs"), InvalidOperationException);
    InstallPreferenceArchive();

    // The creators are called directly here, each with an interface it does not serve, to reach
    // their own checks without the lookup in Archives.
    EXPECT_EQ(
        FailureOf([] { JsonArchiveCreator().CreateInstance(ArchiveRequest::For<IFileArchive>(), "x"); }),
        "IJsonArchive must have one generic type argument.");
    EXPECT_EQ(FailureOf([] { XmlArchiveCreator().CreateInstance(ArchiveRequest::For<IArchive>(), "x"); }),
              "IXmlArchive must have one generic type argument.");
    EXPECT_EQ(
        FailureOf([] { FileArchiveCreator().CreateInstance(ArchiveRequest::For<ISqliteArchive>(), "x"); }),
        "Can't create Foundation.Archive.ISqliteArchive in FileArchiveCreator!");
    EXPECT_EQ(
        FailureOf([] { SqliteArchiveCreator().CreateInstance(ArchiveRequest::For<IFileArchive>(), "x"); }),
        "Can't create Foundation.Archive.IFileArchive in SqliteArchiveCreator!");

    // A factory that returns null is not an error at this level: the creator passes the null on.
    auto nothing = [](const std::string&) -> std::shared_ptr<IArchive> { return nullptr; };
    CustomArchiveCreator empty(nothing);
    EXPECT_EQ(empty.CreateInstance(ArchiveRequest::For<IObjectArchive<Events>>(), "x"), nullptr);
}

TEST_F(ArchivesTest, GenericRequestWithAValueTypeBuildsTheKindOverIt) {
    auto json = Archives::GetArchive<IJsonArchive<Profile>, Profile>("profile");
    EXPECT_EQ(json, Archives::GetJsonArchive<Profile>("profile"));
    // The value type Other contradicts the Profile in the interface, so the archive built over it
    // cannot be converted to the requested type. The extra parentheses keep the comma between the
    // template arguments from splitting the macro's arguments.
    EXPECT_THROW((void)(Archives::GetArchive<IXmlArchive<Profile>, Other>("other")), InvalidCastException);
}

TEST_F(ArchivesTest, DeletingAnUnopenedArchiveRemovesItsFilesAndLeavesTheCacheEmpty) {
    Write("profile.json", Engine::JsonUtility::ToJson(SampleProfile("old")));
    Write("profile.json.tmp", Engine::JsonUtility::ToJson(SampleProfile("older")));
    // No instance was requested beforehand, so deletion has to find the file and its .tmp backup
    // from the name alone.
    Archives::DeleteArchive<IJsonArchive<Profile>>("profile");
    EXPECT_FALSE(Exists("profile.json"));
    EXPECT_FALSE(Exists("profile.json.tmp"));
    // An archive without a value shows that neither the old file nor the backup was loaded.
    EXPECT_FALSE(Archives::GetJsonArchive<Profile>("profile")->Value().has_value());
}

TEST_F(ArchivesTest, DeletingAnOpenArchiveDropsItsPendingWritesButNotLaterOnes) {
    auto old = Archives::GetJsonArchive<Profile>("profile");
    old->MemoryValue() = SampleProfile("pending");
    (void)old->Save();
    // The save is still queued here, so the deletion comes between the request and its write.
    Archives::DeleteArchive<IJsonArchive<Profile>>("profile");
    pool_.RunAll();
    EXPECT_FALSE(Exists("profile.json")) << "a write requested before the deletion came back";

    auto fresh = Archives::GetJsonArchive<Profile>("profile");
    // old keeps the first object alive, so a differing pointer proves that the deletion also
    // emptied the cache entry.
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->Value().has_value());

    // The old object is not disposed: saving it again is a new request, and it writes.
    (void)old->Save();
    pool_.RunAll();
    EXPECT_TRUE(Exists("profile.json"));
}

TEST_F(ArchivesTest, DisposingReleasesOnlyThatInstance) {
    auto first = Archives::GetJsonArchive<Profile>("profile");
    first->MemoryValue() = SampleProfile("saved");
    (void)first->Save();
    // Lets the write finish before disposal, so that the second instance has a file to load.
    pool_.RunAll();
    first->Dispose();

    auto second = Archives::GetJsonArchive<Profile>("profile");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->MemoryValue()->name, "saved");
    // The cache entry for this name now belongs to second. A release that looked at the name alone
    // would drop it here.
    first->Dispose();
    EXPECT_EQ(Archives::GetJsonArchive<Profile>("profile"), second)
        << "an old instance evicted its successor";
}

TEST_F(ArchivesTest, ANewInstanceWaitsForTheOldWriter) {
    auto first = Archives::GetJsonArchive<Profile>("profile");
    first->MemoryValue() = SampleProfile("last words");
    // Nothing runs the pool before the disposal, so this write is still pending when the next
    // instance is requested.
    Tasks::Task<bool> save = first->Save();
    first->Dispose();
    // The old loop has not run; the new instance runs it before reading.
    auto second = Archives::GetJsonArchive<Profile>("profile");
    // The task completes although the pool has not been run, so the write was carried out by the
    // request for the second instance.
    EXPECT_TRUE(save.IsCompleted());
    ASSERT_TRUE(second->MemoryValue().has_value());
    EXPECT_EQ(second->MemoryValue()->name, "last words");
    // RunAll returns how many items it ran. The item queued by the save is still there and counts
    // as one, with no work left to do.
    EXPECT_EQ(pool_.RunAll(), 1u) << "the queued item found its loop already run";
}

TEST_F(ArchivesTest, SqliteArchiveIsOnlyAPath) {
    auto records = Archives::GetArchive<ISqliteArchive>("records");
    const auto folder = folder_.path() / "persistent" / "SQLite3";
    EXPECT_EQ(records->FilePath(), (folder / "records.db").string());
    EXPECT_EQ(records->ArchiveName(), "records.db");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Opening the archive creates the folder but puts no database file in it.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    records->Dispose();
    // The disposed object is still held by records, so its address cannot be reused and the
    // inequality proves that a new instance was made.
    EXPECT_NE(Archives::GetArchive<ISqliteArchive>("records"), records);
}

}  // namespace
}  // namespace ArchiveTests
