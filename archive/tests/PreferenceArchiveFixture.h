#pragma once

// An engine with the main thread installed, background work on a manual executor and a persistent folder
// of its own, plus helpers to open, settle and reload preference archives.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/Archive/FileHandle.h"
#include "Foundation/Archive/PreferenceArchive.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Support/File.h"
#include "Tasks/Executor.h"

class PreferenceArchiveTest : public ::testing::Test {
protected:
    using PreferenceArchive = Foundation::Archive::PreferenceArchive;

    void SetUp() override {
        StartEngine();
        Tasks::SetDefaultExecutor(&background_);
    }

    void StartEngine() {
        Engine::EngineOptions options;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
    }

    // Ends the engine without running the pool first (the next start of the app), and starts anew.
    void RestartEngine() {
        engine_.reset();
        Foundation::GameServices::MainThreadSyncContext::ResetForTests();
        StartEngine();
    }

    void TearDown() override {
        // No coroutine may be left waiting for work that will never run.
        Drain();
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    // Constructed and loaded at once, as the registry's synchronous loader does.
    std::shared_ptr<PreferenceArchive> Open(const std::string& name = "prefs") {
        auto archive = std::make_shared<PreferenceArchive>(name);
        archive->PostLoading(archive->LoadingOnBackground());
        return archive;
    }

    // Runs background work and the main-thread continuations it posts until nothing is left.
    void Drain() {
        for (int round = 0; round < 10000; ++round) {
            const std::size_t ran = background_.RunAll();
            const bool posted = engine_->Queue().Pending() > 0;
            engine_->Step();
            if (ran == 0 && !posted && background_.Pending() == 0 && engine_->Queue().Pending() == 0) return;
        }
        FAIL() << "background work never settled";
    }

    // Runs the background work already queued, without the continuations (they wait for the next frame).
    void RunBackground() { background_.RunAll(); }
    void Step() { engine_->Step(); }

    std::filesystem::path PrefsDir() const { return folder_.path() / "persistent" / "Preferences"; }
    std::filesystem::path MainFile(const std::string& name = "prefs") const {
        return PrefsDir() / (name + ".prefs");
    }
    std::filesystem::path Backup(const std::string& name = "prefs") const {
        return PrefsDir() / (name + ".tmp");
    }

    std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) const {
        return Support::File::Exists(path) ? Support::File::ReadAllBytes(path) : std::vector<std::uint8_t>{};
    }
    Foundation::Archive::FileHandle Parsed(const std::string& name = "prefs") const {
        return Foundation::Archive::Bytes2FileHandle(FileBytes(MainFile(name)));
    }
    void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(path.parent_path());
        Support::File::WriteAtomic(path, bytes);
    }

    // Files in the preferences folder whose names end with `suffix`.
    std::vector<std::filesystem::path> FilesEndingWith(const std::string& suffix) const {
        std::vector<std::filesystem::path> found;
        if (!std::filesystem::exists(PrefsDir())) return found;
        for (const auto& item : std::filesystem::directory_iterator(PrefsDir())) {
            if (item.path().filename().string().ends_with(suffix)) found.push_back(item.path());
        }
        return found;
    }

    Engine::GameEngine& engine() { return *engine_; }

    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
};
