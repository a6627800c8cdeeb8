/*
 * Gives engine tests a base class that owns one engine at a time, and a journal where behaviours
 * write their hook calls as text. A test attaches recorders, steps the engine and compares the
 * journal with the expected order. The journal has no lock, so notes must come from one thread at
 * a time.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/TempFolder.h"

namespace EngineTests {

// Shared journal of hook calls, so tests can check order across behaviours.
inline std::vector<std::string>& Journal() {
    // A static in an inline function is one object for the whole program, shared by all sources
    // that include this header.
    static std::vector<std::string> journal;
    return journal;
}

inline void Note(std::string entry) {
    Journal().push_back(std::move(entry));
}

// A fresh engine per test on a fresh persistent folder, and an empty journal.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        Journal().clear();
        Restart();
    }
    ~EngineTest() override {
        // The engine goes before the journal is cleared, because hooks called during its teardown
        // may still add notes.
        engine_.reset();
        Journal().clear();
    }

    void Restart(Engine::EngineOptions options = {}) {
        // The old engine must be gone before the new one is built, since only one may exist; the
        // assignment below alone would build first and destroy after.
        engine_.reset();
        if (options.persistentDataPath.empty()) options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(std::move(options));
    }

    Engine::GameEngine& engine() { return *engine_; }

    // Declared before the engine, so it is destroyed after it and the folder outlasts its user.
    Engine::TempFolder folder_{"sorvex-engine-test"};
    std::unique_ptr<Engine::GameEngine> engine_;
};

// Notes "<id>.<Hook>" for every hook the engine calls.
class Recorder : public Engine::MonoBehaviour {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    const std::string& id() const { return id_; }

protected:
    void Awake() override { Note(id_ + ".Awake"); }
    void OnEnable() override { Note(id_ + ".OnEnable"); }
    void Start() override { Note(id_ + ".Start"); }
    void Update() override { Note(id_ + ".Update"); }
    void OnApplicationPause(bool paused) override { Note(id_ + ".Pause(" + (paused ? "1" : "0") + ")"); }
    void OnApplicationFocus(bool focus) override { Note(id_ + ".Focus(" + (focus ? "1" : "0") + ")"); }
    void OnApplicationQuit() override { Note(id_ + ".Quit"); }
    void OnDisable() override { Note(id_ + ".OnDisable"); }
    void OnDestroy() override { Note(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

using Lines = std::vector<std::string>;

}  // namespace EngineTests
