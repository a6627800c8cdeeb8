#include "Foundation/Archive/PreferenceArchive.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <variant>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/FileHandle.h"
#include "Foundation/Archive/FormatException.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "Foundation/Archive/PreferenceArchiveCreator.h"
#include "Foundation/Archive/RuntimeChecker.h"
#include "RecordBytes.h"
#include "RecordLayout.h"
#include "Support/File.h"
#include "Support/RandomAccessFile.h"
#include "Tasks/Executor.h"
#include "Tasks/SynchronizationContext.h"
#include "Tasks/Unhandled.h"
#include "Utf8.h"

namespace Foundation::Archive {

struct PreferenceArchive::LoadOutcome {
    FileHandle handle;
    // The file on disk cannot be patched (it was set aside or could not be read): the first write
    // replaces it whole instead of writing records at offsets over whatever is there.
    bool rewrite = false;
    // The handle's table as entries, made on the loading thread (DataFromFile is then empty).
    std::vector<std::pair<std::string, Entry>> entries;
};

namespace {

constexpr const char* LogTag = "[PreferenceArchive] ";
// A pass syncs and drops its backup after this many writes, so a steady stream of changes still
// becomes durable; the rest goes to the next pass.
constexpr std::size_t MaxActionsPerPass = 8192;

std::string PreferencesRoot() {
    const std::filesystem::path persistent = Engine::Application::persistentDataPath();
    const std::filesystem::path root = persistent / "Preferences";
    if (std::filesystem::create_directories(root)) {
        try {
            Support::File::FsyncDir(persistent);
        } catch (const std::exception&) {
            // The folder exists; only its durability across a power cut is in doubt, and the first
            // file written in it syncs the folder entry of that file anyway.
        }
    }
    return root.string();
}

// The write permission of a file among every instance over it: the last instance loaded owns it.
std::shared_ptr<std::atomic<std::uint64_t>> OwnerOf(const std::string& filePath) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::weak_ptr<std::atomic<std::uint64_t>>> owners;
    const std::string key = std::filesystem::path(filePath).lexically_normal().string();
    std::lock_guard lock(mutex);
    auto& slot = owners[key];
    if (auto owner = slot.lock()) return owner;
    auto owner = std::make_shared<std::atomic<std::uint64_t>>(0);
    slot = owner;
    if (owners.size() > 64) std::erase_if(owners, [](const auto& entry) { return entry.second.expired(); });
    return owner;
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Keys and texts reach the file as well-formed UTF-8; the table holds them the way they will read back.
const std::string& AsStored(const std::string& text, std::string& buffer) {
    if (IsAscii(text)) return text;
    buffer = Utf8::Sanitize(text);
    return buffer;
}


[[noreturn]] void ThrowDisposed() {
    throw std::invalid_argument("Archive is Disposed!");
}

template <DataType T>
bool Unchanged(const BoxedValue& stored, const T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        const std::string* text = stored.TryGet<std::string>();
        if (text == nullptr) return !value.has_value();
        return value.has_value() && *text == *value;
    } else {
        const T* old = stored.TryGet<T>();
        return old != nullptr && DataClient::GetDataCoder<T>().ValueEquals(*old, value);
    }
}

// The coder of each alternative a BoxedValue holds (texts and byte arrays are boxed without optional).
template <class V>
struct StoredCoder {
    using type = typename DataCoderOf<V>::type;
};
template <>
struct StoredCoder<std::string> {
    using type = TextDataCoder;
};
template <>
struct StoredCoder<std::vector<std::uint8_t>> {
    using type = BytesDataCoder;
};

// Appends the record of (key, value) to `out`, byte for byte as DataClient::ToBytes builds it, but without
// a buffer (or a copy of the value) of its own: a compaction writes thousands of them.
void AppendRecord(std::vector<std::uint8_t>& out, const std::string& key, std::uint8_t typeId,
                  const BoxedValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                throw std::invalid_argument("Value cannot be null.");
            } else {
                using Coder = typename StoredCoder<V>::type;
                if (Coder::TypeId != typeId) throw std::invalid_argument("Specified cast is not valid.");
                // Keys and texts in the table are well-formed UTF-8 already (sanitised when set or parsed),
                // so they are copied as they are.
                std::size_t valueSize = 0;
                if constexpr (std::is_same_v<V, std::string> ||
                              std::is_same_v<V, std::vector<std::uint8_t>>) {
                    valueSize = v.size();
                } else {
                    valueSize = Coder::EncodedSize(v);
                }
                const std::size_t keySize = key.size();
                const std::int32_t formatLength = RecordLayout::CheckedFormatLength(keySize, valueSize);
                const std::size_t start = out.size();
                out.resize(start + RecordLayout::HeaderSize + static_cast<std::size_t>(formatLength));
                std::uint8_t* record = out.data() + start;
                RecordBytes::StoreU32(static_cast<std::uint32_t>(formatLength), record);
                record[RecordLayout::TypeIdOffset] = Coder::TypeId;
                RecordBytes::StoreU32(static_cast<std::uint32_t>(keySize),
                                      record + RecordLayout::KeyLengthOffset);
                std::memcpy(record + RecordLayout::KeyOffset, key.data(), keySize);
                std::uint8_t* data = record + RecordLayout::KeyOffset + keySize;
                if constexpr (std::is_same_v<V, std::string> ||
                              std::is_same_v<V, std::vector<std::uint8_t>>) {
                    if (!v.empty()) std::memcpy(data, v.data(), v.size());
                } else {
                    Coder::EncodeTo(v, data);
                }
            }
        },
        value.Get());
}

std::int32_t ToOffset(std::int64_t position) {
    // Only offsets inside the file limit are ever written; a larger one just marks "past the end".
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(position, std::numeric_limits<std::int32_t>::max()));
}

// An open or read error may pass (EIO of a busy card, EMFILE): tried this often before a file counts
// as unreadable.
constexpr int ReadAttempts = 4;

void PauseBeforeRetry(int attempt) {
    // Only a pool thread waits; the main thread (a synchronous load) retries at once.
    if (Tasks::SynchronizationContext::Current() != nullptr) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(2 << (2 * attempt)));
}

// What reading one file found.
struct ReadOutcome {
    enum class Kind { Missing, Parsed, Unreadable };
    Kind kind = Kind::Missing;
    std::optional<FileHandle> handle;
    std::string problem;  // why it is unreadable
};

// Parses one file, retrying transient read errors.
ReadOutcome ReadFile(const std::string& path) {
    ReadOutcome outcome;
    for (int attempt = 1;; ++attempt) {
        try {
            std::error_code error;
            const auto size = std::filesystem::file_size(path, error);
            if (!error && size > static_cast<std::uintmax_t>(MaxPreferenceBytes)) {
                throw NotSupportedException("file is too large!=>" + std::to_string(size));
            }
            const std::vector<std::uint8_t> bytes = Support::File::ReadAllBytes(path);
            if (bytes.size() > static_cast<std::size_t>(MaxPreferenceBytes)) {
                throw NotSupportedException("file is too large!=>" + std::to_string(bytes.size()));
            }
            outcome.handle = Bytes2FileHandle(bytes);
            outcome.kind = ReadOutcome::Kind::Parsed;
            return outcome;
        } catch (const Support::FileNotFoundError&) {
            outcome.kind = ReadOutcome::Kind::Missing;
            return outcome;
        } catch (const Support::IoError& e) {
            if (attempt < ReadAttempts) {
                PauseBeforeRetry(attempt);
                continue;
            }
            outcome.problem = e.what();
        } catch (const std::exception& e) {
            outcome.problem = e.what();
        }
        outcome.kind = ReadOutcome::Kind::Unreadable;
        return outcome;
    }
}

// Whether something is at the path; a failing stat counts as present (the read then tells).
bool Present(const std::string& path) {
    try {
        return Support::File::Exists(path);
    } catch (const std::exception&) {
        return true;
    }
}

// Moves an unusable file out of the way, keeping it for inspection: <path>.<ms>.corrupt.
std::string SetAside(const std::string& path) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    std::string target = path + "." + std::to_string(ms) + ".corrupt";
    for (int n = 1; Support::File::Exists(target); ++n) {
        target = path + "." + std::to_string(ms) + "-" + std::to_string(n) + ".corrupt";
    }
    Support::File::Rename(path, target);
    return target;
}

}  // namespace

PreferenceArchive::PreferenceArchive(const std::string& name)
    : name_(name),
      rootDir_(PreferencesRoot()),
      archiveName_(name + ".prefs"),
      filePath_((std::filesystem::path(rootDir_) / archiveName_).string()),
      tempPath_((std::filesystem::path(rootDir_) / (name + ".tmp")).string()),
      gate_(FileGate::For(filePath_)),
      owner_(OwnerOf(filePath_)) {}

PreferenceArchive::~PreferenceArchive() = default;

// ---- Reading ----

std::int32_t PreferenceArchive::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return GetValue<std::int32_t>(key, defaultValue, IntDataCoder::TypeId);
}

std::int64_t PreferenceArchive::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return GetValue<std::int64_t>(key, defaultValue, LongDataCoder::TypeId);
}

std::optional<std::string> PreferenceArchive::GetText(const std::string& key,
                                                      std::optional<std::string> defaultValue) const {
    return GetValue<Text>(key, std::move(defaultValue), TextDataCoder::TypeId);
}

template <DataType T>
T PreferenceArchive::GetValue(const std::string& givenKey, T defaultValue, std::uint8_t typeId) const {
    std::string buffer;
    const std::string& key = AsStored(givenKey, buffer);
    std::lock_guard lock(tableMutex_);
    const auto it = keyValues_.find(key);
    if (it == keyValues_.end()) return defaultValue;
    if (it->second.typeId != typeId) {
        throw FormatException("The value type of the key [" + givenKey + "] is not matched.");
    }
    return it->second.data->As<T>();
}

std::vector<std::pair<std::string, Value>> PreferenceArchive::Entries() const {
    std::vector<std::pair<std::string, Value>> entries;
    {
        std::lock_guard lock(tableMutex_);
        entries.reserve(keyValues_.size());
        for (const auto& [key, entry] : keyValues_) {
            const Placement placement = PlacementOf(key, entry);
            entries.emplace_back(key,
                                 Value{entry.typeId, placement.offset, placement.formatLength, *entry.data});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// ---- Writing ----

void PreferenceArchive::SetInt(const std::string& key, std::int32_t value) {
    SetValue<std::int32_t>(key, value);
}

void PreferenceArchive::SetLong(const std::string& key, std::int64_t value) {
    SetValue<std::int64_t>(key, value);
}

void PreferenceArchive::SetText(const std::string& key, std::optional<std::string> value) {
    SetValue<Text>(key, std::move(value));
}

template <DataType T>
void PreferenceArchive::SetValue(const std::string& givenKey, T value) {
    RuntimeChecker::CheckMainThread();
    if (IsDisposed()) ThrowDisposed();
    constexpr std::uint8_t typeId = DataCoderOf<T>::type::TypeId;

    std::string keyBuffer;
    const std::string& key = AsStored(givenKey, keyBuffer);
    if constexpr (std::is_same_v<T, Text>) {
        if (value && !IsAscii(*value)) value = Utf8::Sanitize(*value);
    }

    auto it = keyValues_.find(key);
    const bool exists = it != keyValues_.end();
    if (exists) {
        if (it->second.typeId != typeId) {
            throw std::invalid_argument("The different type of Key " + givenKey + " already exist.");
        }
        if (Unchanged(*it->second.data, value)) return;
    }

    // Everything that can fail comes before the first change.
    std::vector<std::uint8_t> record = DataClient::ToBytes<T>(key, value);
    const auto recordSize = static_cast<std::int64_t>(record.size());
    const auto formatLength = static_cast<std::int32_t>(recordSize - 4);
    const Placement old = exists ? PlacementOf(key, it->second) : Placement{};
    const std::int32_t oldOffset = old.offset;
    const std::int32_t oldFormatLength = old.formatLength;
    const std::int64_t live = liveBytes_ - (exists ? std::int64_t{oldFormatLength} + 4 : 0) + recordSize;
    if (live > MaxPreferenceBytes) {
        // Past this size no load would accept the file, and every key in it would be lost.
        throw std::length_error("Preference archive " + archiveName_ + " would grow past " +
                                std::to_string(MaxPreferenceBytes) +
                                " bytes, the most a load accepts: key [" + givenKey + "] with a record of " +
                                std::to_string(recordSize) + " bytes is refused.");
    }

    deletedUnchanged_ = false;
    const bool inPlace = exists && formatLength == oldFormatLength;
    if (!inPlace) ++garbageCounter_;

    std::int32_t offset = oldOffset;
    std::uint64_t ticket = NoTicket;
    bool compactForSize = false;
    if (!gcRunning_) {
        // With a rewrite ahead, or nobody to write, queueing would only be dropped again.
        const bool queue = !needsRewrite_ && !detached_ && !retired_;
        if (!inPlace) {
            offset = ToOffset(position_);
            if (!FitsFile(position_, record.size())) {
                compactForSize = true;  // nothing queued: the rewrite comes from memory
            } else if (queue) {
                std::vector<std::uint8_t> mark;
                if (exists) mark = DataClient::ToDeleteBytes(oldFormatLength);
                ticket = Enqueue(exists ? oldOffset : -1, std::move(mark), offset, std::move(record));
            }
            position_ += recordSize;
        } else if (!FitsFile(offset, record.size())) {
            // Overwriting a record that has not been written yet, past the end a compaction will remove.
            compactForSize = true;
        } else if (queue) {
            const std::uint64_t queued = it->second.queuedTicket;
            ticket = Supersede(queued, offset, record) ? queued : Enqueue(false, offset, std::move(record));
        }
    }

    auto data = std::make_shared<const BoxedValue>(std::move(value));
    {
        std::lock_guard lock(tableMutex_);
        if (!exists) {
            it = keyValues_.try_emplace(key).first;
            it->second.slot = static_cast<std::uint32_t>(mirror_.size());
            mirror_.push_back({key, nullptr, typeId});
        }
        Entry& entry = it->second;
        mirror_[entry.slot].data = data.get();
        entry.typeId = typeId;
        entry.placement = {offset, formatLength};
        // Newer than any snapshot taken so far (during a compaction, the replay places it again).
        entry.placedGeneration = compactGeneration_;
        data = std::exchange(entry.data, std::move(data));
        entry.queuedTicket = ticket;
    }
    KeepAlive(std::move(data));
    liveBytes_ = live;

    if (gcRunning_) {
        // The compaction writes the table as it was at its start; this change is replayed after it.
        Entry& entry = it->second;
        if (entry.touchedGeneration != compactGeneration_) {
            entry.touchedGeneration = compactGeneration_;
            touchedKeys_.push_back(key);
        }
        return;
    }
    if (garbageCounter_ > GarbageLimit) {
        garbageCounter_ = 0;
        StartCompaction();
    } else if (compactForSize) {
        StartCompaction();
    } else {
        StartWriting();
    }
}

bool PreferenceArchive::FitsFile(std::int64_t offset, std::size_t size) const {
    return offset >= 0 && offset + static_cast<std::int64_t>(size) <= MaxPreferenceBytes;
}

std::uint64_t PreferenceArchive::Enqueue(bool isDelete, std::int32_t offset, std::vector<std::uint8_t> data) {
    std::lock_guard lock(queueMutex_);
    DataAction& action = pendingActions_.emplace_back();
    action.Delete = isDelete;
    action.Offset = offset;
    action.Data = std::move(data);
    return queueBase_ + pendingActions_.size() - 1;
}

// The delete mark of a moved record and its new image go in under one lock, so that a pass takes both or
// neither: a pass that wrote only the mark and then dropped its backup would lose the key.
std::uint64_t PreferenceArchive::Enqueue(std::int32_t markOffset, std::vector<std::uint8_t> mark,
                                         std::int32_t offset, std::vector<std::uint8_t> data) {
    std::lock_guard lock(queueMutex_);
    if (markOffset >= 0) {
        DataAction& deletion = pendingActions_.emplace_back();
        deletion.Delete = true;
        deletion.Offset = markOffset;
        deletion.Data = std::move(mark);
    }
    DataAction& action = pendingActions_.emplace_back();
    action.Offset = offset;
    action.Data = std::move(data);
    return queueBase_ + pendingActions_.size() - 1;
}

// A newer image of the same bytes (same offset, same length) replaces the queued one: only the last
// value of a key changed many times before the writer runs is written.
bool PreferenceArchive::Supersede(std::uint64_t ticket, std::int32_t offset,
                                  std::vector<std::uint8_t>& data) {
    if (ticket == NoTicket) return false;
    std::lock_guard lock(queueMutex_);
    if (ticket < queueBase_ || ticket - queueBase_ >= pendingActions_.size()) return false;
    DataAction& action = pendingActions_[ticket - queueBase_];
    if (action.Offset != offset || action.Data.size() != data.size()) return false;
    action.Data.swap(data);
    return true;
}

void PreferenceArchive::DropPending() {
    std::lock_guard lock(queueMutex_);
    queueBase_ += pendingActions_.size();
    pendingActions_.clear();
}

bool PreferenceArchive::HasPending() const {
    std::lock_guard lock(queueMutex_);
    return !pendingActions_.empty();
}

std::size_t PreferenceArchive::PendingActionCount() const {
    std::lock_guard lock(queueMutex_);
    return pendingActions_.size();
}

// ---- Passes and compactions ----

bool PreferenceArchive::OwnsFile() const {
    return owner_->load(std::memory_order_acquire) == ownerGeneration_;
}

bool PreferenceArchive::MayWrite() {
    if (retired_ || detached_) return false;
    if (!OwnsFile()) {
        OnFileTakenOver();
        return false;
    }
    return true;
}

void PreferenceArchive::Sync() {
    RuntimeChecker::CheckMainThread();
    StartWriting();
}

void PreferenceArchive::GC() {
    RuntimeChecker::CheckMainThread();
    if (IsDisposed()) ThrowDisposed();
    StartCompaction();
}

void PreferenceArchive::StartWriting() {
    if (!MayWrite()) return;
    if (needsRewrite_) {
        StartCompaction();
        return;
    }
    if (syncing_ || gcRunning_) return;
    Tasks::Forget(RunPass());
}

void PreferenceArchive::StartCompaction() {
    if (!MayWrite()) return;
    gcRequiredCount_.fetch_add(1, std::memory_order_acq_rel);
    // A running pass stops at its next write and starts the compaction; a running one repeats itself.
    if (gcRunning_ || syncing_) return;
    Tasks::Forget(RunCompaction());
}

template <class F>
Tasks::Task<bool> PreferenceArchive::RunGated(F body) {
    Tasks::TaskCompletionSource<bool> done;
    // Through the file's gate, so that a new instance over this file reads it only after this write.
    gate_->Post(Tasks::DefaultExecutor(), [done, body = std::move(body)]() mutable {
        try {
            done.TrySetResult(body());
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    });
    return done.GetTask();
}

Tasks::Task<> PreferenceArchive::RunPass() {
    auto self = shared_from_this();
    syncing_ = true;
    const std::uint64_t epoch = gate_->Epoch();
    bool wrote = false;
    std::exception_ptr failure;
    // Started outside the co_await expression: GCC 12 destroys temporaries inside one twice.
    Tasks::Task<bool> body = RunGated([self, epoch] { return self->PassBody(epoch); });
    try {
        wrote = co_await body;
    } catch (...) {
        failure = std::current_exception();
    }
    syncing_ = false;
    if (failure) {
        OnWriteFailed("write pass", failure);
        co_return;
    }
    if (!wrote) {
        // Deleted meanwhile, taken over by a newer instance, or sealed by Dispose (whose final write
        // covers it): nothing of this pass reached the file.
        if (!retired_ && !OwnsFile()) OnFileTakenOver();
        CompleteWaiters(!lastWriteFailed_ && !detached_);
        co_return;
    }
    if (retired_) {
        CompleteWaiters(!lastWriteFailed_);
        co_return;
    }
    if (gcRequiredCount_.load(std::memory_order_acquire) != 0) {
        if (MayWrite()) Tasks::Forget(RunCompaction());
        co_return;
    }
    if (HasPending()) {
        StartWriting();
    } else {
        lastWriteFailed_ = false;
        CompleteWaiters(true);
    }
}

bool PreferenceArchive::PassBody(std::uint64_t epoch) {
    std::lock_guard io(gate_->Io());
    if (sealed_.load(std::memory_order_acquire) || gate_->Epoch() != epoch || !OwnsFile()) return false;
    // The backup is complete before it exists under its name (Copy writes a scratch file, syncs it and
    // renames it), so a kill during the copy leaves no half backup that a load would prefer.
    if (Support::File::Exists(filePath_)) Support::File::Copy(filePath_, tempPath_);
    Support::RandomAccessFile file(filePath_);
    std::vector<DataAction> batch;
    std::size_t written = 0;
    bool stopped = false;
    while (!stopped && written < MaxActionsPerPass) {
        {
            std::lock_guard lock(queueMutex_);
            // Checked under the queue lock: a request made before an action was queued is seen here.
            if (gcRequiredCount_.load(std::memory_order_acquire) != 0 || pendingActions_.empty()) break;
            batch.swap(pendingActions_);
            queueBase_ += batch.size();
        }
        for (const DataAction& action : batch) {
            // A compaction rewrites everything from memory: stop between two writes.
            if (gcRequiredCount_.load(std::memory_order_acquire) != 0) {
                stopped = true;
                break;
            }
            file.WriteAt(static_cast<std::uint64_t>(action.Offset), action.Data);
            ++written;
            if (passHook_) passHook_(action);
        }
        batch.clear();
    }
    // The data is durable before the backup goes: at every instant one of the two is whole.
    file.Flush();
    file.Close();
    // A pass stopped half way may have left a record marked deleted without its new image: the backup
    // stays until the compaction that stopped it has replaced the file.
    if (!stopped) Support::File::Remove(tempPath_);
    return true;
}

PreferenceArchive::Placement PreferenceArchive::PlacementOf(const std::string& key,
                                                            const Entry& entry) const {
    // Placed before the snapshot of the installed compaction: that compaction wrote its record anew.
    if (installed_ && entry.placedGeneration < installedGeneration_) {
        if (const auto it = installed_->find(key); it != installed_->end()) return it->second;
    }
    return entry.placement;
}

PreferenceArchive::Snapshot PreferenceArchive::TakeSnapshot() {
    // No reference count is touched: the values stay alive through KeepAlive until EndSnapshot. The
    // array of the last snapshot is filled again, so a large table costs no fresh allocation here.
    Snapshot snapshot = std::move(spareSnapshot_);
    snapshot.assign(mirror_.begin(), mirror_.end());
    ++snapshotsInFlight_;
    return snapshot;
}

void PreferenceArchive::EndSnapshot() {
    if (--snapshotsInFlight_ > 0 || keptAlive_.empty()) return;
    auto freed = std::make_shared<std::vector<std::shared_ptr<const void>>>(std::move(keptAlive_));
    keptAlive_.clear();
    Tasks::DefaultExecutor().Post([freed = std::move(freed)]() mutable { freed.reset(); });
}

void PreferenceArchive::KeepAlive(std::shared_ptr<const void> old) {
    if (snapshotsInFlight_ > 0 && old) keptAlive_.push_back(std::move(old));
}

std::vector<std::uint8_t> PreferenceArchive::Encode(const Snapshot& snapshot, std::int64_t sizeHint,
                                                    Placements* placements) {
    std::vector<std::uint8_t> content;
    content.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(sizeHint, 0, MaxPreferenceBytes)));
    if (placements != nullptr) placements->reserve(snapshot.size());
    for (const SnapshotItem& item : snapshot) {
        const std::size_t start = content.size();
        AppendRecord(content, item.key, item.typeId, *item.data);
        if (placements != nullptr) {
            placements->insert_or_assign(
                item.key,
                Placement{static_cast<std::int32_t>(start),
                          static_cast<std::int32_t>(content.size() - start) - RecordLayout::HeaderSize});
        }
    }
    return content;
}

Tasks::Task<> PreferenceArchive::RunCompaction() {
    auto self = shared_from_this();
    gcRunning_ = true;
    for (;;) {
        gcRequiredCount_.store(0, std::memory_order_release);
        // The rewrite comes from memory: queued writes are covered by it.
        DropPending();
        needsRewrite_ = false;
        if (++compactGeneration_ == 0) ++compactGeneration_;
        const std::uint32_t generation = compactGeneration_;
        touchedKeys_.clear();
        const std::uint64_t epoch = gate_->Epoch();

        // Only the snapshot is taken here; the records, their places and the file are made in the pool.
        auto snapshot = std::make_shared<Snapshot>(TakeSnapshot());
        auto rewrite = std::make_shared<Rewrite>();
        rewrite->end = liveBytes_;
        bool wrote = false;
        std::exception_ptr failure;
        // The pool task holds the only share of the snapshot: it is freed there, not on this thread.
        Tasks::Task<bool> body = RunGated([self, epoch, snapshot = std::move(snapshot), rewrite] {
            const bool wrote = self->CompactBody(epoch, *snapshot, *rewrite);
            snapshot->clear();
            rewrite->spare = std::move(*snapshot);
            return wrote;
        });
        try {
            wrote = co_await body;
        } catch (...) {
            failure = std::current_exception();
        }
        EndSnapshot();
        if (!failure) spareSnapshot_ = std::move(rewrite->spare);
        if (failure) {
            gcRunning_ = false;
            OnWriteFailed("compaction", failure);
            co_return;
        }
        if (!wrote) {
            gcRunning_ = false;
            if (retired_) {
                CompleteWaiters(!lastWriteFailed_);
            } else if (!OwnsFile()) {
                OnFileTakenOver();
                CompleteWaiters(false);
            } else {
                needsRewrite_ = true;  // the files were deleted: the next change writes everything again
                CompleteWaiters(!lastWriteFailed_);
            }
            co_return;
        }
        if (retired_) {
            gcRunning_ = false;
            CompleteWaiters(!lastWriteFailed_);
            co_return;
        }
        if (gcRequiredCount_.load(std::memory_order_acquire) != 0) continue;
        const std::optional<std::int64_t> end = Install(generation, std::move(*rewrite));
        // The changes made meanwhile would not fit behind the snapshot: rewrite once more with them.
        if (!end) continue;
        position_ = *end;
        break;
    }
    gcRunning_ = false;
    lastWriteFailed_ = false;
    if (HasPending()) {
        StartWriting();
    } else {
        CompleteWaiters(true);
    }
}

bool PreferenceArchive::CompactBody(std::uint64_t epoch, const Snapshot& snapshot, Rewrite& rewrite) {
    const std::vector<std::uint8_t> content = Encode(snapshot, rewrite.end, rewrite.placements.get());
    rewrite.end = static_cast<std::int64_t>(content.size());
    std::lock_guard io(gate_->Io());
    if (sealed_.load(std::memory_order_acquire) || gate_->Epoch() != epoch || !OwnsFile()) return false;
    ReplaceFile(content);
    return true;
}

void PreferenceArchive::ReplaceFile(const std::vector<std::uint8_t>& content) {
    // Files a load could not read are moved out of the way first: a table that came from neither of
    // them never takes their place. A failure here fails the write, which is tried again later.
    while (!setAsideFirst_.empty()) {
        const std::string path = setAsideFirst_.back();
        if (Present(path)) {
            const std::string kept = SetAside(path);
            Engine::Debug::LogWarning(std::string(LogTag) + path + " is set aside as " + kept + ".");
        }
        setAsideFirst_.pop_back();
    }
    const std::span<const std::uint8_t> bytes(content.data(), content.size());
    if (Support::File::Exists(tempPath_)) {
        // A backup left by a failed pass would win over the new file at the next load: the new file
        // takes the backup's place first (complete before it has that name), then the main file's.
        Support::File::WriteAtomic(tempPath_, bytes);
        Support::File::Rename(tempPath_, filePath_);
    } else {
        // A scratch file, synced and renamed over the file: a load finds the old file or the new one.
        Support::File::WriteAtomic(filePath_, bytes);
    }
}

// Main thread, after the compaction's file is in place: its placements become the entries' own, and the
// changes made meanwhile are appended behind it. Costs in proportion to those changes only.
std::optional<std::int64_t> PreferenceArchive::Install(std::uint32_t generation, Rewrite&& rewrite) {
    struct Replay {
        Entry* entry;
        std::vector<std::uint8_t> record;
        Placement compacted;  // its record in the new file; offset -1 when it was not in the snapshot
    };
    std::vector<Replay> replays;
    replays.reserve(touchedKeys_.size());
    std::int64_t end = rewrite.end;
    std::int64_t live = rewrite.end;
    for (const std::string& key : touchedKeys_) {
        const auto it = keyValues_.find(key);
        if (it == keyValues_.end() || it->second.touchedGeneration != generation) continue;
        Entry& entry = it->second;
        Replay replay{&entry, {}, Placement{-1, 0}};
        AppendRecord(replay.record, key, entry.typeId, *entry.data);
        end += static_cast<std::int64_t>(replay.record.size());
        live += static_cast<std::int64_t>(replay.record.size());
        if (const auto placed = rewrite.placements->find(key); placed != rewrite.placements->end()) {
            replay.compacted = placed->second;
            live -= std::int64_t{placed->second.formatLength} + RecordLayout::HeaderSize;
        }
        replays.push_back(std::move(replay));
    }
    if (end > MaxPreferenceBytes) return std::nullopt;

    std::shared_ptr<const Placements> previous;
    {
        std::lock_guard lock(tableMutex_);
        previous = std::exchange(installed_, std::move(rewrite.placements));
        installedGeneration_ = generation;
    }
    // The old table of placements is freed in the pool, not here.
    if (previous)
        Tasks::DefaultExecutor().Post([previous = std::move(previous)]() mutable { previous.reset(); });

    std::int64_t position = rewrite.end;
    for (Replay& replay : replays) {
        Entry& entry = *replay.entry;
        const auto size = static_cast<std::int64_t>(replay.record.size());
        {
            std::lock_guard lock(tableMutex_);
            entry.placement = {static_cast<std::int32_t>(position), static_cast<std::int32_t>(size - 4)};
            entry.placedGeneration = generation;
        }
        entry.queuedTicket =
            Enqueue(replay.compacted.offset,
                    replay.compacted.offset >= 0 ? DataClient::ToDeleteBytes(replay.compacted.formatLength)
                                                 : std::vector<std::uint8_t>{},
                    static_cast<std::int32_t>(position), std::move(replay.record));
        position += size;
    }
    touchedKeys_.clear();
    liveBytes_ = live;
    return position;
}

void PreferenceArchive::OnWriteFailed(const char* what, std::exception_ptr error) {
    Engine::Debug::LogError(std::string(LogTag) + archiveName_ + ": " + what + " failed (" + Tasks::DescribeException(error) +
                            "); the whole file is written again at the next change.");
    // What reached the file is unknown: only a full rewrite from memory is sure to be right.
    needsRewrite_ = true;
    lastWriteFailed_ = true;
    gcRequiredCount_.store(0, std::memory_order_release);
    DropPending();
    CompleteWaiters(false);
}

void PreferenceArchive::OnFileTakenOver() {
    if (detached_) return;
    detached_ = true;
    DropPending();
    Engine::Debug::LogWarning(
        std::string(LogTag) + archiveName_ +
        " is kept by a newer instance now; changes made through this one are not saved.");
}

void PreferenceArchive::CompleteWaiters(bool durable) {
    // The final write of Dispose completes them when it has landed.
    if (finalWriting_ || !taskSource_) return;
    // Taken out before completing: a waiter that resumes inline and waits again gets a new source.
    Tasks::TaskCompletionSource<bool> source = std::move(*taskSource_);
    taskSource_.reset();
    source.TrySetResult(durable);
}

Tasks::Task<bool> PreferenceArchive::WaitForCompletion() {
    RuntimeChecker::CheckMainThread();
    if (!syncing_ && !gcRunning_ && !finalWriting_) return Tasks::FromResult(!lastWriteFailed_ && !detached_);
    if (!taskSource_) taskSource_.emplace();
    return taskSource_->GetTask();
}

// ---- Loading ----

std::vector<std::pair<std::string, PreferenceArchive::Entry>> PreferenceArchive::Prepare(
    std::vector<std::pair<std::string, Value>>&& values) {
    std::vector<std::pair<std::string, Entry>> entries;
    entries.reserve(values.size());
    for (auto& [key, value] : values) {
        Entry entry;
        entry.typeId = value.TypeId;
        entry.placement = {value.Offset, value.FormatLength};
        entry.data = std::make_shared<const BoxedValue>(std::move(value.Data));
        entries.emplace_back(std::move(key), std::move(entry));
    }
    values.clear();
    return entries;
}

void PreferenceArchive::InstallTable(std::vector<std::pair<std::string, Entry>>&& entries) {
    std::lock_guard lock(tableMutex_);
    keyValues_.reserve(keyValues_.size() + entries.size());
    for (auto& [key, entry] : entries) {
        entry.placedGeneration = compactGeneration_;  // placed by the data just read, not by a compaction
        auto [it, inserted] = keyValues_.try_emplace(std::move(key));
        if (inserted) {
            entry.slot = static_cast<std::uint32_t>(mirror_.size());
            mirror_.push_back({it->first, nullptr, entry.typeId});
        } else {
            entry.slot = it->second.slot;
            KeepAlive(std::move(it->second.data));
        }
        mirror_[entry.slot].data = entry.data.get();
        mirror_[entry.slot].typeId = entry.typeId;
        it->second = std::move(entry);
    }
    std::int64_t live = 0;
    for (const auto& [key, entry] : keyValues_) {
        live += std::int64_t{PlacementOf(key, entry).formatLength} + RecordLayout::HeaderSize;
    }
    liveBytes_ = live;
}

LoadResult PreferenceArchive::LoadingOnBackground() {
    // An older instance over this file may still be writing: read what it leaves.
    gate_->WaitForWriters();
    LoadOutcome outcome;
    std::lock_guard io(gate_->Io());
    // From now on only this instance writes the file.
    ownerGeneration_ = owner_->fetch_add(1, std::memory_order_acq_rel) + 1;
    setAsideFirst_.clear();
    try {
        outcome = LoadFiles();
        outcome.entries = Prepare(std::move(outcome.handle.DataFromFile));
    } catch (const std::exception& e) {
        // Whatever is on disk was not read: it is set aside before anything is written over it.
        Engine::Debug::LogError(std::string(LogTag) + archiveName_ + " could not be loaded (" + e.what() +
                                "); starting empty, and its files are set aside before the first write.");
        outcome = LoadOutcome{};
        outcome.rewrite = true;
        setAsideFirst_ = {filePath_, tempPath_};
    }
    return outcome;
}

std::string PreferenceArchive::SetAsideOrDefer(const std::string& path) {
    try {
        return "is set aside as " + SetAside(path);
    } catch (const std::exception& e) {
        setAsideFirst_.push_back(path);
        return std::string("could not be set aside (") + e.what() +
               ") and is kept until the first write sets it aside";
    }
}

PreferenceArchive::LoadOutcome PreferenceArchive::LoadFiles() {
    // Scratch files of copies and rewrites a killed process left behind. No write of this file runs now
    // (the gate is held), so nothing found here is in use; one that cannot go is only in the way.
    for (const std::string* target : {&filePath_, &tempPath_}) {
        for (const std::string& problem : Support::File::RemoveScratchFiles(*target)) {
            Engine::Debug::LogWarning(std::string(LogTag) + "a leftover scratch file of " + archiveName_ +
                                      " could not be removed (" + problem + ").");
        }
    }

    using Kind = ReadOutcome::Kind;
    ReadOutcome backup;
    ReadOutcome main;
    if (Present(tempPath_)) backup = ReadFile(tempPath_);
    const bool backupClean = backup.kind == Kind::Parsed && !backup.handle->OccurError;
    // A backup exists only while a pass ran: the file beside it may be half patched.
    if (backupClean) {
        try {
            Support::File::Rename(tempPath_, filePath_);
            return {std::move(*backup.handle), false};
        } catch (const std::exception& e) {
            // Both stay; the first write replaces both from the backup's table (never patching the
            // file beside it).
            Engine::Debug::LogWarning(std::string(LogTag) + "the backup of " + archiveName_ +
                                      " could not be put back (" + e.what() +
                                      "); it is used, and both files are rewritten at the first change.");
            return {std::move(*backup.handle), true};
        }
    }

    if (Present(filePath_)) main = ReadFile(filePath_);
    if (main.kind == Kind::Parsed && (!main.handle->OccurError || backup.kind != Kind::Parsed)) {
        bool rewrite = false;
        if (backup.kind != Kind::Missing) {
            // A backup cut short (a copy killed half way), or unreadable, must not replace the intact file.
            const std::string what = backup.kind == Kind::Unreadable ? backup.problem : "damaged record";
            const std::size_t deferred = setAsideFirst_.size();
            const std::string kept = SetAsideOrDefer(tempPath_);
            rewrite = setAsideFirst_.size() != deferred;
            Engine::Debug::LogWarning(std::string(LogTag) + "the backup of " + archiveName_ +
                                      " is damaged (" + what + "); the file is used and the backup " + kept +
                                      ".");
        }
        return {std::move(*main.handle), rewrite};
    }
    if (backup.kind == Kind::Parsed) {
        // Both damaged: the backup holds the last state before an interrupted pass, as far as it goes.
        bool rewrite = false;
        if (main.kind == Kind::Unreadable) {
            const std::size_t deferred = setAsideFirst_.size();
            const std::string kept = SetAsideOrDefer(filePath_);
            rewrite = setAsideFirst_.size() != deferred;
            Engine::Debug::LogWarning(std::string(LogTag) + archiveName_ + " cannot be read (" +
                                      main.problem + "); it " + kept + ", and its damaged backup is used.");
        }
        if (!rewrite) {
            try {
                Support::File::Rename(tempPath_, filePath_);
            } catch (const std::exception& e) {
                Engine::Debug::LogWarning(std::string(LogTag) + "the backup of " + archiveName_ +
                                          " could not be put back (" + e.what() +
                                          "); it is used, and both files are rewritten.");
                rewrite = true;
            }
        }
        return {std::move(*backup.handle), rewrite};
    }
    if (main.kind == Kind::Missing && backup.kind == Kind::Missing) return {};

    std::string message = std::string(LogTag) + archiveName_ + " could not be loaded";
    if (main.kind == Kind::Unreadable) message += " (" + main.problem + "); it " + SetAsideOrDefer(filePath_);
    if (backup.kind == Kind::Unreadable) {
        message += "; its backup (" + backup.problem + ") " + SetAsideOrDefer(tempPath_);
    }
    Engine::Debug::LogError(message + "; starting empty.");
    LoadOutcome outcome;
    outcome.rewrite = true;
    return outcome;
}

void PreferenceArchive::PostLoading(LoadResult result) {
    FileHandle* handle = nullptr;
    bool rewrite = false;
    std::vector<std::pair<std::string, Entry>> entries;
    if (auto* outcome = std::any_cast<LoadOutcome>(&result)) {
        handle = &outcome->handle;
        rewrite = outcome->rewrite;
        entries = std::move(outcome->entries);
    } else if (auto* plain = std::any_cast<FileHandle>(&result)) {
        handle = plain;
        entries = Prepare(std::move(plain->DataFromFile));
    }
    if (handle == nullptr) return;  // nothing loaded: the archive starts empty
    position_ = handle->FileLength;
    garbageCounter_ = handle->GarbageCount;
    InstallTable(std::move(entries));
    if (rewrite) needsRewrite_ = true;
    // A damaged file is rewritten with the records before the damage.
    if (handle->OccurError || garbageCounter_ > GarbageLimit) StartCompaction();
}

Tasks::Task<std::shared_ptr<PreferenceArchive>> PreferenceArchive::CreatePreferenceAsync(std::string name) {
    auto archive = std::make_shared<PreferenceArchive>(name);
    Tasks::Task<LoadResult> loading = Tasks::Run([archive] { return archive->LoadingOnBackground(); });
    LoadResult loaded = co_await loading;
    archive->PostLoading(std::move(loaded));
    co_return archive;
}

Tasks::Task<> PreferenceArchive::WriteAllAsync(std::vector<std::uint8_t> data) {
    RuntimeChecker::CheckMainThread();
    if (IsDisposed()) ThrowDisposed();
    auto self = shared_from_this();
    Tasks::Task<FileHandle> parsing =
        Tasks::Run([bytes = std::move(data)] { return Bytes2FileHandle(bytes); });
    FileHandle handle = co_await parsing;
    position_ = handle.FileLength;
    garbageCounter_ = handle.GarbageCount;
    auto old = std::make_shared<std::unordered_map<std::string, Entry>>();
    {
        std::lock_guard lock(tableMutex_);
        old->swap(keyValues_);
    }
    KeepAlive(std::move(old));
    mirror_.clear();
    touchedKeys_.clear();
    InstallTable(Prepare(std::move(handle.DataFromFile)));
    deletedUnchanged_ = false;
    StartCompaction();
}

// ---- Disposal and deletion ----

void PreferenceArchive::Dispose() {
    RuntimeChecker::CheckMainThread();
    if (disposed_.exchange(true, std::memory_order_acq_rel)) return;
    const bool busy = syncing_ || gcRunning_ || HasPending() || needsRewrite_ ||
                      gcRequiredCount_.load(std::memory_order_acquire) != 0;
    const bool write = busy && !deletedUnchanged_ && !detached_ && !retired_;
    // Continuations still on their way find nothing more to do.
    retired_ = true;
    if (write) {
        // Passes and compactions not yet at the file write nothing more: the final write replaces the
        // file whole from the table as it is now. It runs in the pool, through the file's gate, so a new
        // instance over the file reads what it leaves.
        sealed_.store(true, std::memory_order_release);
        DropPending();
        auto snapshot = std::make_shared<const Snapshot>(TakeSnapshot());
        auto self = shared_from_this();
        finalWriting_ = true;
        Tasks::Task<bool> body =
            RunGated([self, snapshot = std::move(snapshot)] { return self->FinalBody(*snapshot); });
        Tasks::Forget(RunFinalWrite(std::move(body)));
    }
    // Only while the registry still holds this instance (an archive made by CreatePreferenceAsync, or a
    // stale one, must not evict another).
    ReleaseCachedArchive(ArchiveTypeName<IPreferenceArchive>::Short(), archiveName_, *this);
}

bool PreferenceArchive::FinalBody(const Snapshot& snapshot) {
    const std::vector<std::uint8_t> content = Encode(snapshot, 0, nullptr);
    std::lock_guard io(gate_->Io());
    if (!OwnsFile()) return false;
    ReplaceFile(content);
    return true;
}

Tasks::Task<> PreferenceArchive::RunFinalWrite(Tasks::Task<bool> body) {
    auto self = shared_from_this();
    std::exception_ptr failure;
    bool wrote = false;
    try {
        wrote = co_await body;
    } catch (...) {
        failure = std::current_exception();
    }
    EndSnapshot();
    finalWriting_ = false;
    if (failure) {
        lastWriteFailed_ = true;
        Engine::Debug::LogError(std::string(LogTag) + archiveName_ + ": the final write at Dispose failed (" +
                                Tasks::DescribeException(failure) + ").");
    } else if (!wrote) {
        OnFileTakenOver();
    } else {
        needsRewrite_ = false;
        lastWriteFailed_ = false;
    }
    CompleteWaiters(!lastWriteFailed_ && !detached_);
}

void PreferenceArchive::DeleteArchiveFiles() {
    {
        std::lock_guard io(gate_->Io());
        // Writes requested before this point are dropped, so nothing deleted comes back.
        gate_->Invalidate();
        DropPending();
        setAsideFirst_.clear();
        // The backup first: with the main file gone and the backup left, a load would bring it back.
        Support::File::Remove(tempPath_);
        Support::File::Remove(filePath_);
    }
    needsRewrite_ = true;
    deletedUnchanged_ = true;
}

void InstallPreferenceArchive() {
    PreferenceArchiveCreator::SetFactory([](const std::string& name) -> std::shared_ptr<IArchive> {
        return std::make_shared<PreferenceArchive>(name);
    });
}

}  // namespace Foundation::Archive
