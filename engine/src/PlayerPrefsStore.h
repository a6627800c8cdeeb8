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

    // Reads the file; a missing file is an empty store. A damaged one leaves the store empty and
    // returns a description of the damage (the file is kept until the next save replaces it).
    std::string Load();
    // Empty on success, else what went wrong.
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
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Engine::detail
