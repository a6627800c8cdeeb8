/*
 * Keeps an ordered in-memory list of calls with arguments and frame, and also appends each to the
 * outbox when a folder is set. One mutex guards the list, and readers get copies, so they can walk
 * a result while other threads record.
 */
#include "Platform/Common/Journal.h"

#include "Platform/Common/Outbox.h"
#include "common/Frame.h"

namespace Platform {

void Journal::Record(std::string call, nlohmann::json args) {
    JournalEntry entry{std::move(call), std::move(args), detail::FrameOnMainThread()};
    // Done before mutex_ is taken, so file work does not hold up readers. Two threads recording at
    // once may appear in a different order in the file and in entries_.
    if (Outbox::Folder()) {
        Outbox::Append(service_,
                       nlohmann::json{{"call", entry.call}, {"args", entry.args}, {"frame", entry.frame}});
    }
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
}

std::vector<JournalEntry> Journal::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<JournalEntry> Journal::Entries(std::string_view call) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    for (const auto& entry : entries_) {
        if (entry.call == call) out.push_back(entry);
    }
    return out;
}

std::size_t Journal::Count(std::string_view call) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& entry : entries_) n += entry.call == call ? 1 : 0;
    return n;
}

std::size_t Journal::Size() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::vector<std::string> Journal::Calls() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.call);
    return out;
}

void Journal::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace Platform
