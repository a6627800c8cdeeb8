// The developer logger beside spdlog (null sinks on both sides): a line its level drops, an emitted
// line through synchronous and asynchronous printers (the caller's cost), and the debug box's log
// cache: capturing 10,000 lines beside the floor of building the same shared entries, and one search
// over 10,000 entries, plain and PCRE2, beside std::regex.
#include <benchmark/benchmark.h>
#include <spdlog/async.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <regex>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Foundation/IO/AsyncDispatcher.h"
#include "Foundation/IO/Log.h"
#include "Foundation/IO/LogBuilder.h"
#include "Foundation/IO/LoggerImpl.h"
#include "Vantor/Box/LogCache.h"

// Counts heap allocations, so the dropped line can show it makes none.
static std::atomic<long long> g_allocations{0};
// Replaces the global allocator for the whole program, so allocations from every thread are
// counted, including those of the logging libraries' workers. The default array form forwards here
// and is counted too. Relaxed ordering is enough because the counter guards no other data.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Has to be replaced together with operator new, since memory from malloc must go back through
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Foundation::IO;
using Vantor::Box::LogCache;
using Vantor::Box::LogEntry;
using Vantor::Box::LogEntryRef;

// The peer's null sink: takes the line and does nothing.
class NullAdapter final : public ILogAdapter {
public:
    // The adapter refuses nothing, so whether a line is dropped is decided by the level given to
    // the logger.
    bool IsLoggable(int, std::string_view) const override { return true; }
    void Log(int, std::string_view, std::string_view message, const std::shared_ptr<const StackTrace>&,
             const ThreadInfo*) override {
        // Marks the text as used, so the work of producing it cannot be optimised away.
        benchmark::DoNotOptimize(message.data());
    }
    bool StacktraceRequired() const override { return false; }
    bool ThreadInfoRequired() const override { return false; }
    std::string FormatTag(std::string_view tag) const override { return std::string(tag); }
};

// Builds a logger with a single NullAdapter, which the builder receives through a factory
// function. Callers pass level 2 when the line should be emitted and 8 when it should be dropped.
std::shared_ptr<ILogger> OurLogger(bool async, int level) {
    return Log::Builder([] { return LogAdapters{std::make_shared<NullAdapter>()}; })
        ->SetAsyncLogMode(async)
        .SetLogPriority(level)
        .BuildLogger();
}

// Constructs the logger directly, without spdlog's registry, so the same name can be used again
// each time a benchmark function runs.
std::shared_ptr<spdlog::logger> PeerLogger(bool async, spdlog::level::level_enum level) {
    auto sink = std::make_shared<spdlog::sinks::null_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;
    if (async) {
        // An async_logger holds its pool only weakly, so something else has to keep the pool
        // alive. The static does that, and it also lets all asynchronous peer loggers share one
        // queue of 8192 entries and one worker thread.
        static std::shared_ptr<spdlog::details::thread_pool> pool =
            std::make_shared<spdlog::details::thread_pool>(8192, 1);
        // With the block policy a full queue makes the caller wait instead of losing lines, and
        // that wait then counts towards the caller's cost.
        logger = std::make_shared<spdlog::async_logger>("peer", sink, pool, spdlog::async_overflow_policy::block);
    } else {
        logger = std::make_shared<spdlog::logger>("peer", sink);
    }
    logger->set_level(level);
    return logger;
}

// Averages the allocations since `before` over the iterations, so it must be called after the
// timed loop. Three stray allocations in 1,000 iterations would show as 0.003.
void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs/line"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

// ---- a line the level drops ----

void DroppedLine__Sorvex(benchmark::State& state) {
    auto logger = OurLogger(false, 8);
    // Read once the logger exists, which keeps the allocations of building it out of the count.
    const long long before = g_allocations.load();
    for (auto _ : state) logger->D("[Shop]", "player {0} bought {1}", 42, "sword");
    ReportAllocations(state, before);
}
BENCHMARK(DroppedLine__Sorvex);

void DroppedLine__Spdlog(benchmark::State& state) {
    auto logger = PeerLogger(false, spdlog::level::off);
    const long long before = g_allocations.load();
    for (auto _ : state) logger->debug("[Shop] player {} bought {}", 42, "sword");
    ReportAllocations(state, before);
}
BENCHMARK(DroppedLine__Spdlog);

// ---- an emitted line, synchronous ----

void SyncLine__Sorvex(benchmark::State& state) {
    auto logger = OurLogger(false, 2);
    for (auto _ : state) logger->I("[Shop]", "player {0} bought {1}", 42, "sword");
}
BENCHMARK(SyncLine__Sorvex);

void SyncLine__Spdlog(benchmark::State& state) {
    auto logger = PeerLogger(false, spdlog::level::trace);
    for (auto _ : state) logger->info("[Shop] player {} bought {}", 42, "sword");
}
BENCHMARK(SyncLine__Spdlog);

// ---- an emitted line, asynchronous (the caller's cost; the queue is drained after the run) ----

void AsyncLine__Sorvex(benchmark::State& state) {
    auto logger = OurLogger(true, 2);
    for (auto _ : state) logger->I("[Shop]", "player {0} bought {1}", 42, "sword");
    // Runs after the timed loop, so emptying the queue is not measured, and waiting lines do not
    // spill over into the next benchmark.
    AsyncDispatcher::Default().Drain();
}
BENCHMARK(AsyncLine__Sorvex);

void AsyncLine__Spdlog(benchmark::State& state) {
    auto logger = PeerLogger(true, spdlog::level::trace);
    for (auto _ : state) logger->info("[Shop] player {} bought {}", 42, "sword");
    // Also outside the timed loop, so only the cost of handing lines over is measured.
    logger->flush();
}
BENCHMARK(AsyncLine__Spdlog);

// ---- the log cache ----

constexpr int kLines = 10'000;

// Built once and shared, so neither capture benchmark pays for creating a stack trace.
std::shared_ptr<const StackTrace> GivenStack() {
    static const auto stack = std::make_shared<const StackTrace>(std::vector<StackFrame>{
        {"Game::Shop", "Buy", {"int", "string"}, "", 0}, {"Game::Ui", "OnClick", {}, "", 0}});
    return stack;
}

// Prepared before timing starts, so formatting these texts is in neither capture figure. Index 100
// gives "player 100 bought item 3".
std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    messages.reserve(kLines);
    for (int i = 0; i < kLines; ++i) messages.push_back("player " + std::to_string(i) + " bought item " + std::to_string(i % 97));
    return messages;
}

// Inside a running engine, whose wall clock the time text reads.
void Capture10k__Sorvex(benchmark::State& state) {
    Engine::GameEngine engine;
    const auto messages = Messages();
    const auto stack = GivenStack();
    LogCache::SetIsEnable(true);
    LogCache::SetMaxCacheSize(0);
    // Taken after the engine, messages and stack are ready, so only the capture loop's allocations
    // are counted.
    const long long before = g_allocations.load();
    for (auto _ : state) {
        for (const auto& message : messages) LogCache::PushLog(4, "EngineLog-[Shop]", message, stack);
        // Clearing is part of the timed pass; the floor discards its entries inside its loop as
        // well.
        LogCache::Clear();
    }
    // One iteration captures kLines lines, hence the second division: 30,000 allocations per
    // iteration would be reported as 3 per line.
    state.counters["allocs/line"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()) / kLines;
    // The switch is static state that outlives this function, so capturing is turned off again for
    // whatever runs next.
    LogCache::SetIsEnable(false);
}
BENCHMARK(Capture10k__Sorvex)->Unit(benchmark::kMicrosecond);

// The floor: the same 10,000 shared entries built from the same texts, with a fixed time text.
void Capture10k__Floor(benchmark::State& state) {
    const auto messages = Messages();
    // The stack is turned into text once, before the loop; each entry then pays only for a copy of
    // it.
    const std::string stackText = GivenStack()->LogText();
    const std::string time = "12:00:00.000";
    std::vector<LogEntryRef> entries;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        entries.reserve(kLines);
        for (const auto& message : messages) {
            // make_shared places the entry and its reference count in one allocation; the strings
            // may add their own.
            auto entry = std::make_shared<LogEntry>();
            entry->level = Vantor::Box::LogLevel::Info;
            entry->tag = "EngineLog-[Shop]";
            entry->datetime = time;
            entry->message = message;
            entry->stacktrace = stackText;
            entries.push_back(std::move(entry));
        }
        benchmark::DoNotOptimize(entries.data());
        entries = {};
    }
    state.counters["allocs/line"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()) / kLines;
}
BENCHMARK(Capture10k__Floor)->Unit(benchmark::kMicrosecond);

// 10,000 entries, one in a hundred holding the searched text.
void FillCache() {
    LogCache::SetIsEnable(true);
    LogCache::SetMaxCacheSize(0);
    // The cache is static and the library may call a benchmark function several times, so without
    // this the entries of earlier runs would be searched too.
    LogCache::Clear();
    const auto stack = GivenStack();
    for (int i = 0; i < kLines; ++i) {
        // Indexes 0, 100, up to 9900 get the failure text, which makes 100 matching entries.
        const std::string message = i % 100 == 0 ? "purchase failed: timeout " + std::to_string(i)
                                                 : "player " + std::to_string(i) + " opened the shop";
        // Levels cycle from 2 to 7: index 5 gets 7 and index 6 starts again at 2. The matching
        // entries therefore do not share one level.
        LogCache::PushLog(2 + i % 6, "EngineLog-[Shop]", message, stack);
    }
}

void SearchPlain10k__Sorvex(benchmark::State& state) {
    FillCache();
    std::vector<LogEntryRef> out;
    for (auto _ : state) {
        LogCache::GetLogEntries(out, Vantor::Box::AllLevels, false, "failed: timeout", true, true);
        benchmark::DoNotOptimize(out.data());
    }
    // The result size of the last search, printed so that the search benchmarks can be checked
    // against each other: they look for the same 100 entries.
    state.counters["hits"] = static_cast<double>(out.size());
}
BENCHMARK(SearchPlain10k__Sorvex)->Unit(benchmark::kMicrosecond);

void SearchRegex10k__Sorvex(benchmark::State& state) {
    FillCache();
    std::vector<LogEntryRef> out;
    for (auto _ : state) {
        // Each planted message ends in "timeout" and a number, so it matches through the "out"
        // branch and the digits. The pattern selects the same entries as the plain search.
        LogCache::GetLogEntries(out, Vantor::Box::AllLevels, true, "failed: time(out|d out) [0-9]+", true, true);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(out.size());
}
BENCHMARK(SearchRegex10k__Sorvex)->Unit(benchmark::kMicrosecond);

// The same query written with std::regex: compile once, then the same walk, tests and substring
// fallback.
void SearchRegex10k__StdRegex(benchmark::State& state) {
    FillCache();
    const std::string search = "failed: time(out|d out) [0-9]+";
    std::vector<LogEntryRef> out;
    for (auto _ : state) {
        out.clear();
        // Compiled inside the timed loop but outside the walk, so each search pays for it once,
        // not once per entry.
        const std::regex pattern(search);
        const auto entries = LogCache::LOGEntries();
        for (const auto& entry : entries) {
            // The tag never matches here, so every entry costs at least two regex searches. An
            // entry without a match runs all four tests, while a planted one stops at the message.
            const bool hit = (!entry->tag.empty() && std::regex_search(entry->tag, pattern)) ||
                             std::regex_search(entry->message, pattern) ||
                             entry->tag.find(search) != std::string::npos ||
                             entry->message.find(search) != std::string::npos;
            if (hit) out.push_back(entry);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["hits"] = static_cast<double>(out.size());
}
BENCHMARK(SearchRegex10k__StdRegex)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
