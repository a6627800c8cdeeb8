// The package framework's hot paths beside a peer: a cached Resolve; a log line the mask filters out
// and one that is printed (through the default printer into the engine's console), against spdlog
// at a filtered level and spdlog into a sink that keeps each line as the console does. Also the
// whole start-up with instant packages. Names are <case>__<side>; scripts/bench-ratios prints peer
// time / our time.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/GameContext.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Foundation/GameServices/Manifest.h"
#include "Foundation/GameServices/PackageModule.h"

// Counts heap allocations, so the filtered calls can show they make none.
static std::atomic<long long> g_allocations{0};
// Replaces the global allocator for the whole program, so allocations made inside linked libraries
// and on other threads count too. A request for zero bytes becomes one byte, because malloc(0) may
// return null and null has to mean failure here. Relaxed order is enough: the counter is only a
// tally and guards no other data.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so it has to go back through free;
// change the two together.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Foundation::GameServices;

// The caller reads `before` after its setup and just ahead of the loop, so setup is left out. The
// difference is divided by the iteration count: 2000 more allocations over 1000 iterations show as
// 2.
void CountAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
}

class IService {
public:
    virtual ~IService() = default;
    virtual int Value() const = 0;
};

// Reaches Initialized inside Init itself, with no pending work, so the timings hold the
// framework's cost and not the package's. It also implements IService, which gives the Resolve
// case an interface to look up.
class InstantModule final : public PackageModule, public IService {
public:
    explicit InstantModule(std::string id) : id_(std::move(id)) {}
    std::optional<std::string> Id() const override { return id_; }
    ILogger* Logger() const override { return nullptr; }
    int Value() const override { return 7; }

protected:
    void Init() override { SetStatus(Status::Initialized); }

private:
    std::string id_;
};

// Attaches to a module through PackageId, which must equal that module's Id: "Module3Extension"
// carries the package id "Module3".
class InstantExtension final : public Benchmark::PackageExtension {
public:
    InstantExtension(std::string id, std::string packageId)
        : id_(std::move(id)), packageId_(std::move(packageId)) {}
    std::optional<std::string> Id() const override { return id_; }
    std::optional<std::string> PackageId() const override { return packageId_; }
    ILogger* Logger() const override { return nullptr; }

protected:
    void Init() override { SetStatus(Status::Initialized); }

private:
    std::string id_, packageId_;
};

Engine::EngineOptions QuietDevice() {
    Engine::EngineOptions options;
    options.platform = Engine::RuntimePlatform::Android;
    options.isEditor = false;
    return options;
}

void BM_ResolveCached(benchmark::State& state) {
    Engine::GameEngine engine(QuietDevice());
    MainThreadSyncContext::Install();
    GameContext::RegisterPackage(std::make_shared<InstantModule>("Service"));
    GameContext::InitializeAutomatically();
    // The first Resolve happens before the counter is read and the loop starts, so the loop
    // measures repeated lookups only.
    benchmark::DoNotOptimize(GameContext::Resolve<IService>());
    const long long before = g_allocations.load();
    for (auto _ : state) {
        IService* service = GameContext::Resolve<IService>();
        benchmark::DoNotOptimize(service);
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_ResolveCached);

void FilteredLog__Sorvex(benchmark::State& state) {
    std::shared_ptr<ILogger> logger = LogUtils::Provide("Bench", LogLevel::Warn | LogLevel::Error);
    ILogger* target = logger.get();
    // Makes the compiler treat the pointer as possibly changed, so it can't work out the concrete
    // logger and inline or drop the virtual call below.
    benchmark::DoNotOptimize(target);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        target->Log("a line nobody reads", LogLevel::Debug);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(FilteredLog__Sorvex);

void FilteredLog__Spdlog(benchmark::State& state) {
    auto logger = std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
    // Debug lies below warn, so the call ends at the level check and the null sink is never
    // reached.
    logger->set_level(spdlog::level::warn);
    spdlog::logger* target = logger.get();
    benchmark::DoNotOptimize(target);
    const long long before = g_allocations.load();
    for (auto _ : state) {
        target->debug("a line nobody reads");
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(FilteredLog__Spdlog);

// A filtered line with one argument. ILogger::Log takes a finished message, so ours is built before
// the level check; spdlog formats only after it. Each side is a figure of its own, not a pair.
void FilteredLogOneArgument__Sorvex(benchmark::State& state) {
    std::shared_ptr<ILogger> logger = LogUtils::Provide("Bench", LogLevel::Warn | LogLevel::Error);
    ILogger* target = logger.get();
    benchmark::DoNotOptimize(target);
    int n = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        // Sixteen characters hold any 32-bit int (at most 11 with the sign), so to_chars can't run
        // out of room. It writes no terminator, which is why the digits are appended as a range up
        // to `end`.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, ++n).ptr;
        // The prefix has 21 characters. With libstdc++, whose strings keep up to 15 in place, it
        // takes one heap block of exact fit, and appending even a single digit outgrows that and
        // takes a second.
        std::string message("a line nobody reads: ");
        message.append(digits, end);
        target->Log(message, LogLevel::Debug);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(FilteredLogOneArgument__Sorvex);

void FilteredLogOneArgumentFormatLate__Spdlog(benchmark::State& state) {
    auto logger = std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(spdlog::level::warn);
    spdlog::logger* target = logger.get();
    benchmark::DoNotOptimize(target);
    int n = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        // The increment runs on each pass even though the line is filtered, since arguments are
        // evaluated before the call; only the formatting is skipped.
        target->debug("a line nobody reads: {}", ++n);
        benchmark::ClobberMemory();
    }
    CountAllocations(state, before);
}
BENCHMARK(FilteredLogOneArgumentFormatLate__Spdlog);

// Keeps every line ("<name> <message>") the way the engine's console keeps its lines.
class LineStore final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;

protected:
    // base_sink calls this with its mutex held. The name and payload are views without a promised
    // terminator, so they are appended by pointer and length.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        std::string line;
        // Reserving the exact length keeps it to one allocation per line: "[Bench]", a space and
        // "a line somebody reads" make 7 + 1 + 21 = 29 characters.
        line.reserve(msg.logger_name.size() + 1 + msg.payload.size());
        line.append(msg.logger_name.data(), msg.logger_name.size())
            .append(1, ' ')
            .append(msg.payload.data(), msg.payload.size());
        lines.push_back(std::move(line));
    }
    void flush_() override {}
};

// Both stores are emptied every kKeptLines lines (keeping their capacity), so memory stays flat.
constexpr int kKeptLines = 4096;

void EmittedLog__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine(QuietDevice());
    std::shared_ptr<ILogger> logger = LogUtils::Provide("Bench", LogLevel::Info | LogLevel::Warn);
    ILogger* target = logger.get();
    int kept = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        target->Log("a line somebody reads", LogLevel::Info);
        // `kept` mirrors the number of lines in the console, so both must return to zero together.
        // After 5000 iterations there has been one clear and 904 lines remain.
        if (++kept == kKeptLines) {
            engine.Console().Clear();
            kept = 0;
        }
    }
    CountAllocations(state, before);
    // Proves that the lines were really printed and not filtered. Any other line written to the
    // console would also break the match.
    if (engine.Console().Size() != static_cast<std::size_t>(kept)) state.SkipWithError("lines were lost");
}
BENCHMARK(EmittedLog__Sorvex);

void EmittedLog__Spdlog(benchmark::State& state) {
    auto store = std::make_shared<LineStore>();
    auto logger = std::make_shared<spdlog::logger>("[Bench]", store);
    logger->set_level(spdlog::level::info);
    spdlog::logger* target = logger.get();
    int kept = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        target->info("a line somebody reads");
        if (++kept == kKeptLines) {
            // Clearing frees the strings but keeps the vector's capacity, so after the first round
            // only the lines themselves allocate.
            store->lines.clear();
            kept = 0;
        }
    }
    CountAllocations(state, before);
}
BENCHMARK(EmittedLog__Spdlog);

// Stage 1 and stage 2 with ten instant modules (each with one extension); manual time covers the
// stages and the frames until every package is up, not the engine's own creation.
void BM_StartUpInstantPackages(benchmark::State& state) {
    constexpr int kModules = 10;
    int frames = 0;
    for (auto _ : state) {
        Engine::GameEngine engine(QuietDevice());
        // The factories hold a reference to `made`, so they may run only within the iteration that
        // built them. `id` is captured by value because it ends with each pass of the loop.
        std::vector<std::shared_ptr<AbstractPackage>> made;
        std::vector<Manifest::PackageFactory> factories;
        for (int i = 0; i < kModules; ++i) {
            const std::string id = "Module" + std::to_string(i);
            factories.push_back([&made, id] {
                auto module = std::make_shared<InstantModule>(id);
                made.push_back(module);
                return module;
            });
            factories.push_back([&made, id] {
                auto extension = std::make_shared<InstantExtension>(id + "Extension", id);
                made.push_back(extension);
                return extension;
            });
        }
        Manifest::Install(nullptr, std::move(factories));
        // An empty list counts as not up; otherwise the wait would end at once if no factory had
        // run yet.
        auto allUp = [&] {
            for (const auto& package : made) {
                if (package->CurrentStatus() != Status::Initialized) return false;
            }
            return !made.empty();
        };

        const auto start = std::chrono::steady_clock::now();
        engine.RunLoadPhase(Engine::LoadPhase::AfterAssembliesLoaded);
        engine.RunLoadPhase(Engine::LoadPhase::BeforeSplashScreen);
        frames = 0;
        // The limit turns a package that never initializes into a reported error instead of a
        // hang. If the two phases already bring everything up, no frame is stepped and `frames`
        // stays 0.
        while (!allUp() && frames < 1000) {
            engine.Step();
            ++frames;
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!allUp()) state.SkipWithError("the packages did not come up");
    }
    // Holds the frame count of the last iteration, not an average.
    state.counters["frames"] = frames;
    state.counters["packages"] = 2 * kModules;
}
BENCHMARK(BM_StartUpInstantPackages)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever is left is a
    // mistake and ends the run with exit code 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
