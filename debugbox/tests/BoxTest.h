#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/TempFolder.h"
#include "Engine/UIElements/UIDocument.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Tasks/Executor.h"
#include "Tasks/Unhandled.h"
#include "Vantor/Box/IUIDebugPanel.h"

// A fresh engine per test with the box's resources, a 1080 x 1920 portrait phone, discovery on a
// manual executor (the test runs the pool's work) and unhandled errors collected.
class BoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        options.resourcesPath = SORVEX_RESOURCES;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&pool_);
        Tasks::SetUnhandledSink([this](std::exception_ptr e) { unhandled_.push_back(Tasks::DescribeException(e)); });
    }
    void TearDown() override {
        pool_.RunAll();
        engine_.reset();
        Tasks::SetDefaultExecutor(nullptr);
        Tasks::SetUnhandledSink(nullptr);
    }

    // The pool's work, then one frame (the main thread takes the result).
    void Settle(int frames = 2) {
        pool_.RunAll();
        engine_->RunFrames(frames);
    }

    template <class T>
    static std::vector<T*> Live() {
        return Engine::Object::FindObjectsOfType<T>(true);
    }

    Engine::GameEngine& engine() { return *engine_; }

    Engine::TempFolder folder_;
    std::unique_ptr<Engine::GameEngine> engine_;
    Tasks::ManualExecutor pool_;
    std::vector<std::string> unhandled_;
};

// Hooks of every recording panel, in call order ("<title>.<hook>").
std::vector<std::string>& HookLog();

// A panel that records its hooks.
class RecordingPanel : public Vantor::Box::IUIDebugPanel {
public:
    RecordingPanel(std::string title, int priority) : title_(std::move(title)), priority_(priority) {}
    std::string Title() const override { return title_; }
    int Priority() const override { return priority_; }
    int Height() const override { return 300; }
    void OnInitialized() override { HookLog().push_back(title_ + ".OnInitialized"); }
    void OnEnable() override { HookLog().push_back(title_ + ".OnEnable"); }
    void OnCreateView(Engine::UIElements::VisualElement&) override { HookLog().push_back(title_ + ".OnCreateView"); }
    void OnDisable() override { HookLog().push_back(title_ + ".OnDisable"); }
    void OnDestroy() override { HookLog().push_back(title_ + ".OnDestroy"); }

private:
    std::string title_;
    int priority_;
};
