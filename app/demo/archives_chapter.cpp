/*
 * Saves one sample record as a JSON archive and as a binary archive, reads each back through a
 * fresh instance, and lists the files that result. Saving and loading are tasks that finish only
 * while frames are stepped, so each one is waited for before its result is used. The old archive
 * is disposed before the reload, which makes the printed values come from the new instance.
 */
#include "archives_chapter.h"

#include "demo_frames.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Foundation/Archive/Archives.h"
#include "Tasks/Task.h"

namespace DemoArchives {

enum class League { Bronze, Silver, Gold };

struct Player {
    std::string nickname;
    int level = 1;
};
SORVEX_SERIALIZABLE(Player, nickname, level)

struct Progress : Player {
    League league = League::Bronze;
    std::vector<int> bestScores;
};
// Names only the fields that Progress adds; nickname and level come from the base given here. A
// new field belongs in the list of the struct that declares it.
SORVEX_SERIALIZABLE_DERIVED(Progress, Player, league, bestScores)

}  // namespace DemoArchives

namespace {

using namespace Foundation::Archive;
using DemoArchives::Progress;

// Steps frames until the task is done: the writes and loads run on the pool, their continuations on
// the main thread. Gives up after five seconds of real time.
template <class T>
bool Wait(const Tasks::Task<T>& task) {
    return StepFramesUntil([&] { return task.IsCompleted(); });
}

std::string Describe(const std::optional<Progress>& progress) {
    if (!progress) return "nothing";
    return Engine::JsonUtility::ToJson(*progress);
}

// Saves the record under one kind, lets the archive go, and reads it back through a fresh instance.
template <class Kind>
void StoreAndReload(const char* label, const std::string& name, const Progress& record) {
    auto archive = Archives::GetArchive<Kind>(name);
    archive->MemoryValue() = record;
    Tasks::Task<bool> saved = archive->Save();
    // Result is read only after the wait has succeeded. A wait that ran out and a save that
    // answered false end in the same message.
    if (!Wait(saved) || !saved.Result()) {
        Engine::Debug::LogError(std::string("[demo] ") + label + " save failed");
        return;
    }
    Engine::Debug::Log(std::string("[demo] ") + label + " saved to " +
                       std::filesystem::path(archive->FilePath()).filename().string());
    // Disposed so that the next request for this name does not get the same archive back.
    archive->Dispose();

    auto reload = Archives::GetArchiveAsync<Kind>(name);
    if (!Wait(reload)) {
        Engine::Debug::LogError(std::string("[demo] ") + label + " reload did not finish");
        return;
    }
    auto reloaded = reload.Result();
    // The old pointer is still held here, so the new archive cannot sit at the same address and
    // the comparison truly tells two instances apart.
    Engine::Debug::Log(std::string("[demo] ") + label + " reloaded " + Describe(reloaded->Value()) +
                       (reloaded != archive ? " (a new instance)" : ""));
}

}  // namespace

void RunArchivesChapter() {
    Progress record;
    record.nickname = "Mira";
    record.level = 12;
    record.league = DemoArchives::League::Gold;
    record.bestScores = {4200, 3900, 3100};

    StoreAndReload<IJsonArchive<Progress>>("JSON archive", "demo_progress", record);
    // Uses the same name as the JSON archive on purpose: the kind keeps the two apart, and the
    // printed file names show where each one went.
    StoreAndReload<IBinaryArchive<Progress>>("binary archive", "demo_progress", record);

    const std::filesystem::path folder = Engine::Application::persistentDataPath() / "ObjectFiles";
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        Engine::Debug::Log("[demo] ObjectFiles/" + entry.path().filename().string() + " (" +
                           std::to_string(entry.file_size()) + " bytes)");
    }
}
