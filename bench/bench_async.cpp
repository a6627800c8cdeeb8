// Worker-to-main posting, post-to-run latency and one create-complete-resume of a task, beside
// standalone Asio (io_context post/poll; a C++20 coroutine awaiting a channel). Names are
// <case>__<side>; scripts/bench-ratios prints peer time / our time.
#include <benchmark/benchmark.h>

// Asio recognises clang's coroutines only in their pre-standard form; clang 14 has the C++20 ones.
#if defined(__clang__) && defined(__cpp_impl_coroutine) && !defined(ASIO_HAS_CO_AWAIT)
#define ASIO_HAS_CO_AWAIT 1
#endif

#include <asio/co_spawn.hpp>
#include <asio/detached.hpp>
#include <asio/experimental/channel.hpp>
#include <asio/io_context.hpp>
#include <asio/post.hpp>
#include <asio/use_awaitable.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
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

// A worker posts a stream of kBatch actions per round while the main thread drains once per frame
// until all of them ran. The worker lives for the whole run; each round starts when the main thread
// raises the round number.
template <class PostFn, class DrainFn>
void WorkerToMain(benchmark::State& state, PostFn post, DrainFn drain) {
    std::atomic<int> round{0};
    std::atomic<bool> stop{false};
    std::atomic<int> ran{0};
    std::thread worker([&] {
        int done = 0;
        while (!stop.load(std::memory_order_acquire)) {
            if (round.load(std::memory_order_acquire) == done) {
                std::this_thread::yield();
                continue;
            }
            ++done;
            for (int i = 0; i < kBatch; ++i) post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        }
    });
    int target = 0;
    for (auto _ : state) {
        target += kBatch;
        round.fetch_add(1, std::memory_order_release);
        while (ran.load(std::memory_order_relaxed) < target) drain();
    }
    stop.store(true, std::memory_order_release);
    worker.join();
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void WorkerToMainThroughput__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    auto& queue = engine.Queue();
    WorkerToMain(state, [&](Tasks::Action a) { queue.Post(std::move(a)); }, [&] { queue.DrainNow(); });
}
BENCHMARK(WorkerToMainThroughput__Sorvex)->UseRealTime();

void WorkerToMainThroughput__Asio(benchmark::State& state) {
    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    WorkerToMain(state, [&](auto a) { asio::post(io, std::move(a)); }, [&] { io.poll(); });
}
BENCHMARK(WorkerToMainThroughput__Asio)->UseRealTime();

std::int64_t NowNs() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Post-to-run latency of one message at a time: a worker posts the next message once the previous
// one ran; the message carries its posting time and measures its own latency when it runs on the
// main thread. The iteration time is that latency (manual time), so the ratio is the latency ratio.
template <class PostFn, class PollFn>
void PingLatency(benchmark::State& state, PostFn post, PollFn poll) {
    std::atomic<bool> stop{false};
    std::atomic<int> seen{0};
    std::int64_t latencyNs = 0;  // written and read on the main thread only
    std::thread worker([&] {
        int next = 1;
        while (!stop.load(std::memory_order_acquire)) {
            if (seen.load(std::memory_order_acquire) != next - 1) continue;
            post([&seen, &latencyNs, next, postedNs = NowNs()] {
                latencyNs = NowNs() - postedNs;
                seen.store(next, std::memory_order_release);
            });
            ++next;
        }
    });
    int expected = 1;
    for (auto _ : state) {
        while (seen.load(std::memory_order_acquire) < expected) poll();
        state.SetIterationTime(static_cast<double>(latencyNs) * 1e-9);
        ++expected;
    }
    stop.store(true, std::memory_order_release);
    worker.join();
}

void PostToRunLatency__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    auto& queue = engine.Queue();
    PingLatency(state, [&](Tasks::Action a) { queue.Post(std::move(a)); }, [&] { queue.DrainNow(); });
}
BENCHMARK(PostToRunLatency__Sorvex)->UseManualTime();

void PostToRunLatency__Asio(benchmark::State& state) {
    asio::io_context io;
    auto guard = asio::make_work_guard(io);
    PingLatency(state, [&](auto a) { asio::post(io, std::move(a)); }, [&] { io.poll(); });
}
BENCHMARK(PostToRunLatency__Asio)->UseManualTime();

void AllocationsPerOp(benchmark::State& state, long allocations) {
    state.counters["allocs_per_op"] = double(allocations) / double(state.iterations());
}

Tasks::Task<int> AddOne(Tasks::Task<int> source) { co_return co_await source + 1; }

// Create a completion source, await it from a coroutine (which suspends), complete it, resume.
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
    AllocationsPerOp(state, allocations);
}
BENCHMARK(CreateCompleteResume__Sorvex);

using IntChannel = asio::experimental::channel<void(asio::error_code, int)>;

asio::awaitable<void> AddOneFromChannel(IntChannel& channel, int& result) {
    result = co_await channel.async_receive(asio::use_awaitable) + 1;
}

// The same with Asio: a channel as the pending result, a coroutine that suspends on it, a send that
// completes it and the poll that resumes the coroutine.
void CreateCompleteResume__Asio(benchmark::State& state) {
    asio::io_context io;
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        IntChannel channel(io, 1);
        int result = 0;
        asio::co_spawn(io, AddOneFromChannel(channel, result), asio::detached);
        io.poll();  // runs the coroutine up to its suspension on the channel
        channel.try_send(asio::error_code{}, 41);
        io.poll();  // resumes it
        io.restart();
        benchmark::DoNotOptimize(result);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    if (allocations == 0) state.SkipWithError("the coroutine did not run");
    AllocationsPerOp(state, allocations);
}
BENCHMARK(CreateCompleteResume__Asio);

// Counts the allocations of the await itself, inside the coroutine: the frame and the task state
// are allocated before this runs.
Tasks::Task<int> AddOneCounting(Tasks::Task<int> source, long& allocations) {
    const long before = g_allocations.load(std::memory_order_relaxed);
    const int value = co_await source;
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    co_return value + 1;
}

// Awaiting a task that already completed: the awaiter itself must not allocate. A figure of its own.
void AwaitCompletedFastPath__Sorvex(benchmark::State& state) {
    auto done = Tasks::FromResult(1);
    long allocations = 0;
    for (auto _ : state) {
        auto task = AddOneCounting(done, allocations);
        benchmark::DoNotOptimize(task.IsCompleted());
    }
    state.counters["awaiter_allocs"] = double(allocations) / double(state.iterations());
}
BENCHMARK(AwaitCompletedFastPath__Sorvex);

}  // namespace

BENCHMARK_MAIN();
