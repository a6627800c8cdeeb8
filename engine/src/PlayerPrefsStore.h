#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::detail {

// The preferences of one engine, with their file. Locked, so a stray call from another thread is
// defined behaviour.
class PlayerPrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    explicit PlayerPrefsStore(std::filesystem::path file);

    // Reads the file; a missing file is an empty store. Entries that cannot be read are skipped and the
    // rest kept; a file that cannot be read or parsed at all leaves the store empty. Either way the file
    // is set aside (renamed, kept) by the next save before it is replaced, and the result describes
    // what went wrong (empty when nothing did). Scratch files of killed saves are removed first.
    std::string Load();
    // Empty on success, else what went wrong. A file to set aside that cannot be renamed is not
    // written over: the save fails.
    std::string Save();

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void Set(std::string_view key, Value value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& file() const noexcept { return file_; }

    // The file's text for the current values.
    std::string Serialize() const;

private:
    void MarkForSetAside();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
    // The file on disk holds what the load could not read: the next save moves it aside first.
    bool setAside_ = false;
};

}  // namespace Engine::detail
