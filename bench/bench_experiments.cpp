// Grouping one user across 100 local experiments, each kept in its JSON archive in a temporary folder,
// beside floors: the first launch (a draw and an awaited save per experiment) beside 100 atomic writes
// of the same records through Support::File, and a returning user (each record read and found
// unchanged) beside reading those 100 files. One iteration is one round of 100; manual time covers
// only the round. scripts/bench interleaves the repetitions, and scripts/bench-ratios prints the
// median of the per-round ratios (floor time / our time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Engine/TempFolder.h"
#include "Foundation/Archive/Archives.h"
#include "Foundation/Experiment/ExperimentUserHelper.h"
#include "Foundation/Experiment/LocalExperimentHelper.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"
#include "Support/File.h"
#include "Tasks/Executor.h"

namespace BenchExperiments {

using Foundation::Experiment::LocalExpConfig;
using Foundation::Experiment::LocalExperiment;
using Foundation::Experiment::LocalExperimentHelper;
using Clock = std::chrono::steady_clock;

constexpr int kExperiments = 100;

std::vector<LocalExpConfig> Configs() {
    std::vector<LocalExpConfig> configs;
    for (int i = 0; i < kExperiments; ++i)
        configs.emplace_back(i + 1, "bench_exp_" + std::to_string(i), std::vector<std::int32_t>{1, 2, 3});
    return configs;
}

// One engine over a temporary persistent folder; background writes run on a manual executor that the
// round pumps with the frames, as the start-up would see them.
struct Session {
    Engine::TempFolder folder{"bench-experiments"};
    Tasks::ManualExecutor background;
    std::unique_ptr<Engine::GameEngine> engine;
    std::vector<LocalExpConfig> configs = Configs();

    Session() {
        Engine::EngineOptions options;
        options.persistentDataPath = folder.path() / "persistent";
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        engine = std::make_unique<Engine::GameEngine>(options);
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&background);
        Foundation::Experiment::ExperimentUserHelper::SetForTests(true, true);
    }
    ~Session() {
        background.RunAll();
        Tasks::SetDefaultExecutor(nullptr);
        engine.reset();
    }

    std::filesystem::path Objects() const { return folder.path() / "persistent" / "ObjectFiles"; }

    // Forgets every cached archive (a new launch), optionally with the files gone too (a new user).
    void NewLaunch(bool deleteFiles) {
        background.RunAll();
        Foundation::Archive::Archives::ResetForTests();
        if (deleteFiles) std::filesystem::remove_all(Objects());
    }

    // Opens every experiment in turn, each awaited as the start-up awaits it.
    void OpenAll() {
        for (const LocalExpConfig& config : configs) {
            auto task = LocalExperimentHelper::Open(config, nullptr);
            while (!task.IsCompleted()) {
                background.RunAll();
                engine->Step();
            }
            benchmark::DoNotOptimize(task.Result().get());
        }
    }

    // The records the first launch leaves, as JSON text.
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (const LocalExpConfig& config : configs) {
            LocalExperiment experiment(config);
            experiment.group = Foundation::Experiment::ExperimentGroup::B;
            records.push_back(Engine::JsonUtility::ToJson(experiment));
        }
        return records;
    }
};

template <class Work>
void Timed(benchmark::State& state, Work&& work) {
    const auto start = Clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

void FirstLaunch__Sorvex(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        session.NewLaunch(true);
        Timed(state, [&] { session.OpenAll(); });
    }
}

void FirstLaunch__FloorAtomicWrite(benchmark::State& state) {
    Session session;
    const std::vector<std::string> records = session.Records();
    for (auto _ : state) {
        session.NewLaunch(true);
        std::filesystem::create_directories(session.Objects());
        Timed(state, [&] {
            for (int i = 0; i < kExperiments; ++i)
                Support::File::WriteAtomic(session.Objects() / ("pkg_exp_bench_exp_" + std::to_string(i) + ".json"), records[i]);
        });
    }
}

void ReturningUser__Sorvex(benchmark::State& state) {
    Session session;
    session.OpenAll();
    for (auto _ : state) {
        session.NewLaunch(false);
        Timed(state, [&] { session.OpenAll(); });
    }
}

void ReturningUser__FloorRead(benchmark::State& state) {
    Session session;
    session.OpenAll();
    session.NewLaunch(false);
    for (auto _ : state) {
        Timed(state, [&] {
            for (int i = 0; i < kExperiments; ++i) {
                std::string text = Support::File::ReadAll(session.Objects() / ("pkg_exp_bench_exp_" + std::to_string(i) + ".json"));
                benchmark::DoNotOptimize(text.data());
            }
        });
    }
}

BENCHMARK(FirstLaunch__Sorvex)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstLaunch__FloorAtomicWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ReturningUser__Sorvex)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ReturningUser__FloorRead)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace BenchExperiments

BENCHMARK_MAIN();
