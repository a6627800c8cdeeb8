#include "preferences_chapter.h"

#include "demo_frames.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Archive/PreferenceArchive.h"
#include "Tasks/Task.h"

namespace {

using namespace Foundation::Archive;

std::int64_t NowMilliseconds() {
    // The machine's clock, not the engine's: the engine's wall clock is virtual in this demo and would
    // read the same at every launch.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string FormatUtc(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}


}  // namespace

void RunPreferencesChapter() {
    auto prefs = Archives::GetArchive<IPreferenceArchive>("demo_launches");
    const std::int32_t launches = prefs->GetInt("launch_count", 0);
    const std::int64_t lastLaunch = prefs->GetLong("last_launch_ms", 0);
    const std::optional<std::string> greeting = prefs->GetText("last_greeting", std::nullopt);

    if (launches == 0) {
        Engine::Debug::Log("[demo] first launch: Preferences/" + prefs->ArchiveName() + " holds nothing yet");
    } else {
        Engine::Debug::Log("[demo] launch " + std::to_string(launches + 1) +
                           "; the previous run stored launch_count=" + std::to_string(launches) +
                           ", last_launch_ms=" + std::to_string(lastLaunch) + " (" + FormatUtc(lastLaunch) +
                           "), last_greeting=\"" + greeting.value_or("") + "\"");
    }

    const std::int64_t now = NowMilliseconds();
    prefs->SetInt("launch_count", launches + 1);  // same size: overwritten in place
    prefs->SetLong("last_launch_ms", now);
    // One more character every tenth launch: then the record moves to the end and the old one is marked.
    prefs->SetText("last_greeting", "hello from launch " + std::to_string(launches + 1));

    auto archive = std::dynamic_pointer_cast<PreferenceArchive>(prefs);
    if (archive == nullptr) {
        Engine::Debug::LogError("[demo] the preference archive is not installed");
        return;
    }
    const Tasks::Task<bool> written = archive->WaitForCompletion();
    if (!StepFramesUntil([&] { return written.IsCompleted(); }) || !written.Result()) {
        Engine::Debug::LogError("[demo] the preferences did not reach the disk");
        return;
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(archive->FilePath(), error);
    Engine::Debug::Log("[demo] stored launch_count=" + std::to_string(launches + 1) +
                       ", last_launch_ms=" + std::to_string(now) + " (" + FormatUtc(now) + "); " +
                       archive->ArchiveName() + " is " + std::to_string(error ? 0 : size) + " bytes, " +
                       std::to_string(archive->GarbageCounter()) +
                       " appended records since the last rewrite");

    // Dispose hands its final write to the pool and returns; a new instance over the file reads it only
    // after that write.
    const std::optional<std::string> closed = prefs->GetText("closed_by", std::nullopt);
    prefs->SetText("closed_by", "Dispose at launch " + std::to_string(launches + 1));
    prefs->Dispose();
    auto reopened = Archives::GetArchive<IPreferenceArchive>("demo_launches");
    Engine::Debug::Log("[demo] after Dispose a new instance reads closed_by=\"" +
                       reopened->GetText("closed_by", std::nullopt).value_or("") +
                       "\" (the previous run left \"" + closed.value_or("") + "\")");
}
