// Main-thread cost of the value event extensions: one cared core event meeting 20 rules, and one paid
// ad through the ad, mixed and eCPM stores. Both end in a save whose file write runs off the main
// thread (coalesced; the writes are drained outside the clock), so what is timed is the counting plus
// encoding the documents. Beside each, the floor: encoding the same documents to JSON.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventStore.h"
#include "Sorvex/Analysis/UserValue/UserValueEventReporter.h"
#include "RatioReporter.h"
#include "Tasks/Executor.h"

namespace {

namespace CE = Sorvex::Extension::CoreEvent;
namespace UV = Sorvex::Extension::UserValueEvent;
using Foundation::GameServices::LogLevel;

// The analysis and attribution packages, counting only.
class CountingReporting final : public Sorvex::Extension::IValueReporting {
public:
    void SendEvent(std::string, std::vector<Sorvex::Analysis::EventParameter>) override { ++events; }
    void TrackEvent(std::string, std::string) override { ++tracks; }
    void TrackRevenue(std::string, std::string, double, std::string) override { ++tracks; }
    long long events = 0;
    long long tracks = 0;
};

// 20 rules, each counting "level_end" beside a member of its own.
std::string CoreRules() {
    std::string text = "[";
    for (int i = 0; i < 20; ++i) {
        if (i != 0) text += ",";
        text += R"({"event_name":"core_)" + std::to_string(i) + R"(","adjust_key":"tok","event_group":[)" +
                R"({"event_name":"level_end","send_threshold":1000000000},{"event_name":"stage_)" + std::to_string(i) +
                R"(","send_threshold":1}]})";
    }
    return text + "]";
}

// 5 rules per store, thresholds out of reach so every revenue is counted.
std::string ValueRules() {
    std::string text = "[";
    for (int i = 0; i < 5; ++i) {
        if (i != 0) text += ",";
        text += R"({"event_name":"uv_)" + std::to_string(i) + R"(","value_threshold":1000000000,"value_end":100000})";
    }
    return text + "]";
}

struct World {
    Engine::TempFolder folder;
    Tasks::ManualExecutor background;
    std::unique_ptr<Engine::GameEngine> engine;
    std::shared_ptr<CountingReporting> reporting = std::make_shared<CountingReporting>();
    std::shared_ptr<Foundation::GameServices::ILogger> logger;
    std::unique_ptr<CE::CoreEventStore> core;
    std::unique_ptr<UV::UserValueEventReporter> values;

    World() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder.path() / "persistent";
        engine = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background);
        logger = Foundation::GameServices::LogUtils::Provide("CoreEventExtension", LogLevel::None);
        core = std::make_unique<CE::CoreEventStore>("CoreEventRecord", "CoreEventConditions", logger, reporting);
        core->ReplaceConditions(CoreRules());
        core->Merge();
        UV::Setting::UserValueEventSetting::LoadSettings()->LogLevel = LogLevel::None;
        values = std::make_unique<UV::UserValueEventReporter>(reporting);
        for (UV::UserValueStore* store : {&values->AdStore(), &values->PurchaseStore(), &values->MixStore()}) {
            store->ReplaceConditions(ValueRules());
            store->Bind();
        }
        values->ECpm().ApplyECpmConfig(R"({"ecpm_threshold":[1000],"rewarded_ecpm_threshold":[1000,2000]})");
        background.RunAll();
    }
    ~World() {
        background.RunAll();
        values.reset();
        core.reset();
        Tasks::SetDefaultExecutor(nullptr);
        engine.reset();
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void CaredCoreEventSorvex(benchmark::State& state) {
    World& world = TheWorld();
    for (auto _ : state) world.core->Process("level_end");
    state.counters["pending_saves"] = world.core->RecordStorage().SavePending() ? 1 : 0;
    world.background.RunAll();
}

void CaredCoreEventFloorEncode(benchmark::State& state) {
    World& world = TheWorld();
    const CE::CoreEventRecordSet& set = world.core->Records();
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonUtility::ToJson(set));
}

MorrowMediation::Api::AdInfo PaidAd() {
    MorrowMediation::Api::AdInfo ad(MorrowMediation::Api::AdFormat::Reward, 50002, "unit-reward", {25'000, "USD"});
    ad.NetworkId = 50002;
    ad.NetworkName = "admob";
    ad.PlacementName = "shop";
    return ad;
}

void AdRevenueSorvex(benchmark::State& state) {
    World& world = TheWorld();
    const MorrowMediation::Api::AdInfo ad = PaidAd();
    for (auto _ : state) world.values->HandleAdRevenuePaid(ad);
    world.background.RunAll();
}

// The two documents an ad revenue saves (the ad and the mixed record sets).
void AdRevenueFloorEncode(benchmark::State& state) {
    World& world = TheWorld();
    const UV::UserValueRecordSet& ads = world.values->AdStore().Records();
    const UV::UserValueRecordSet& mix = world.values->MixStore().Records();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::JsonUtility::ToJson(ads));
        benchmark::DoNotOptimize(Engine::JsonUtility::ToJson(mix));
    }
}

BENCHMARK(CaredCoreEventSorvex)->Name("CaredCoreEvent__Sorvex");
BENCHMARK(CaredCoreEventFloorEncode)->Name("CaredCoreEvent__FloorEncode");
BENCHMARK(AdRevenueSorvex)->Name("AdRevenue__Sorvex");
BENCHMARK(AdRevenueFloorEncode)->Name("AdRevenue__FloorEncode");


}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (goal: within 2x the encoding floor; file writes never on the main thread)\n");
    PrintRatio(reporter, "cared core event, 20 rules / encoding the records", "CaredCoreEvent__Sorvex",
               "CaredCoreEvent__FloorEncode");
    PrintRatio(reporter, "ad revenue through three stores / encoding two sets", "AdRevenue__Sorvex",
               "AdRevenue__FloorEncode");
    benchmark::Shutdown();
    return 0;
}
