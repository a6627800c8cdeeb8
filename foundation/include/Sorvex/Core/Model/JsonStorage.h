#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/JsonUtility.h"
#include "Sorvex/Core/Model/IStorage.h"
#include "Sorvex/Core/Model/StorageExtension.h"

namespace Sorvex::Core::Model {

namespace detail {

// The file side of JsonStorage, shared by every document type.
struct JsonStorageFile {
    // The file's text (after the "Load: " line), or nullopt when there is no file. A file that exists
    // but cannot be read is reported on the console and also gives nullopt; it is left in place.
    // Scratch files of killed saves beside it are removed first.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Reports why the text held no document (the engine console) and deletes the file.
    static void Discard(const std::filesystem::path& path, std::exception_ptr parseError);
    // "Load : Create" or "Load : New".
    static void LogNew(bool created);
    // "Save: " + text, then replaces the file atomically; a failure goes to the console.
    static void Write(const std::filesystem::path& path, std::string_view text);
};

// Writes one file's saves on the default executor, one at a time: a save handed in while another is
// writing replaces any save still waiting, so the latest content wins and a burst costs one or two
// writes. Each write replaces the file atomically. Shared with the job, so it outlives its storage.
class CoalescingWriter {
public:
    void Submit(std::string text);
    // A save is waiting or being written.
    bool Busy() const;

private:
    static void Drain(const std::shared_ptr<CoalescingWriter>& self);

    std::filesystem::path path_;
    mutable std::mutex mutex_;
    std::optional<std::string> pending_;
    bool running_ = false;
    std::weak_ptr<CoalescingWriter> self_;
    friend std::shared_ptr<CoalescingWriter> MakeCoalescingWriter(std::filesystem::path path);
};

// The writer of the file at `path`.
std::shared_ptr<CoalescingWriter> MakeCoalescingWriter(std::filesystem::path path);

}  // namespace detail

// One JSON document (T: a type registered with SORVEX_SERIALIZABLE) kept whole in the file named by
// the key in the persistent data folder. The file is read at the first use of Data and never again; a
// missing file gives a new document, an empty or unreadable one is deleted and gives a new document.
// Save replaces the file atomically (old or new content survives a crash, never neither); a failed
// save is written to the console and the document stays in memory.
template <class T>
class JsonStorage : public IStorage<T> {
public:
    using CreateFunction = std::function<T()>;

    explicit JsonStorage(std::string key, CreateFunction create = {})
        : Create(std::move(create)), key_(std::move(key)) {}

    std::string Key() const override { return key_; }

    // The document, loaded on first use (thread-safe); afterwards the one in memory is the truth.
    T& Data() {
        std::call_once(loaded_, [this] { data_.emplace(Load()); });
        return *data_;
    }

    // Reads the file now (Data calls it once).
    T Load() override {
        const std::filesystem::path path = StorageExtension::StoragePath(*this);
        if (std::optional<std::string> text = detail::JsonStorageFile::Read(path)) {
            std::exception_ptr error;
            try {
                if (std::optional<T> document = Engine::JsonUtility::FromJsonNullable<T>(*text)) {
                    return std::move(*document);
                }
            } catch (const std::exception&) {
                error = std::current_exception();
            }
            detail::JsonStorageFile::Discard(path, error);
        }
        return NewDocument();
    }

    void Save() {
        detail::JsonStorageFile::Write(StorageExtension::StoragePath(*this),
                                       Engine::JsonUtility::ToJson(Data()));
    }

    // Encodes the document now (on the caller's thread, so later changes are not in it) and writes it
    // on the default executor. Saves that pile up while one is writing collapse into the latest, so the
    // file ends with the last document saved; a kill leaves the old content or one of the new.
    void SaveAsync() {
        std::string text = Engine::JsonUtility::ToJson(Data());
        std::shared_ptr<detail::CoalescingWriter> writer;
        {
            // The file is fixed at the first SaveAsync, like the one that Data read.
            std::lock_guard lock(writerMutex_);
            if (!writer_) writer_ = detail::MakeCoalescingWriter(StorageExtension::StoragePath(*this));
            writer = writer_;
        }
        writer->Submit(std::move(text));
    }

    // A SaveAsync is still waiting or writing.
    bool SavePending() const {
        std::lock_guard lock(writerMutex_);
        return writer_ && writer_->Busy();
    }

    // Makes new documents instead of T's constructor when set.
    const CreateFunction Create;

private:
    T NewDocument() const {
        detail::JsonStorageFile::LogNew(static_cast<bool>(Create));
        if (Create) return Create();
        return T{};
    }

    const std::string key_;
    std::once_flag loaded_;
    std::optional<T> data_;
    mutable std::mutex writerMutex_;
    std::shared_ptr<detail::CoalescingWriter> writer_;
};

}  // namespace Sorvex::Core::Model
