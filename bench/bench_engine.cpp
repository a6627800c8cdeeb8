// The engine's teardown and frame costs, against the floor of the same work without routines:
//   EngineEndWithRoutines__Sorvex/N   the engine ends with N objects, each running a routine
//   Floor/EngineEndWithoutRoutines/N  the same N objects without routines
//   SceneLoadWithRoutines__Sorvex/N   a scene load destroys N such objects (the engine goes on)
//   Floor/SceneLoadWithoutRoutines/N  the same without routines
//   StepWithTimedWaits__Sorvex/N      one frame while N routines wait on a long game-time delay
// Teardown is linear when per_object stays flat as the count grows. It steps up once the objects no
// longer fit in the caches (between 10,000 and 20,000 here), then stays flat: 80,000 shows the plateau.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Routine.h"

namespace {

class Idler final : public Engine::MonoBehaviour {};

Engine::Routine Idle() {
    for (;;) co_yield nullptr;
}

Engine::Routine WaitLong() {
    for (;;) co_yield Engine::WaitForSeconds(1e9);
}

void Populate(int count, bool withRoutines) {
    for (int i = 0; i < count; ++i) {
        auto* idler = Engine::GameObject::Create("object")->AddComponent<Idler>();
        if (withRoutines) idler->StartCoroutine(Idle());
    }
}

void PerObject(benchmark::State& state) {
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}

template <bool WithRoutines>
void EngineEnd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto engine = std::make_unique<Engine::GameEngine>();
        Populate(count, WithRoutines);
        engine->Step();
        const auto start = std::chrono::steady_clock::now();
        engine.reset();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    PerObject(state);
}

template <bool WithRoutines>
void SceneLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::GameEngine engine;
    for (auto _ : state) {
        Populate(count, WithRoutines);
        engine.Step();
        const auto start = std::chrono::steady_clock::now();
        engine.LoadScene();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        engine.Step();  // frees what the load destroyed, outside the timing
    }
    PerObject(state);
}

void StepWithTimedWaits(benchmark::State& state) {
    Engine::GameEngine engine;
    auto* idler = Engine::GameObject::Create("waiter")->AddComponent<Idler>();
    for (int i = 0; i < state.range(0); ++i) idler->StartCoroutine(WaitLong());
    engine.Step();
    for (auto _ : state) engine.Step();
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(10000)->Arg(20000)->Arg(80000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
}

}  // namespace

BENCHMARK(EngineEnd<true>)->Name("EngineEndWithRoutines__Sorvex")->Apply(Sizes);
BENCHMARK(EngineEnd<false>)->Name("Floor/EngineEndWithoutRoutines")->Apply(Sizes);
BENCHMARK(SceneLoad<true>)->Name("SceneLoadWithRoutines__Sorvex")->Apply(Sizes);
BENCHMARK(SceneLoad<false>)->Name("Floor/SceneLoadWithoutRoutines")->Apply(Sizes);
BENCHMARK(StepWithTimedWaits)->Name("StepWithTimedWaits__Sorvex")->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
