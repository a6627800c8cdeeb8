#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

struct JournalEntry {
    std::string call;     // the operation's name, e.g. "FetchAsync"
    nlohmann::json args;  // its arguments (an object; null when it took none)
    int frame = -1;       // engine frame of the call; -1 off the main thread or without an engine
};

// Every call a stand-in received, in order, so tests can check what reached the "SDK". When the outbox
// is enabled each entry is also appended there as one JSON line. Any thread may record.
class Journal {
public:
    explicit Journal(std::string service) : service_(std::move(service)) {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const std::string& Service() const noexcept { return service_; }

    void Record(std::string call, nlohmann::json args = nullptr);

    std::vector<JournalEntry> Entries() const;
    std::vector<JournalEntry> Entries(std::string_view call) const;
    std::size_t Count(std::string_view call) const;
    std::size_t Size() const;
    // The call names in order: handy for order checks.
    std::vector<std::string> Calls() const;
    void Clear();

private:
    std::string service_;
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
};

}  // namespace Platform
