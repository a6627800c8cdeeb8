// One unit request from Start to Finished on a simulated network that answers during the load call:
// the main thread's cost per request (client made and initialised, the request line, the load through
// the stand-in, the payload parsed, the loaded ad, the events). The floor parses the same payload and
// calls one callback.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "MorrowMediation/Clients/AdRevenueValue.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Clients/UnitRequestFactory.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Request/AdStepRecord.h"
#include "MorrowMediation/Request/RequestContext.h"
#include "Platform/AdNetworks/AdNetworks.h"
#include "Tasks/Executor.h"

namespace {

using namespace MorrowMediation;

// Shared by both benchmarks, so they parse the same bytes. The positive revenue is what the
// floor's callback counts.
constexpr const char* Payload =
    R"({"id":"max-inter#1","revenue":0.42,"network_id":"50002","network_name":"AdMob","network_placement":"ca-1"})";

struct World {
    // Comes first because the engine's data path points into it; in reverse destruction order it
    // also outlives everything declared below.
    Engine::TempFolder folder;
    // Receives the work sent to the default executor. Nothing in the timed loop runs that work, so
    // it does not show up in the request's cost.
    Tasks::ManualExecutor background;
    std::unique_ptr<Engine::GameEngine> engine;
    std::shared_ptr<Request::RequestContext> context;
    std::shared_ptr<Request::AdStepRecord> step;

    World() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.isDebugBuild = false;
        options.persistentDataPath = folder.path();
        engine = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background);
        // The fill store is not started: each fill waits for it (a frame wait), as during a start-up,
        // so no disk write lands in the figures.
        ::Platform::AdNetworks::LoadScript script;
        script.payload = Payload;
        // With no latency the answer comes during the load call itself. The timed loop advances no
        // frames, so a delayed answer would leave its requests unfinished.
        script.latencyFrames = 0;
        ::Platform::AdNetworks::AdNetworks::SetLoadScript(50027, "", script);
        context = std::make_shared<Request::RequestContext>(Api::AdFormat::Interstitial, "scene", "placement");
        Config::NetworkPlacement placement;
        placement.SetPlatform(Api::Platform::Applovin);
        placement.placement_id = "max-inter";
        step = std::make_shared<Request::AdStepRecord>(Clients::PlatformRegistry::Get(Api::Platform::Applovin),
                                                       "max-inter", placement);
    }
};

// Built on the first call and then shared by all repetitions, so setting up the engine is not part
// of any timed loop.
World& TheWorld() {
    static World world;
    return world;
}

void UnitRequestSorvex(benchmark::State& state) {
    World& world = TheWorld();
    Clients::UnitRequestFactory factory(world.context);
    long long finished = 0;
    for (auto _ : state) {
        auto request = factory.Create(world.step, Request::CompositeCancelToken::Create());
        // Must come before Start: the request finishes while Start is running, so a later
        // subscription would miss the event.
        request->Finished().Subscribe([&finished] { ++finished; });
        request->Start();
        benchmark::DoNotOptimize(request);
    }
    // Each request has to finish exactly once; a missing or repeated event makes the totals differ
    // and marks the run as failed.
    if (finished != static_cast<long long>(state.iterations())) state.SkipWithError("a request did not finish");
    // The stand-in's journal is let go between runs.
    ::Platform::AdNetworks::AdNetworks::JournalOf(50027).Clear();
}

void UnitRequestFloorParse(benchmark::State& state) {
    long long called = 0;
    // Going through std::function keeps the callback an indirect call, and the counter it updates
    // gives the parsed value a visible use.
    std::function<void(std::shared_ptr<Clients::AdRevenueValue>)> callback =
        [&called](std::shared_ptr<Clients::AdRevenueValue> value) { called += value->revenue > 0 ? 1 : 0; };
    for (auto _ : state) {
        callback(Clients::AdRevenueValue::Parse(Payload));
    }
    benchmark::DoNotOptimize(called);
}

// The repetitions are needed for the medians that RatioReporter collects, and the names given here
// are the keys main looks up.
BENCHMARK(UnitRequestSorvex)->Name("UnitRequest__Sorvex")->Iterations(5000)->Repetitions(5);
BENCHMARK(UnitRequestFloorParse)->Name("UnitRequest__FloorParse")->Iterations(5000)->Repetitions(5);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports single runs and other aggregates; only the
            // median is kept, so one slow repetition has little effect on the ratio.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // The function name leaves out the iteration and repetition suffixes, so main can
                // look it up by the plain name. Both benchmarks use the same time unit, which
                // cancels out in the ratio.
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("UnitRequest__Sorvex");
    const auto floor = reporter.times.find("UnitRequest__FloorParse");
    // A command-line filter may leave one benchmark out; the ratio is then skipped. The last test
    // prevents a division by zero.
    if (ours != reporter.times.end() && floor != reporter.times.end() && floor->second > 0) {
        std::printf("\nunit request / parse-and-callback floor: %.3g (goal: under 5 us and within 4x)\n",
                    ours->second / floor->second);
    }
    // The executor is a member of the static World, so the default is cleared before that object
    // is destroyed at exit.
    Tasks::SetDefaultExecutor(nullptr);
    // Tears the engine down while main is still running instead of leaving it to static
    // destruction.
    TheWorld().engine.reset();
    benchmark::Shutdown();
    return 0;
}
