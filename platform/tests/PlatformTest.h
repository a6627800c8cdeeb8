/*
 * Base fixture for the platform tests: it owns the engine, a temporary folder for its files and
 * the executor for background work. Tests advance time with Step and run queued background work by
 * hand through background_, so neither moves unless a test asks.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Tasks/Executor.h"

// A fresh engine per test (its end resets every stand-in) with background work on a manual executor.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Tasks::SetDefaultExecutor(&background_);
    }
    void TearDown() override {
        // The default executor is a global pointer to a member of this fixture, so it must be
        // cleared before the fixture dies. Resetting the engine afterwards is harmless if the test
        // has already done so.
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    Engine::GameEngine& engine() { return *engine_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }

    // Members are destroyed in reverse order, so the engine goes before the executor and the
    // folder it was using.
    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
};
