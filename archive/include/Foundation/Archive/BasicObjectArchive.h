#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "Foundation/Archive/FileGate.h"
#include "Foundation/Archive/ILoadable.h"
#include "Foundation/Archive/IObjectArchive.h"
#include "Foundation/Archive/ObjectArchiveFiles.h"
#include "Tasks/Executor.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

namespace detail {
void LogSaveFailure(const std::string& filePath, const char* reason);

template <class T>
concept SelfCloning = requires(const T& value) {
    { value.Clone() } -> std::convertible_to<T>;
};
}  // namespace detail

// The common base of the object archives: one value of type T in one file under the object files
// folder, with a ".tmp" backup beside it during a write.
//
// The live object (MemoryValue) belongs to the main thread. Save takes a deep copy of it there, the
// snapshot, which is immutable from then on; the write passes encode that snapshot on a pool thread, so
// the main thread may go on changing the live object while a write runs. At most one save loop runs per
// archive: a burst of Save calls while a pass is writing costs at most one further pass, which writes
// the newest snapshot.
//
// Always held by std::shared_ptr (a running save loop keeps the archive alive).
template <class T>
class BasicObjectArchive : public virtual IObjectArchive<T>,
                           public ILoadable,
                           public std::enable_shared_from_this<BasicObjectArchive<T>> {
public:
    const std::string& FilePath() const override { return files_.filePath; }
    const std::string& ArchiveName() const override { return archiveName_; }
    const std::string& RootDir() const { return files_.rootDir; }
    // The backup copy: the file path + ".tmp".
    const std::string& TempPath() const { return files_.tempPath; }
    bool IsDisposed() const { return disposed_.load(std::memory_order_acquire); }

    Tasks::Task<bool> Save() override {
        if (IsDisposed()) {
            return Tasks::FromException<bool>(
                std::make_exception_ptr(std::invalid_argument("Archive is Disposed!")));
        }
        auto snapshot = std::make_shared<const std::optional<T>>(CloneInstance(live_));
        return Request(1, std::move(snapshot));
    }

    void Clear() override {
        live_.reset();
        bool running = false;
        {
            std::lock_guard lock(mutex_);
            snapshot_ = Empty();
            snapshotEpoch_ = gate_->Epoch();
            running = running_;
            // A running loop deletes the files on its next pass; otherwise they go now.
            mark_ = running ? -1 : 0;
        }
        if (running) return;
        try {
            std::lock_guard io(gate_->Io());
            files_.Remove();
        } catch (const std::exception& e) {
            detail::LogSaveFailure(FilePath(), e.what());
        }
    }

    std::optional<T> Value() const override {
        Snapshot snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = snapshot_;
        }
        return CloneInstance(*snapshot);
    }

    void SetValue(std::optional<T> value) override { live_ = std::move(value); }
    std::optional<T>& MemoryValue() override { return live_; }

    void Dispose() override {
        disposed_.store(true, std::memory_order_release);
        OnDisposed();
    }

    // Cancels every write requested so far (by any instance over this file), then removes the file and
    // its backup. The object stays usable: a later Save writes again.
    void DeleteArchiveFiles() override {
        std::lock_guard io(gate_->Io());
        gate_->Invalidate();
        files_.Remove();
    }

    LoadResult LoadingOnBackground() override {
        // An older instance over the same file may still be writing: read what it leaves.
        gate_->WaitForWriters();
        std::optional<T> value;
        bool found = false;
        {
            std::lock_guard io(gate_->Io());
            // Load first removes the leftovers of writes a killed process did not finish; none of this
            // process runs now.
            found = files_.Load([&](const std::string& path) {
                value = DeserializeObject(path);
                return value.has_value();
            });
        }
        if (!found) return {};
        // The snapshot copy is made here, off the main thread.
        auto loaded = std::make_shared<Loaded>();
        loaded->snapshot = std::make_shared<const std::optional<T>>(CloneInstance(value));
        loaded->live = std::move(value);
        return LoadResult(std::move(loaded));
    }

    void PostLoading(LoadResult result) override {
        if (auto* loaded = std::any_cast<std::shared_ptr<Loaded>>(&result); loaded != nullptr && *loaded) {
            live_ = std::move((*loaded)->live);
            std::lock_guard lock(mutex_);
            snapshot_ = (*loaded)->snapshot;
            return;
        }
        if (auto* value = std::any_cast<T>(&result)) {
            auto snapshot = std::make_shared<const std::optional<T>>(Clone(*value));
            live_ = std::move(*value);
            std::lock_guard lock(mutex_);
            snapshot_ = std::move(snapshot);
        }
        // Absent, or not a T: the live object and the snapshot keep their defaults.
    }

protected:
    explicit BasicObjectArchive(std::string fileName)
        : archiveName_(std::move(fileName)),
          files_(ObjectArchiveFiles::In(ObjectArchiveFiles::ObjectFilesRoot(), archiveName_)),
          gate_(FileGate::For(files_.filePath)),
          snapshot_(Empty()) {}

    // Writes data (nullopt: the kind's form of no value) to the file, replacing it whole. Runs on a pool
    // thread (or wherever a waiting load runs a pending loop); throws on failure.
    virtual void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) = 0;
    // Reads the file; nullopt when it cannot be decoded. Any thread.
    virtual std::optional<T> DeserializeObject(const std::string& filePath) = 0;
    // A deep copy. Records are value types here, so the default is T's copy (or its own Clone()).
    virtual T Clone(const T& obj) const {
        if constexpr (detail::SelfCloning<T>) {
            return obj.Clone();
        } else {
            return obj;
        }
    }
    // Releases the archive from the registry under its own interface.
    virtual void OnDisposed() = 0;

private:
    using Snapshot = std::shared_ptr<const std::optional<T>>;
    struct Loaded {
        std::optional<T> live;
        Snapshot snapshot;
    };

    static Snapshot Empty() { return std::make_shared<const std::optional<T>>(); }

    std::optional<T> CloneInstance(const std::optional<T>& value) const {
        if (!value) return std::nullopt;
        return Clone(*value);
    }

    // Main thread: records what the next pass does and starts a loop unless one is running.
    Tasks::Task<bool> Request(int mark, Snapshot snapshot) {
        bool start = false;
        Tasks::Task<bool> done;
        {
            std::lock_guard lock(mutex_);
            snapshot_ = std::move(snapshot);
            snapshotEpoch_ = gate_->Epoch();
            mark_ = mark;
            if (!running_) {
                running_ = true;
                loopDone_ = Tasks::TaskCompletionSource<bool>();
                start = true;
            }
            done = loopDone_.GetTask();
        }
        if (start) {
            auto self = this->shared_from_this();
            gate_->Post(Tasks::DefaultExecutor(), [self] { self->RunLoop(); });
        }
        return done;
    }

    // The save loop: passes until nothing is pending. Whether the loop may end is decided under the
    // same lock as Save's "is a loop running?", so a Save just after the last pass starts a new loop.
    void RunLoop() {
        bool ok = true;
        Tasks::TaskCompletionSource<bool> done;
        for (;;) {
            int mark = 0;
            Snapshot snapshot;
            std::uint64_t epoch = 0;
            {
                std::lock_guard lock(mutex_);
                mark = std::exchange(mark_, 0);
                if (mark == 0) {
                    running_ = false;
                    done = loopDone_;
                    break;
                }
                snapshot = snapshot_;
                epoch = snapshotEpoch_;
            }
            // After a failed pass a newer request still gets its own try; the result is the last pass's.
            ok = WritePass(mark, *snapshot, epoch);
        }
        done.TrySetResult(ok);
    }

    bool WritePass(int mark, const std::optional<T>& snapshot, std::uint64_t epoch) {
        std::lock_guard io(gate_->Io());
        // Deleted since this was requested: writing it would bring deleted data back.
        if (gate_->Epoch() != epoch) return true;
        try {
            if (mark < 0) {
                files_.Remove();
            } else {
                files_.WriteWithBackup([&](const std::string& path) { ObjectSerialize(path, snapshot); });
            }
            return true;
        } catch (const std::exception& e) {
            detail::LogSaveFailure(FilePath(), e.what());
        } catch (...) {
            detail::LogSaveFailure(FilePath(), "unknown error");
        }
        return false;
    }

    const std::string archiveName_;
    const ObjectArchiveFiles files_;
    const std::shared_ptr<FileGate> gate_;
    std::atomic<bool> disposed_{false};
    std::optional<T> live_;

    mutable std::mutex mutex_;  // guards everything below
    Snapshot snapshot_;
    std::uint64_t snapshotEpoch_ = 0;
    int mark_ = 0;  // 0 nothing pending, 1 write the snapshot, -1 delete the files
    bool running_ = false;
    Tasks::TaskCompletionSource<bool> loopDone_;
};

}  // namespace Foundation::Archive
