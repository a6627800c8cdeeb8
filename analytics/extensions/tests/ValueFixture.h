/*
 * Gives the value tests an app they can start, stop and move through time: an engine with a
 * settable clock, an executor that runs queued work on request, and a recorder in place of real
 * reporting. SetUp starts the engine and TearDown stops it; Restart does both over the same
 * folder, so saved data carries over. The recorder and the folder live as long as the test,
 * whereas the engine and the logger are made anew for each run.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Console.h"
#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Sorvex/Analysis/UserValue/ExtensionRandom.h"
#include "Sorvex/Analysis/UserValue/ValueReporting.h"
#include "Tasks/Executor.h"

namespace ValueTests {

// Ticks of 100 ns: 3,600 s x 10,000,000.
constexpr std::int64_t kHourTicks = 36'000'000'000LL;

// Every call the records made, in order.
class RecordingReporting final : public Sorvex::Extension::IValueReporting {
public:
    struct Event {
        std::string name;
        std::vector<Sorvex::Analysis::EventParameter> parameters;
        // "M=3,N=1" or "currency=USD,value=1"
        std::string Text() const {
            std::string text;
            for (const auto& parameter : parameters) {
                if (!text.empty()) text += ",";
                text += parameter.Key + "=" + parameter.ValueText();
            }
            return text;
        }
    };
    struct Revenue {
        std::string name, token;
        double revenue;
        std::string currency;
    };

    void SendEvent(std::string eventName, std::vector<Sorvex::Analysis::EventParameter> parameters) override {
        // The event is stored before the callback runs, so a callback that sends again finds it
        // already counted.
        events.push_back({std::move(eventName), std::move(parameters)});
        if (onEvent) onEvent(events.back().name);
    }
    // The pair holds the token first and the name second; TrackRevenue takes the same two the
    // other way round.
    void TrackEvent(std::string eventToken, std::string eventName) override {
        tracks.emplace_back(std::move(eventToken), std::move(eventName));
    }
    void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) override {
        revenues.push_back({std::move(eventName), std::move(eventToken), revenue, std::move(currency)});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& event : events) out.push_back(event.name);
        return out;
    }

    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> tracks;
    std::vector<Revenue> revenues;
    std::function<void(const std::string&)> onEvent;
};

// A fresh engine per run over one persistent folder (so a test can restart the app), background work
// on a manual executor, the random source seeded.
class ValueTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    void StartEngine() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder_.path() / "persistent";
        options.startUtcTicks = startTicks;
        engine_ = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background_);
        // Seeded at each start, so a restarted run draws the same sequence again.
        Sorvex::Extension::ExtensionRandom::Seed(20240101);
        logger = Foundation::GameServices::LogUtils::Provide("Test", Foundation::GameServices::LogLevel::All);
    }
    virtual void ReleaseStores() {}
    void StopEngine() {
        if (!engine_) return;
        // Queued work may still use the stores and the engine, so it runs first; then the stores
        // go, the default executor is unset, and the engine is destroyed last.
        background_.RunAll();
        ReleaseStores();
        Tasks::SetDefaultExecutor(nullptr);
        engine_.reset();
    }
    // The next launch, `hours` later.
    void Restart(double hours = 0) {
        StopEngine();
        // AdvanceHours shifts the running engine's clock and leaves startTicks alone, so after
        // AdvanceHours(2) a Restart(1) begins one hour after the previous start, not three.
        startTicks += static_cast<std::int64_t>(hours * kHourTicks);
        StartEngine();
    }
    void AdvanceHours(double hours) { engine_->AdvanceWallClock(static_cast<std::int64_t>(hours * kHourTicks)); }

    int ConsoleCount(const std::string& fragment) const {
        int count = 0;
        // Adds 1 for a matching line, even if the fragment occurs in it twice.
        for (const auto& line : engine_->Console().Lines()) count += line.text.find(fragment) != std::string::npos;
        return count;
    }
    std::string ConsoleDump() const {
        std::string out;
        for (const auto& line : engine_->Console().Lines()) out += line.text + "\n";
        return out;
    }
    bool ConsoleHas(const std::string& fragment) const { return ConsoleCount(fragment) != 0; }

    // 1,704,067,200 s x 10,000,000, so these ticks count from the Unix epoch.
    std::int64_t startTicks = 17040672000000000LL;  // 2024-01-01 00:00:00 UTC
    std::shared_ptr<RecordingReporting> reporting = std::make_shared<RecordingReporting>();
    std::shared_ptr<Foundation::GameServices::ILogger> logger;
    Engine::TempFolder folder_;
    Tasks::ManualExecutor background_;
    // Declared last, hence destroyed first, while the folder and the executor still exist.
    std::unique_ptr<Engine::GameEngine> engine_;
};

}  // namespace ValueTests
