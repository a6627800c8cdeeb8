#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Engine/LogType.h"
#include "Engine/TempFolder.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Archive/IObjectArchiveDelegate.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Support/File.h"
#include "Support/FileFaults.h"
#include "Tasks/Executor.h"

namespace ArchiveTests {

enum class Kind { A, B, C };

struct Item {
    int v = 0;
    bool operator==(const Item&) const = default;
};
SORVEX_SERIALIZABLE(Item, v)

struct Base {
    int a = 1;
    bool operator==(const Base&) const = default;
};
SORVEX_SERIALIZABLE(Base, a)

struct Profile : Base {
    std::string name;
    Kind kind = Kind::B;
    std::vector<Item> items;
    bool operator==(const Profile&) const = default;
};
SORVEX_SERIALIZABLE_DERIVED(Profile, Base, name, kind, items)

struct Other {
    int x = 0;
    bool operator==(const Other&) const = default;
};
SORVEX_SERIALIZABLE(Other, x)

// A value stored by a caller's own serializer: the counter as decimal text.
struct Events {
    std::int64_t count = 0;
    bool operator==(const Events&) const = default;
};

// Counts its calls and lets a test act in the middle of a write (the write runs wherever the save loop
// runs: with a manual executor, on the test's own thread).
class EventsSerializer : public Foundation::Archive::IObjectArchiveDelegate<Events> {
public:
    void ObjectSerialize(const std::string& filePath, const std::optional<Events>& data) override {
        ++writes;
        lastPath = filePath;
        if (duringWrite) {
            auto hook = std::move(duringWrite);
            duringWrite = nullptr;
            hook();
        }
        if (failWrites > 0) {
            --failWrites;
            Support::File::WriteAtomic(filePath, std::string("half"));
            throw std::runtime_error("serializer failed");
        }
        Support::File::WriteAtomic(filePath, data ? std::to_string(data->count) : std::string("none"));
    }

    std::optional<Events> DeserializeObject(const std::string& filePath) override {
        ++reads;
        const std::string text = Support::File::ReadAll(filePath);
        if (text == "none") return std::nullopt;
        return Events{std::stoll(text)};
    }

    std::atomic<int> writes{0};
    std::atomic<int> reads{0};
    int failWrites = 0;
    std::string lastPath;  // where the last write was asked to go
    std::function<void()> duringWrite;
};

// A fresh engine on a fresh persistent folder, the main thread installed, and background work held in a
// manual executor until the test runs it.
class ArchiveTest : public ::testing::Test {
protected:
    ArchiveTest() { Start(); }

    ~ArchiveTest() override {
        Support::FileFaults::Reset();
        pool_.RunAll();
        engine_.reset();
        Tasks::SetDefaultExecutor(nullptr);
        Foundation::GameServices::MainThreadSyncContext::ResetForTests();
    }

    // A new engine over the same folder: the next start of the app.
    void Restart(bool isEditor = true) {
        pool_.RunAll();
        engine_.reset();
        Foundation::GameServices::MainThreadSyncContext::ResetForTests();
        Start(isEditor);
    }

    void Start(bool isEditor = true) {
        Engine::EngineOptions options;
        options.persistentDataPath = folder_.path() / "persistent";
        options.isEditor = isEditor;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&pool_);
    }

    std::filesystem::path ObjectFile(const std::string& name) const {
        return folder_.path() / "persistent" / "ObjectFiles" / name;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(ObjectFile(name)); }
    std::string Read(const std::string& name) const { return Support::File::ReadAll(ObjectFile(name)); }
    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories(ObjectFile(name).parent_path());
        Support::File::WriteAtomic(ObjectFile(name), text);
    }

    bool Logged(Engine::LogType kind, const std::string& fragment) const {
        return engine_->Console().ContainsText(kind, fragment);
    }

    // Runs queued background work, then one frame (continuations posted to the main thread).
    void Settle() {
        pool_.RunAll();
        engine_->Step();
        pool_.RunAll();
    }

    static Profile SampleProfile(std::string name = "x") {
        Profile profile;
        profile.name = std::move(name);
        profile.items = {Item{2}};
        return profile;
    }

    Engine::TempFolder folder_{"sorvex-archive-test"};
    Tasks::ManualExecutor pool_;
    std::unique_ptr<Engine::GameEngine> engine_;
};

}  // namespace ArchiveTests
