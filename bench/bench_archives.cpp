// Object archives against the floor of doing the same file work by hand.
//
//   Save/main    the main thread's share of Save (snapshot + hand-off); the write runs on the pool
//   Copy/record  the snapshot alone: a copy of the record
//   Save/complete  Save with its whole write pass on the clock
//   Burst        saves per second while a burst keeps the save loop busy (writes coalesce)
//   Load         a fresh instance reading and decoding the file on the calling thread
//   Floor/write  the same bytes written to a scratch file, fsynced and renamed over the target
//   Floor/read   the same bytes read back
//   Decode/json  the engine serialiser's decoding of those bytes alone
//
// Record sizes: about 1 KB and 100 KB of JSON. The ratios are printed at the end.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Archive/JsonArchive.h"
#include "Foundation/Archive/SyncLoader.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Support/File.h"
#include "Tasks/Executor.h"

namespace BenchArchives {

struct Sample {
    int id = 0;
    std::string name;
    std::vector<int> values;
};
SORVEX_SERIALIZABLE(Sample, id, name, values)

Sample MakeSample(std::size_t jsonBytes) {
    Sample sample;
    sample.id = 7;
    sample.name = "benchmark record";
    // "12345," is six bytes of JSON per value.
    sample.values.assign(jsonBytes / 6, 12345);
    return sample;
}

}  // namespace BenchArchives

namespace {

using namespace Foundation::Archive;
using BenchArchives::Sample;

struct World {
    World() {
        engine = std::make_unique<Engine::GameEngine>();
        Foundation::GameServices::MainThreadSyncContext::Install();
    }
    std::unique_ptr<Engine::GameEngine> engine;
};

World& TheWorld() {
    static World world;
    return world;
}

std::string Name(const char* base, benchmark::State& state) {
    return std::string(base) + "_" + std::to_string(state.range(0));
}

void SaveMainThread(benchmark::State& state) {
    TheWorld();
    Tasks::ManualExecutor pool;
    Tasks::SetDefaultExecutor(&pool);
    auto archive = Archives::GetJsonArchive<Sample>(Name("save", state));
    archive->MemoryValue() = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        archive->MemoryValue()->id++;
        benchmark::DoNotOptimize(archive->Save());
        state.PauseTiming();
        pool.RunAll();  // the write itself, off the clock
        state.ResumeTiming();
    }
    Tasks::SetDefaultExecutor(nullptr);
}

// Save and its whole write pass (backup copy, atomic replace, backup removal), on the clock.
void SaveComplete(benchmark::State& state) {
    TheWorld();
    Tasks::ManualExecutor pool;
    Tasks::SetDefaultExecutor(&pool);
    auto archive = Archives::GetJsonArchive<Sample>(Name("complete", state));
    archive->MemoryValue() = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        archive->MemoryValue()->id++;
        Tasks::Task<bool> saved = archive->Save();
        pool.RunAll();
        if (!saved.Result()) state.SkipWithError("save failed");
    }
    Tasks::SetDefaultExecutor(nullptr);
}

void DecodeOnly(benchmark::State& state) {
    const std::string text =
        Engine::JsonUtility::ToJson(BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Engine::JsonUtility::FromJsonNullable<Sample>(text));
}

void CopyRecord(benchmark::State& state) {
    const Sample sample = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Sample copy = sample;
        benchmark::DoNotOptimize(copy);
    }
}

void BurstSaves(benchmark::State& state) {
    TheWorld();
    Tasks::ThreadPool threads(2);
    Tasks::SetDefaultExecutor(&threads);
    auto archive = Archives::GetJsonArchive<Sample>(Name("burst", state));
    archive->MemoryValue() = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    Tasks::Task<bool> last;
    for (auto _ : state) {
        archive->MemoryValue()->id++;
        last = archive->Save();
    }
    // The last snapshot must be on disk before the clock stops counting it as saved.
    last.Wait();
    state.SetItemsProcessed(state.iterations());
    Tasks::SetDefaultExecutor(nullptr);
}

void LoadFresh(benchmark::State& state) {
    TheWorld();
    Tasks::ManualExecutor pool;
    Tasks::SetDefaultExecutor(&pool);
    const std::string name = Name("load", state);
    {
        auto archive = Archives::GetJsonArchive<Sample>(name);
        archive->MemoryValue() = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
        (void)archive->Save();
        pool.RunAll();
    }
    for (auto _ : state) {
        auto archive = std::make_shared<JsonArchive<Sample>>(name + ".json");
        SyncLoader loader(archive);
        benchmark::DoNotOptimize(archive->MemoryValue());
    }
    Tasks::SetDefaultExecutor(nullptr);
}

std::filesystem::path FloorPath(benchmark::State& state) {
    return std::filesystem::temp_directory_path() / ("sorvex-bench-floor-" + std::to_string(state.range(0)));
}

void FloorWrite(benchmark::State& state) {
    const std::string bytes =
        Engine::JsonUtility::ToJson(BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0))));
    const std::filesystem::path target = FloorPath(state);
    const std::string scratch = target.string() + ".new";
    for (auto _ : state) {
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0) {
            state.SkipWithError("write failed");
        }
        ::close(fd);
        std::rename(scratch.c_str(), target.c_str());
    }
}

void FloorRead(benchmark::State& state) {
    const std::filesystem::path target = FloorPath(state);
    Support::File::WriteAtomic(
        target,
        Engine::JsonUtility::ToJson(BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)))));
    for (auto _ : state) benchmark::DoNotOptimize(Support::File::ReadAll(target));
}

BENCHMARK(SaveMainThread)->Name("Save/main")->Arg(1024)->Arg(100 * 1024);
BENCHMARK(CopyRecord)->Name("Copy/record")->Arg(1024)->Arg(100 * 1024);
BENCHMARK(SaveComplete)->Name("Save/complete")->Arg(1024)->Arg(100 * 1024)->UseRealTime();
BENCHMARK(BurstSaves)->Name("Burst")->Arg(1024)->Arg(100 * 1024)->UseRealTime();
BENCHMARK(LoadFresh)->Name("Load")->Arg(1024)->Arg(100 * 1024);
BENCHMARK(FloorWrite)->Name("Floor/write")->Arg(1024)->Arg(100 * 1024)->UseRealTime();
BENCHMARK(FloorRead)->Name("Floor/read")->Arg(1024)->Arg(100 * 1024);
BENCHMARK(DecodeOnly)->Name("Decode/json")->Arg(1024)->Arg(100 * 1024);

// Keeps each run's time per iteration (ns) for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

void PrintRatio(const RatioReporter& reporter, const char* what, const std::string& mine,
                const std::string& floor) {
    auto a = reporter.times.find(mine);
    auto b = reporter.times.find(floor);
    if (a == reporter.times.end() || b == reporter.times.end() || b->second <= 0) return;
    std::printf("%-50s %10.4g  (%s / %s)\n", what, a->second / b->second, mine.c_str(), floor.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios\n");
    for (const char* size : {"1024", "102400"}) {
        const std::string s = size;
        const std::string floorWrite = "Floor/write/" + s + "/real_time";
        PrintRatio(reporter, ("main-thread Save / durable write, " + s).c_str(), "Save/main/" + s,
                   floorWrite);
        PrintRatio(reporter, ("main-thread Save / copying the record, " + s).c_str(), "Save/main/" + s,
                   "Copy/record/" + s);
        PrintRatio(reporter, ("Save with its write pass / durable write, " + s).c_str(),
                   "Save/complete/" + s + "/real_time", floorWrite);
        PrintRatio(reporter, ("burst: time per Save / durable write, " + s).c_str(),
                   "Burst/" + s + "/real_time", floorWrite);
        PrintRatio(reporter, ("load / reading the bytes, " + s).c_str(), "Load/" + s, "Floor/read/" + s);
        PrintRatio(reporter, ("load / JSON decoding alone, " + s).c_str(), "Load/" + s, "Decode/json/" + s);
    }
    PrintRatio(reporter, "main-thread Save, 100 KB / 1 KB", "Save/main/102400", "Save/main/1024");
    PrintRatio(reporter, "record copy, 100 KB / 1 KB", "Copy/record/102400", "Copy/record/1024");
    TheWorld().engine.reset();
    benchmark::Shutdown();
    return 0;
}
