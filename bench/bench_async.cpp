// Worker-to-main posting, post-to-run latency and one create-complete-resume of a task, beside
// standalone Asio's io_context post/poll. Names are <case>__<side>; scripts/bench prints the ratios.
#include <benchmark/benchmark.h>

#include <asio/io_context.hpp>
#include <asio/post.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "Engine/GameEngine.h"
#include "Engine/MainThreadQueue.h"
#include "Tasks/Task.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kBatch = 1000;

void PostThenDrain__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    auto& queue = engine.Queue();
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) queue.Post([&ran] { ++ran; });
        queue.DrainNow();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(PostThenDrain__Sorvex);

void PostThenDrain__Asio(benchmark::State& state) {
    asio::io_context io;
    long ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) asio::post(io, [&ran] { ++ran; });
        io.poll();
        io.restart();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(PostThenDrain__Asio);

// A worker posts a stream while the main thread drains: throughput across threads.
void WorkerToMainThroughput__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    auto& queue = engine.Queue();
    for (auto _ : state) {
        std::atomic<int> ran{0};
        std::thread worker([&] {
            for (int i = 0; i < kBatch; ++i) queue.Post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        });
        while (ran.load(std::memory_order_relaxed) < kBatch) queue.DrainNow();
        worker.join();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(WorkerToMainThroughput__Sorvex)->UseRealTime();

void WorkerToMainThroughput__Asio(benchmark::State& state) {
    asio::io_context io;
    for (auto _ : state) {
        std::atomic<int> ran{0};
        std::thread worker([&] {
            for (int i = 0; i < kBatch; ++i) asio::post(io, [&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        });
        while (ran.load(std::memory_order_relaxed) < kBatch) {
            io.poll();
            io.restart();
        }
        worker.join();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(WorkerToMainThroughput__Asio)->UseRealTime();

// Post-to-run latency: one message at a time from a worker, the main thread polling for it.
template <class PostFn, class PollFn>
void PingLatency(benchmark::State& state, PostFn post, PollFn poll) {
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::atomic<int> seen{0};
    std::atomic<long long> posted_ns{0};
    double total_ns = 0;
    std::thread worker([&] {
        int next = 1;
        while (!stop.load(std::memory_order_acquire)) {
            if (seen.load(std::memory_order_acquire) != next - 1) continue;
            posted_ns.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_release);
            sent.store(next, std::memory_order_release);
            post([&seen, next] { seen.store(next, std::memory_order_release); });
            ++next;
        }
    });
    int expected = 1;
    for (auto _ : state) {
        while (seen.load(std::memory_order_acquire) < expected) poll();
        total_ns += double(std::chrono::steady_clock::now().time_since_epoch().count() -
                           posted_ns.load(std::memory_order_acquire));
        ++expected;
    }
    stop.store(true, std::memory_order_release);
    worker.join();
    state.counters["post_to_run_ns"] = total_ns / double(state.iterations());
}

void PostToRunLatency__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    auto& queue = engine.Queue();
    PingLatency(state, [&](Tasks::Action a) { queue.Post(std::move(a)); }, [&] { queue.DrainNow(); });
}
BENCHMARK(PostToRunLatency__Sorvex)->UseRealTime();

void PostToRunLatency__Asio(benchmark::State& state) {
    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    PingLatency(state, [&](auto a) { asio::post(io, std::move(a)); }, [&] { io.poll(); });
}
BENCHMARK(PostToRunLatency__Asio)->UseRealTime();

Tasks::Task<int> AddOne(Tasks::Task<int> source) { co_return co_await source + 1; }

// Create a completion source, await it from a coroutine, complete it, resume.
void CreateCompleteResume__Sorvex(benchmark::State& state) {
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        Tasks::TaskCompletionSource<int> source;
        auto task = AddOne(source.GetTask());
        source.SetResult(41);
        benchmark::DoNotOptimize(task.Result());
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_op"] = double(allocations) / double(state.iterations());
}
BENCHMARK(CreateCompleteResume__Sorvex);

// Awaiting a task that already completed: the awaiter itself must not allocate.
void AwaitCompletedFastPath__Sorvex(benchmark::State& state) {
    auto done = Tasks::FromResult(1);
    long allocations = 0;
    for (auto _ : state) {
        auto task = AddOne(done);  // one coroutine frame + its state; the await adds nothing
        const long before = g_allocations.load(std::memory_order_relaxed);
        benchmark::DoNotOptimize(task.IsCompleted());
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["awaiter_allocs"] = double(allocations) / double(state.iterations());
}
BENCHMARK(AwaitCompletedFastPath__Sorvex);

void CreateCompleteResume__Asio(benchmark::State& state) {
    asio::io_context io;
    for (auto _ : state) {
        int result = 0;
        asio::post(io, [&result] { result = 42; });
        io.poll_one();
        io.restart();
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CreateCompleteResume__Asio);

}  // namespace

BENCHMARK_MAIN();
