#pragma once

#include <exception>
#include <filesystem>
#include <functional>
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
};

}  // namespace Sorvex::Core::Model
