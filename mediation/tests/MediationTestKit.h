#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Core/AnalyticsBridge.h"
#include "Tasks/Executor.h"

namespace mediation_test {

constexpr const char* LinePrefix = "Mediation::d: ";

// The shipped-style settings: AdMob (no start report), AppLovin and Aps (both report their start).
inline const char* ThreeNetworks() {
    return R"({"appId":"a-111~i-222","adsConfigDomain":"config.example.test","platforms":[
        {"platformId":50002,"androidVersionName":"22.0.0","metaKeys":{"android":"admob-key"}},
        {"platformId":50027,"androidVersionName":"12.1.0","metaKeys":{"android":"max-key"}},
        {"platformId":50030,"androidVersionName":"9.8.0","metaKeys":{"android":"aps-key"}}]})";
}

// The shipped-style default configuration of app id 111: one AppLovin reward group.
inline const char* DefaultConfiguration() {
    return R"({"status":"ok","errno":0,"data":{"app_id":"111","controller":[
        {"app_placement_id":"reward_main","ad_style":"3","concurrent":1024,"timeout":30000,"conf_id":"c1",
         "ad":[{"platform_id":50027,"placement_app_id":"","placement_id":"max-reward-1",
                "extra_data":{"ecpm":1.5}}]}],
        "config_global":{"adx_switch":"on"}}})";
}

struct EngineSetup {
    Engine::RuntimePlatform platform = Engine::RuntimePlatform::Android;
    bool editor = false;
    bool debugBuild = true;
    std::string identifier = "com.sorvex.demo";
    // Written as resources/morrow_mediation_config.json unless null.
    const char* settings = ThreeNetworks();
    // Written as resources/mediation_default_controller_<kind>.json unless null.
    const char* defaultConfiguration = DefaultConfiguration();
};

// A fresh engine per test (its end resets the engine's process-wide state), with the main thread
// installed, background work on a manual executor and the analytics events recorded.
class MediationTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Work still queued (a configuration refresh, say) finishes before the engine ends.
        if (engine_) Step(5);
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    Engine::GameEngine& Start(const EngineSetup& setup = {}) {
        const auto resources = folder_.path() / "resources";
        std::filesystem::create_directories(resources);
        if (setup.settings != nullptr) {
            std::ofstream(resources / "morrow_mediation_config.json") << setup.settings;
        }
        if (setup.defaultConfiguration != nullptr) {
            for (const char* kind : {"android", "ios"}) {
                std::ofstream(resources / (std::string("mediation_default_controller_") + kind + ".json"))
                    << setup.defaultConfiguration;
            }
        }
        Engine::EngineOptions options;
        options.platform = setup.platform;
        options.isEditor = setup.editor;
        options.isDebugBuild = setup.debugBuild;
        options.identifier = setup.identifier;
        options.persistentDataPath = folder_.path() / "persistent";
        options.resourcesPath = resources;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background_);
        MorrowMediation::Core::AnalyticsBridge::SetSink(
            [this](const std::string& name, const std::vector<MorrowMediation::Core::AnalyticsParameter>& parameters) {
                events_.push_back({name, parameters});
            });
        return *engine_;
    }

    // Background work queued so far runs first, then the frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            background_.RunAll();
            engine_->Step();
        }
    }

    // The mediation log's lines, without their tag.
    std::vector<std::string> MediationLines() const {
        std::vector<std::string> lines;
        for (const auto& line : engine_->Console().Lines()) {
            if (line.text.rfind(LinePrefix, 0) == 0) lines.push_back(line.text.substr(std::string(LinePrefix).size()));
        }
        return lines;
    }
    bool HasLine(const std::string& text) const {
        const auto lines = MediationLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    std::vector<Engine::ConsoleLine> Exceptions() const {
        return engine_->Console().Lines(Engine::LogType::Exception);
    }

    struct Event {
        std::string name;
        std::vector<MorrowMediation::Core::AnalyticsParameter> parameters;
    };

    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
    std::vector<Event> events_;
};

}  // namespace mediation_test
