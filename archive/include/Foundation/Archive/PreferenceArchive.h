#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Foundation/Archive/DataAction.h"
#include "Foundation/Archive/DataClient.h"
#include "Foundation/Archive/FileGate.h"
#include "Foundation/Archive/ILoadable.h"
#include "Foundation/Archive/IPreferenceArchive.h"
#include "Foundation/Archive/Value.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

// A small typed key/value store kept in memory and persisted as a preference record log
// (<persistent data>/Preferences/<name>.prefs).
//
// Every change is applied to the in-memory table at once and queued as a write of its record: a value of
// the same size is overwritten where it lies, any other change is appended and the old record's header is
// marked deleted. One background pass at a time writes the queue; after more than 20 appended records the
// file is rewritten from memory (compaction), and changes made meanwhile are replayed onto the new file.
//
// Crash safety: a pass first copies the file to "<name>.tmp" (complete before it counts), writes, syncs,
// and only then removes the copy; a compaction replaces the file whole. Loading prefers a backup that
// parses cleanly, so a kill at any instant leaves every key with a value it was given. The file never
// grows beyond MaxPreferenceBytes, the most a load accepts: a change that would need more is refused.
//
// No file work, and no encoding of the table, happens on the main thread: passes, compactions and the
// final write of Dispose run in the pool; the main thread only takes a snapshot (keys and references to
// the stored values) and installs the result.
//
// Main thread: setters, Sync, GC, WaitForCompletion, WriteAllAsync, Dispose. Getters answer from memory on
// any thread. Always held by std::shared_ptr: a running pass keeps the archive alive.
class PreferenceArchive final : public IPreferenceArchive,
                                public ILoadable,
                                public std::enable_shared_from_this<PreferenceArchive> {
public:
    // More appended records than this start a compaction.
    static constexpr int32_t GarbageLimit = 20;

    // Constructs the archive of a name, empty and not loaded; creates the Preferences folder.
    explicit PreferenceArchive(const std::string& name);
    ~PreferenceArchive() override;
    PreferenceArchive(const PreferenceArchive&) = delete;
    PreferenceArchive& operator=(const PreferenceArchive&) = delete;

    const std::string& FilePath() const override { return filePath_; }
    const std::string& ArchiveName() const override { return archiveName_; }
    const std::string& RootDir() const { return rootDir_; }
    // The backup copy kept while a pass runs: <name>.tmp beside the file.
    const std::string& TempPath() const { return tempPath_; }
    bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }

    // Setters: std::invalid_argument "The different type of Key <key> already exist." when the key holds
    // another type, "Archive is Disposed!" after Dispose, "Value is too long." for an oversized record;
    // std::length_error when the file would exceed MaxPreferenceBytes; AssertionException off the main
    // thread. A value equal to the stored one (by its coder) changes nothing and writes nothing.
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetLong(const std::string& key, std::int64_t value) override;
    void SetText(const std::string& key, std::optional<std::string> value) override;

    // The stored value, or the default when the key is absent; FormatException
    // "The value type of the key [<key>] is not matched." when it holds another type.
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    std::optional<std::string> GetText(const std::string& key,
                                       std::optional<std::string> defaultValue) const override;

    // Reads the backup (when it parses cleanly) or the file, trying a failing read a few times. A file
    // that cannot be read at all is set aside as <name>.prefs.<ms>.corrupt (before the first write, when
    // even that fails) and the archive starts empty. A failed clean-up step never fails the load. Any
    // thread.
    LoadResult LoadingOnBackground() override;
    // Installs the loaded table; a damaged file or more than GarbageLimit deleted records start a
    // compaction. Main thread.
    void PostLoading(LoadResult result) override;

    // Starts a write pass over the queued changes unless one is running.
    void Sync();
    // Requests a compaction: at once when idle, else when the running pass stops (between two of its
    // writes) or again after the running compaction.
    void GC();

    // Completes (on the main thread) once no pass or compaction is running: true when everything changed
    // so far is on disk, false when the last write failed (it is retried at the next change).
    Tasks::Task<bool> WaitForCompletion();

    // Replaces the whole content by the records parsed from `data` (a preference file image) and rewrites
    // the file. A parse failure (over MaxPreferenceBytes) faults the task and changes nothing.
    Tasks::Task<> WriteAllAsync(std::vector<std::uint8_t> data);

    // A new archive of that name, loaded in the background; not kept by the registry.
    static Tasks::Task<std::shared_ptr<PreferenceArchive>> CreatePreferenceAsync(std::string name);

    // Hands the final write of what is still pending to the pool (without waiting for it), then releases
    // the archive from the registry. A new instance over the file, and the end of the engine, wait for
    // that write. Reading still answers from memory; changing fails with "Archive is Disposed!".
    void Dispose() override;

    // For Archives::DeleteArchive: cancels the queued writes and removes the file and its backup. The
    // content stays in memory; the next change writes it all again.
    void DeleteArchiveFiles() override;

    // Inspection, main thread.
    std::int64_t Position() const { return position_; }
    std::int32_t GarbageCounter() const { return garbageCounter_; }
    bool IsSyncing() const { return syncing_; }
    bool IsCompacting() const { return gcRunning_; }
    std::size_t PendingActionCount() const;
    // Bytes the live records take in a compacted file.
    std::int64_t LiveBytes() const { return liveBytes_; }
    // The table sorted by key.
    std::vector<std::pair<std::string, Value>> Entries() const;

    // Test seam: called on the writing thread after each action a pass has written.
    void SetPassHookForTests(std::function<void(const DataAction& written)> hook) {
        passHook_ = std::move(hook);
    }

private:
    // Where an entry's live record lies: header offset and format length.
    struct Placement {
        std::int32_t offset = 0;
        std::int32_t formatLength = 0;
    };
    struct Entry {
        // Immutable once stored: a snapshot shares it with the writing thread, a change replaces it.
        std::shared_ptr<const BoxedValue> data;
        std::uint8_t typeId = 0;
        // The compaction generation when `placement` was set: an older one means the installed
        // compaction has placed the record since (see PlacementOf).
        std::uint32_t placedGeneration = 0;
        // The record's placement, unless the installed compaction placed it.
        Placement placement;
        // Changed during that compaction: replayed when it ends.
        std::uint32_t touchedGeneration = 0;
        // The queued write of this entry's record (superseded in place by a newer image of the same size).
        std::uint64_t queuedTicket = NoTicket;
        // Its item in mirror_.
        std::uint32_t slot = 0;
    };
    // One entry as a compaction or the final write sees it: the key and the stored value, which stays
    // alive until the snapshot is done with (see KeepAlive).
    struct SnapshotItem {
        std::string key;
        const BoxedValue* data = nullptr;
        std::uint8_t typeId = 0;
    };
    using Snapshot = std::vector<SnapshotItem>;
    // What a compaction's pool task made: the placement of each snapshot item in the new file.
    using Placements = std::unordered_map<std::string, Placement>;
    struct Rewrite {
        std::shared_ptr<Placements> placements = std::make_shared<Placements>();
        std::int64_t end = 0;
        // The snapshot's array, emptied in the pool, for the next snapshot to fill without allocating.
        Snapshot spare;
    };
    struct LoadOutcome;
    static constexpr std::uint64_t NoTicket = ~std::uint64_t{0};

    template <DataType T>
    void SetValue(const std::string& key, T value);
    template <DataType T>
    T GetValue(const std::string& key, T defaultValue, std::uint8_t typeId) const;

    LoadOutcome LoadFiles();
    // Sets a file aside now, or (when that fails) before the first rewrite; says which, for the log.
    std::string SetAsideOrDefer(const std::string& path);
    // A parsed table as entries (values moved into shared boxes); any thread.
    static std::vector<std::pair<std::string, Entry>> Prepare(
        std::vector<std::pair<std::string, Value>>&& values);
    void InstallTable(std::vector<std::pair<std::string, Entry>>&& entries);

    // Queue of the writer (under queueMutex_). Actions whose end lies past MaxPreferenceBytes are refused.
    bool FitsFile(std::int64_t offset, std::size_t size) const;
    std::uint64_t Enqueue(bool isDelete, std::int32_t offset, std::vector<std::uint8_t> data);
    // A moved record: the delete mark at markOffset (none when negative), then the new image.
    std::uint64_t Enqueue(std::int32_t markOffset, std::vector<std::uint8_t> mark, std::int32_t offset,
                          std::vector<std::uint8_t> data);
    bool Supersede(std::uint64_t ticket, std::int32_t offset, std::vector<std::uint8_t>& data);
    void DropPending();
    bool HasPending() const;

    bool MayWrite();
    void StartWriting();
    void StartCompaction();
    Tasks::Task<> RunPass();
    Tasks::Task<> RunCompaction();
    Tasks::Task<> RunFinalWrite(Tasks::Task<bool> body);
    bool PassBody(std::uint64_t epoch);
    bool CompactBody(std::uint64_t epoch, const Snapshot& snapshot, Rewrite& rewrite);
    bool FinalBody(const Snapshot& snapshot);
    void ReplaceFile(const std::vector<std::uint8_t>& content);
    bool OwnsFile() const;
    Placement PlacementOf(const std::string& key, const Entry& entry) const;
    // The table as keys and references to the stored values: a copy of mirror_. Counts as in flight
    // until EndSnapshot.
    Snapshot TakeSnapshot();
    void EndSnapshot();
    // Keeps what a change or a clearing lets go alive while a snapshot may still read it.
    void KeepAlive(std::shared_ptr<const void> old);
    // Builds the file of a snapshot (any thread), and the records' placements when asked.
    static std::vector<std::uint8_t> Encode(const Snapshot& snapshot, std::int64_t sizeHint,
                                            Placements* placements);
    std::optional<std::int64_t> Install(std::uint32_t generation, Rewrite&& rewrite);
    void OnWriteFailed(const char* what, std::exception_ptr error);
    void OnFileTakenOver();
    void CompleteWaiters(bool durable);

    template <class F>
    Tasks::Task<bool> RunGated(F body);

    const std::string name_;
    const std::string rootDir_;
    const std::string archiveName_;
    const std::string filePath_;
    const std::string tempPath_;
    const std::shared_ptr<FileGate> gate_;
    // Which loaded instance may write this file: the last one loaded.
    const std::shared_ptr<std::atomic<std::uint64_t>> owner_;
    std::uint64_t ownerGeneration_ = 0;
    // Files a load could not read and could not set aside: moved away before the first rewrite. Under
    // the gate's Io lock.
    std::vector<std::string> setAsideFirst_;

    // The table. Changed on the main thread only; the lock lets getters run on any thread.
    mutable std::mutex tableMutex_;
    std::unordered_map<std::string, Entry> keyValues_;

    // Writes waiting for the writer, oldest first; an action's ticket is queueBase_ + its index.
    mutable std::mutex queueMutex_;
    std::vector<DataAction> pendingActions_;
    std::uint64_t queueBase_ = 0;

    // Main thread.
    std::int64_t position_ = 0;
    std::int32_t garbageCounter_ = 0;
    std::int64_t liveBytes_ = 0;
    bool syncing_ = false;
    bool gcRunning_ = false;
    std::uint32_t compactGeneration_ = 0;
    std::vector<std::string> touchedKeys_;
    // The placements of the last compaction installed, by key, for the entries of its snapshot (under
    // tableMutex_ as well).
    std::shared_ptr<const Placements> installed_;
    std::uint32_t installedGeneration_ = 0;
    // The final write of Dispose is on its way: waiters complete when it has landed.
    bool finalWriting_ = false;
    // Every entry's key, value and type in one array, kept in step with the table: a snapshot copies it
    // in one pass instead of walking the table's nodes.
    Snapshot mirror_;
    Snapshot spareSnapshot_;
    // Snapshots a pool task still reads, and the values replaced meanwhile (freed in the pool after).
    int snapshotsInFlight_ = 0;
    std::vector<std::shared_ptr<const void>> keptAlive_;
    std::optional<Tasks::TaskCompletionSource<bool>> taskSource_;
    // The file may not match the table (failed write, failed load, deletion): the next write rewrites it.
    bool needsRewrite_ = false;
    bool deletedUnchanged_ = false;
    bool lastWriteFailed_ = false;
    bool detached_ = false;
    bool retired_ = false;
    bool releaseOnDispose_ = true;

    std::atomic<std::int32_t> gcRequiredCount_{0};
    std::atomic<bool> disposed_{false};
    // Set by Dispose before its final write is queued: passes and compactions still on their way to the
    // file write nothing more (checked under the gate's Io lock).
    std::atomic<bool> sealed_{false};
    std::function<void(const DataAction&)> passHook_;
};

}  // namespace Foundation::Archive
