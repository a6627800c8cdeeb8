// One analytics event through the whole pipeline on the main thread: the module stamps it, both
// services (Firebase, Facebook) convert it for their SDKs and the listeners are told. Loggers are
// filtered out and the SDK stand-ins only count, so what is measured is the pipeline itself. Beside it
// two floors of the bare hand-over: the event's 7 parameters copied into a vector and pushed, and the
// same vector enqueued on moodycamel's ConcurrentQueue.
#include <benchmark/benchmark.h>
#include <concurrentqueue/concurrentqueue.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/Settings/AnalysisSettingProvider.h"
#include "Platform/Facebook/FB.h"
#include "Platform/Firebase/Analytics.h"
#include "Sorvex/Analysis/Module/AnalysisModule.h"
#include "Tasks/Executor.h"

// Times one analytics event against two bare hand-overs and counts the heap allocations each
// makes. Every call to the replaced operator new below raises this counter; a case reads it before
// and after its loop, so allocations from any thread in that span are included. The three cases
// run under a reporter that keeps one time per name, and main divides those times into ratios once
// all have finished. The event case uses a single engine and analysis module, built on first use
// and taken down by main in a fixed order.
static std::atomic<long long> g_allocations{0};
// Replaces the allocator for the whole program, libraries included; the standard array and nothrow
// forms end up here too, over-aligned ones do not. malloc(0) may return null, which would look
// like exhaustion, so zero becomes one byte. Relaxed order is enough because only the total
// matters.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Sorvex::Analysis::EventParameter;
using Foundation::GameServices::LogLevel;

// The event of the game: 5 parameters (the module adds "lib_net_status" and "lib_event_timestamp").
std::vector<EventParameter> GameParameters() {
    return {{"level", 12}, {"score", 4200.5}, {"mode", "story"}, {"stars", 3}, {"boss", "dragon_king"}};
}

// The 7 parameters the services end up with.
std::vector<EventParameter> AllParameters() {
    // Growing past five elements may reallocate, but the floors call this before they read the
    // counter, so none of it is measured.
    std::vector<EventParameter> all = GameParameters();
    all.emplace_back("lib_net_status", "WIFI");
    all.emplace_back("lib_event_timestamp", std::int64_t{1'704'067'200'000});
    return all;
}

// Members are destroyed in reverse order, so the executor that the default pointer refers to
// outlives the engine and the module.
struct World {
    Tasks::ManualExecutor background;
    std::unique_ptr<Engine::GameEngine> engine;
    std::shared_ptr<Sorvex::Analysis::Module::AnalysisModule> analysis;
    long long listened = 0;

    World() {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        engine = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background);
        auto settings = Foundation::Settings::AnalysisSettingProvider::Provide();
        settings->LogLevel = LogLevel::None;
        settings->FirebaseSetting->LogLevel = LogLevel::None;
        settings->FacebookSetting->LogLevel = LogLevel::None;
        // Settings are registered with logging already off, before the module is created and
        // initialised.
        Foundation::GameServices::SettingStore::RegisterSettings(settings);
        Platform::Firebase::Analytics::SetCountingOnly(true);
        Platform::Facebook::FB::SetCountingOnly(true);
        analysis = std::make_shared<Sorvex::Analysis::Module::AnalysisModule>();
        analysis->InitAPI();
        // Start-up needs both background work and frames, so each round pumps one and then the
        // other. It stops as soon as everything is ready, or after 600 rounds, when only a message
        // is printed and the run goes on.
        for (int i = 0; i < 600 && !Ready(); ++i) {
            background.RunAll();
            engine->Step();
        }
        if (!Ready()) std::fprintf(stderr, "the analysis services did not come up\n");
        // The lambda keeps this, so the World must stay at one address; the static in TheWorld
        // ensures that.
        analysis->AddOnSendEvent([this](Sorvex::Analysis::IAnalysis*, const Sorvex::Analysis::EventInfoPtr&) { ++listened; });
    }
    bool Ready() const {
        if (analysis->CurrentStatus() != Foundation::GameServices::Status::Initialized) return false;
        for (const auto& service : analysis->Services()) {
            if (service->CurrentStatus() != Foundation::GameServices::Status::Initialized) return false;
        }
        return true;
    }
};

// Built on the first call and then shared, so the library's repeated calls to a case with growing
// iteration counts pay for start-up once.
World& TheWorld() {
    static World world;
    return world;
}

// kAvgIterations divides by the iteration count: 3,000 allocations over 1,000 events show as 3.
void Allocations(benchmark::State& state, long long before) {
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void SendEventSorvex(benchmark::State& state) {
    World& world = TheWorld();
    const std::size_t firebaseBefore = Platform::Firebase::Analytics::CountedCalls();
    const std::size_t facebookBefore = Platform::Facebook::FB::CountedCalls();
    const long long before = g_allocations.load();
    // The parameter list is built anew for each event, so its cost and allocations count here,
    // while the floors copy a ready-made vector.
    for (auto _ : state) world.analysis->SendEvent("level_end", false, GameParameters());
    Allocations(state, before);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["firebase/event"] =
        static_cast<double>(Platform::Firebase::Analytics::CountedCalls() - firebaseBefore) / iterations;
    state.counters["facebook/event"] = static_cast<double>(Platform::Facebook::FB::CountedCalls() - facebookBefore) / iterations;
}

void FloorVectorPush(benchmark::State& state) {
    const std::vector<EventParameter> event = AllParameters();
    std::vector<std::vector<EventParameter>> queue;
    // Room for a full batch up front means push_back never regrows the outer vector; clear keeps
    // that capacity, and its freeing of 4,096 events is part of the measured time.
    queue.reserve(4096);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        queue.push_back(event);
        if (queue.size() == 4096) queue.clear();
    }
    Allocations(state, before);
}

void FloorConcurrentQueue(benchmark::State& state) {
    const std::vector<EventParameter> event = AllParameters();
    moodycamel::ConcurrentQueue<std::vector<EventParameter>> queue;
    std::vector<std::vector<EventParameter>> drained(4096);
    std::size_t pending = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        queue.enqueue(event);
        // Subtracts what was really taken out: if 4,000 came back, 96 stay pending and the next
        // drain follows 4,000 enqueues later.
        if (++pending == 4096) pending -= queue.try_dequeue_bulk(drained.begin(), drained.size());
    }
    Allocations(state, before);
}

// main looks these names up as text; a renamed case silently loses its ratio line.
BENCHMARK(SendEventSorvex)->Name("SendEvent__Sorvex");
BENCHMARK(FloorVectorPush)->Name("Floor/vector_push");
BENCHMARK(FloorConcurrentQueue)->Name("Floor/concurrent_queue");

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The median of repetitions when there are any, else the single run.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                // Remembers that a median is stored so that a later single run cannot replace it.
                // Repetitions of 900, 1,000 and 1,400 leave 1,400 at first, then the median,
                // 1,000.
                medians.insert(name);
            } else if (run.run_type == Run::RT_Iteration && !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& mine, const std::string& floor) {
    auto a = reporter.times.find(mine);
    auto b = reporter.times.find(floor);
    // A command-line filter can leave a case out, and a zero floor would divide by zero.
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    std::printf("%-52s %8.3g  (%s / %s)\n", what, a->second / b->second, mine.c_str(), floor.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios (goal: SendEvent under 2 us, within 5x the vector floor)\n");
    PrintRatio(reporter, "SendEvent to both services / vector push of 7", "SendEvent__Sorvex", "Floor/vector_push");
    PrintRatio(reporter, "SendEvent to both services / ConcurrentQueue enqueue", "SendEvent__Sorvex",
               "Floor/concurrent_queue");
    // The module goes while its engine still exists, and the default executor is cleared before
    // the engine ends. If a filter skipped the event case, this call is the one that builds the
    // World.
    TheWorld().analysis.reset();
    Tasks::SetDefaultExecutor(nullptr);
    TheWorld().engine.reset();
    benchmark::Shutdown();
    return 0;
}
