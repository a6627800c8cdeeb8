#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Executor.h"

// A fresh engine per test with the main thread installed, background work on a manual executor,
// and a persistent folder of its own. Override Options() to change the platform or identifier.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options = Options();
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background_);
    }
    void TearDown() override {
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }
    virtual Engine::EngineOptions Options() const { return {}; }

    Engine::GameEngine& engine() { return *engine_; }
    Engine::Console& console() { return engine_->Console(); }
    void Step(double dt = 1.0 / 60) { engine_->Step(dt); }

    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
};
