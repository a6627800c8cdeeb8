/*
 * Runs a game engine inside a test and surrounds the experiments with fakes that record events and
 * serve scripted values. Start builds the engine first, then the main-thread context and a
 * hand-driven executor, and registers the settings and the two packages last. A test starts a
 * task, turns frames with Pump or Await, and reads the outcome from the fakes, the console or the
 * files. Stop lets pending work finish before it takes things down. Restart runs both over the
 * same folder, so files outlive the engine while settings and fakes begin anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/Experiment/ExperimentSettings.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/PackageModule.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Platform/Android/JavaBridge.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/RemoteConfig/IRemoteConfig.h"
#include "Tasks/Executor.h"

namespace ExperimentTests {

using namespace Foundation::Experiment;
using Foundation::GameServices::Status;
using Sorvex::RemoteConfig::FetchResult;

// One event as the analysis package got it: its name and its parameters as "key=value".
struct Sent {
    std::string name;
    std::vector<std::string> parameters;
    // Parameters compare as an ordered list, so the same pairs in another order make two events
    // unequal.
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Sent. A failed comparison then prints, for instance, exp_new_group{exp=12B;}.
inline void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.name << "{";
    for (const auto& p : sent.parameters) *out << p << ";";
    *out << "}";
}

// The analysis package as the experiments see it: up at once, records what it is sent.
class FakeAnalysis final : public Foundation::GameServices::PackageModule, public virtual Sorvex::Analysis::IAnalysis {
public:
    std::optional<std::string> Id() const override { return "AnalysisModule"; }
    Foundation::GameServices::ILogger* Logger() const override { return nullptr; }

    void SendEvent(std::string eventName, bool, std::vector<Sorvex::Analysis::EventParameter> parameters) override {
        // Flattens typed parameters to text: key "exp" with value text "12B" is kept as "exp=12B".
        // The bool argument is dropped, so no test can check it.
        Sent sent{std::move(eventName), {}};
        for (const auto& p : parameters) sent.parameters.push_back(p.Key + "=" + p.ValueText());
        events.push_back(std::move(sent));
    }
    void SetUserProperty(std::string key, std::string value) override { properties.emplace_back(key, value); }
    std::shared_ptr<Sorvex::Analysis::ICondition> CreateCondition(ConditionFilter) override { return nullptr; }
    Sorvex::Analysis::ListenerToken AddOnSendEvent(Sorvex::Analysis::SendEventHandler) override { return 0; }
    bool RemoveOnSendEvent(Sorvex::Analysis::ListenerToken) override { return false; }
    Sorvex::Analysis::ListenerToken AddOnSetUserProperty(Sorvex::Analysis::SetUserPropertyHandler) override { return 0; }
    bool RemoveOnSetUserProperty(Sorvex::Analysis::ListenerToken) override { return false; }
    Sorvex::Analysis::ICE::UserProfile GetUserProfile() override { return profile; }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }

    std::vector<Sent> events;
    std::vector<std::pair<std::string, std::string>> properties;
    Sorvex::Analysis::ICE::UserProfile profile;

protected:
    void Init() override { SetStatus(Status::Initialized); }
};

// Remote configuration with values set by the test and a fetch the test completes.
class FakeRemoteConfig final : public Foundation::GameServices::PackageModule,
                               public virtual Sorvex::RemoteConfig::IRemoteConfig {
public:
    std::optional<std::string> Id() const override { return "RemoteConfigModule"; }
    Foundation::GameServices::ILogger* Logger() const override { return nullptr; }

    Tasks::Task<FetchResult> GetFetchResultAsync(Sorvex::RemoteConfig::RemoteSource source) override {
        sources.push_back(source);
        // Throws from the call itself instead of returning a faulted task. The source is recorded
        // before that, so a test can still see which one was asked for.
        if (throwOnFetch) throw std::invalid_argument("source not enabled");
        // Every call hands out a task of the same completion source, so completing fetch once
        // answers all callers, earlier and later.
        return fetch.GetTask();
    }
    Sorvex::RemoteConfig::Model::ConfigValue GetValue(std::string_view key, Sorvex::RemoteConfig::RemoteSource) override {
        auto it = values.find(std::string(key));
        // An unset key gives a default-constructed value. The requested source plays no part in
        // the lookup.
        if (it == values.end()) return {};
        return Sorvex::RemoteConfig::Model::ConfigValue::FromText(it->second.first, it->second.second);
    }
    void Set(const std::string& key, const std::string& value,
             Sorvex::RemoteConfig::ValueSource source = Sorvex::RemoteConfig::ValueSource::Remote) {
        values[key] = {value, source};
    }

    // Read only in Init, so a change after that has no effect; with false, Init leaves the status
    // as it was.
    bool up = true;
    bool throwOnFetch = false;
    Tasks::TaskCompletionSource<FetchResult> fetch;
    std::vector<Sorvex::RemoteConfig::RemoteSource> sources;
    std::map<std::string, std::pair<std::string, Sorvex::RemoteConfig::ValueSource>> values;

protected:
    void Init() override {
        if (up) SetStatus(Status::Initialized);
    }
};

// A fresh engine per run over one persistent folder (Restart is the next launch of the app), the
// two packages the experiments call, and settings with every level open but Debug.
class ExperimentTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.version = version;
        options.persistentDataPath = folder_.path() / "persistent";
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        // Work for the default executor now goes to background_, which Pump drains, so a test
        // decides when it advances.
        Tasks::SetDefaultExecutor(&background_);
        Platform::Android::JavaBridge::ScriptStatic("com.sorvex.analysis.appusage.AppVersion", "getAppVersionCode", 10);
        settings = std::make_shared<ExperimentSettings>();
        settings->LogLevel = static_cast<Foundation::GameServices::LogLevel>(30);
        Foundation::GameServices::SettingStore::RegisterSettings(settings);
        analysis = std::make_shared<FakeAnalysis>();
        // Matches the version given to the engine, and the code matches the 10 scripted above, so
        // a plain Start looks like a first install. A test of an upgrade has to change the profile
        // after Restart, because Start makes a new one.
        analysis->profile.firstInstallVersion = version;
        analysis->profile.firstInstallVersionCode = 10;
        remote = std::make_shared<FakeRemoteConfig>();
        Foundation::GameServices::GameContext::RegisterPackage(analysis);
        Foundation::GameServices::GameContext::RegisterPackage(remote);
    }

    void Stop() {
        // Lets TearDown follow a test that has already called Stop.
        if (!engine_) return;
        // Code still waiting for the fetch gets an answer, and the frames below let it run on
        // while the engine and fakes exist. The Try form is needed because the test may have
        // completed the fetch already.
        remote->fetch.TrySetResult(FetchResult::Failure);
        Pump(4);
        analysis.reset();
        remote.reset();
        // The default executor points at a member of this fixture and would dangle once the
        // fixture is destroyed.
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }

    void Restart() {
        Stop();
        Start();
    }

    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Drained before the frame so that the frame can pick up background results, and again
            // after it for work the frame queued.
            background_.RunAll();
            engine_->Step();
            background_.RunAll();
        }
    }

    template <class T>
    T Await(const Tasks::Task<T>& task, int maxFrames = 200) {
        // The frame limit turns a task that never completes into a failed expectation instead of
        // an endless loop.
        for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) Pump();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // The console lines that contain `part`.
    std::vector<std::string> Lines(const std::string& part) const {
        std::vector<std::string> out;
        for (const auto& line : engine_->Console().Lines()) {
            if (line.text.find(part) != std::string::npos) out.push_back(line.text);
        }
        return out;
    }
    bool Logged(const std::string& part) const { return !Lines(part).empty(); }

    // The JSON text of an archive file of the object files folder, "" when absent.
    std::string FileText(const std::string& name) const {
        std::ifstream file(folder_.path() / "persistent" / "ObjectFiles" / (name + ".json"));
        // A stream that did not open yields no characters, so an absent file and an empty one read
        // the same.
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Start reads this, so set it before Restart to launch the next run as another version.
    std::string version = "1.0.0";
    // Declared before engine_ and therefore destroyed after it, as is background_.
    Engine::TempFolder folder_{"sorvex-experiments-test"};
    Tasks::ManualExecutor background_;
    std::unique_ptr<Engine::GameEngine> engine_;
    std::shared_ptr<ExperimentSettings> settings;
    std::shared_ptr<FakeAnalysis> analysis;
    std::shared_ptr<FakeRemoteConfig> remote;
};

}  // namespace ExperimentTests
