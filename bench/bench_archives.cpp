// Object archives beside floors: the least the same work can cost. Names are <case>__<side>;
// scripts/bench-ratios prints floor time / our time (1 = as cheap as the floor).
//
//   SaveMain      the main thread's share of Save (snapshot + hand-off), timed by hand; the write
//                 runs on the pool off the clock. Floor: copying the record (the snapshot alone)
//   SaveComplete  Save with its whole write pass (backup copy, atomic replace, backup removal).
//                 Floor: the same bytes written to a scratch file, fsynced and renamed over the target
//   Burst         a burst of saves while the save loop is busy (writes coalesce), up to the moment the
//                 last snapshot is durable. Floor: one durable write of the bytes
//   Load          a fresh instance reading and decoding the file on the calling thread. Floors: reading
//                 the bytes; reading and decoding them with the engine serialiser
//
// Record sizes: about 1 KB and 100 KB of JSON.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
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
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(archive->Save());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        pool.RunAll();  // the write itself, off the clock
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

constexpr int kBurst = 20;

void BurstSaves(benchmark::State& state) {
    TheWorld();
    Tasks::ThreadPool threads(2);
    Tasks::SetDefaultExecutor(&threads);
    auto archive = Archives::GetJsonArchive<Sample>(Name("burst", state));
    archive->MemoryValue() = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Tasks::Task<bool> last;
        for (int i = 0; i < kBurst; ++i) {
            archive->MemoryValue()->id++;
            last = archive->Save();
        }
        // A burst counts as saved once its last snapshot is on disk.
        if (!last.Result()) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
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

void FloorReadDecode(benchmark::State& state) {
    const std::filesystem::path target = FloorPath(state);
    Support::File::WriteAtomic(
        target,
        Engine::JsonUtility::ToJson(BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::JsonUtility::FromJsonNullable<Sample>(Support::File::ReadAll(target)));
    }
}

void FloorCopyRecord(benchmark::State& state) {
    const Sample sample = BenchArchives::MakeSample(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Sample copy = sample;
        benchmark::DoNotOptimize(copy);
    }
}

// One case per size, so "SaveMain1KB__Sorvex" pairs with "SaveMain1KB__FloorCopy".
void Register() {
    const std::pair<const char*, std::int64_t> sizes[] = {{"1KB", 1024}, {"100KB", 100 * 1024}};
    for (const auto& size : sizes) {
        const std::string s = size.first;
        const std::int64_t bytes = size.second;
        auto add = [&](const std::string& name, void (*fn)(benchmark::State&)) {
            return benchmark::RegisterBenchmark(name.c_str(), fn)->Arg(bytes);
        };
        // Each iteration waits for an fsync off the clock: a fixed count keeps the run short.
        add("SaveMain" + s + "__Sorvex", SaveMainThread)->UseManualTime()->Iterations(100);
        add("SaveMain" + s + "__FloorCopy", FloorCopyRecord);
        add("SaveComplete" + s + "__Sorvex", SaveComplete)->UseRealTime();
        add("SaveComplete" + s + "__FloorWrite", FloorWrite)->UseRealTime();
        add("Burst" + s + "__Sorvex", BurstSaves)->UseRealTime();
        add("Burst" + s + "__FloorWrite", FloorWrite)->UseRealTime();
        add("Load" + s + "__Sorvex", LoadFresh);
        add("Load" + s + "__FloorRead", FloorRead);
        add("Load" + s + "__FloorReadDecode", FloorReadDecode);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    TheWorld().engine.reset();
    benchmark::Shutdown();
    return 0;
}
