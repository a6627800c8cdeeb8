/*
 * Keeps a set of labels that each count as new only once, in memory and in a JSON archive. Until
 * StartAsync has read the archive, new labels wait in pending; then they are merged and saved.
 * Saving runs on by itself, so callers see a change in memory before it is in the archive.
 */
#include "Sorvex/Extension/Tag/DynamicTagHandler.h"

#include "TagState.h"

#include <memory>
#include <set>

#include "Foundation/Archive/Archives.h"

namespace Sorvex::Extension::Tag {

using Foundation::Archive::Archives;
using Foundation::Archive::IJsonArchive;

namespace {

struct LabelState {
    std::set<std::string> labels;
    std::set<std::string> pending;
    bool ready = false;
};

LabelState& State() {
    return detail::ProcessState<LabelState>();
}

Tasks::Task<std::shared_ptr<IJsonArchive<LabelContainer>>> OpenArchive() {
    return Archives::GetJsonArchiveAsync<LabelContainer>(DynamicTagHandler::ArchiveName);
}

Tasks::FireAndForget StartAsync() {
    detail::Debug("Initialize DynamicTagHandler");
    auto opening = OpenArchive();
    std::shared_ptr<IJsonArchive<LabelContainer>> archive = co_await opening;
    LabelState& state = State();
    if (const auto& live = archive->MemoryValue()) state.labels.insert(live->labels.begin(), live->labels.end());
    state.ready = true;
    detail::Debug("LabelContainer initialized.");
    if (!state.pending.empty()) {
        std::set<std::string> pending;
        pending.swap(state.pending);
        // The sets drop duplicates, so a waiting label that the archive already had is not added
        // twice.
        state.labels.insert(pending.begin(), pending.end());
        DynamicTagHandler::Save();
    }
}

Tasks::FireAndForget SaveAsync() {
    detail::Debug("Start save tag archive.");
    auto opening = OpenArchive();
    std::shared_ptr<IJsonArchive<LabelContainer>> archive = co_await opening;
    // Read only after the archive is open, so labels added during that wait are saved too, by
    // whichever save gets here first.
    const LabelState& state = State();
    archive->MemoryValue() = LabelContainer{{state.labels.begin(), state.labels.end()}};
    auto saving = archive->Save();
    (void)co_await saving;
    detail::Debug("Finish save tag archive.");
}

Tasks::FireAndForget ClearAsync() {
    auto opening = OpenArchive();
    std::shared_ptr<IJsonArchive<LabelContainer>> archive = co_await opening;
    archive->MemoryValue() = LabelContainer{};
    auto saving = archive->Save();
    (void)co_await saving;
    detail::Debug("Clear tag archive.");
}

}  // namespace

void DynamicTagHandler::Start() {
    StartAsync();
}

// Returns true only for a label that is new once the archive has been read. An empty, waiting or
// known label gives false: sending "vip" twice when ready returns true, then false, and saves
// once.
bool DynamicTagHandler::SendTag(const std::string& label) {
    if (label.empty()) return false;
    detail::Debug("Send Tag " + label + ".");
    LabelState& state = State();
    if (!state.ready) {
        state.pending.insert(label);
        return false;
    }
    if (!state.labels.insert(label).second) return false;
    Save();
    return true;
}

// A waiting label counts as present, although SendTag returned false for it.
bool DynamicTagHandler::HasLabel(const std::string& label) {
    const LabelState& state = State();
    return state.pending.contains(label) || state.labels.contains(label);
}

void DynamicTagHandler::Clear() {
    LabelState& state = State();
    state.pending.clear();
    state.labels.clear();
    ClearAsync();
}

void DynamicTagHandler::Save() {
    SaveAsync();
}

bool DynamicTagHandler::IsReady() {
    return State().ready;
}

}  // namespace Sorvex::Extension::Tag
