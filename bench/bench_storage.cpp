// JsonStorage save (serialise, scratch file, fsync, rename, folder fsync) and load (read, parse) at
// 1 KB, 64 KB and 1 MB, beside floors, not peers: the same bytes written with a plain
// truncate-and-write (no fsync, no rename: not durable), or read back plainly (no parsing). Names are
// <case>__<side>; scripts/bench-ratios prints floor time / our time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "Engine/TempFolder.h"
#include "Sorvex/Core/Model/JsonStorage.h"
#include "Support/File.h"

namespace BenchStorage {

struct Entry {
    int id = 0;
    std::string name;
    double value = 0;
};
SORVEX_SERIALIZABLE(Entry, id, name, value)

struct Document {
    std::vector<Entry> entries;
};
SORVEX_SERIALIZABLE(Document, entries)

// A document of records whose JSON text is about `bytes` long. Sized record by record: serialising
// the growing document each time made building the 1 MB one take seconds per run.
Document DocumentOf(std::size_t bytes) {
    Document document;
    std::size_t size = Engine::JsonUtility::ToJson(document).size();
    for (int id = 0; size < bytes; ++id) {
        Entry entry{id, "record-" + std::to_string(id) + "-用户", id * 0.125};
        size += Engine::JsonUtility::ToJson(entry).size() + 1;  // and its comma
        document.entries.push_back(std::move(entry));
    }
    return document;
}

// One engine (and persistent folder) per benchmark run.
struct Session {
    Engine::TempFolder folder{"bench-storage"};
    Engine::GameEngine engine{Options(folder.path())};

    static Engine::EngineOptions Options(const std::filesystem::path& path) {
        Engine::EngineOptions options;
        options.persistentDataPath = path / "persistent";
        options.isEditor = false;
        return options;
    }
    std::filesystem::path PathOf(const std::string& key) const {
        return engine.Options().persistentDataPath / key;
    }
};

void PlainWrite(const std::filesystem::path& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("open failed");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::string PlainRead(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw std::runtime_error("open failed");
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) throw std::runtime_error("read failed");
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void Save__Sorvex(benchmark::State& state) {
    Session session;
    Sorvex::Core::Model::JsonStorage<Document> storage("document.json");
    storage.Data() = DocumentOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) storage.Save();
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(Engine::JsonUtility::ToJson(storage.Data()).size()));
}

void Save__FloorPlainWrite(benchmark::State& state) {
    Session session;
    const std::string text =
        Engine::JsonUtility::ToJson(DocumentOf(static_cast<std::size_t>(state.range(0))));
    const auto path = session.PathOf("document.json");
    for (auto _ : state) PlainWrite(path, text);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Load__Sorvex(benchmark::State& state) {
    Session session;
    const std::string text =
        Engine::JsonUtility::ToJson(DocumentOf(static_cast<std::size_t>(state.range(0))));
    Support::File::WriteAtomic(session.PathOf("document.json"), text);
    for (auto _ : state) {
        Sorvex::Core::Model::JsonStorage<Document> storage("document.json");
        benchmark::DoNotOptimize(storage.Data().entries.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Load__FloorPlainRead(benchmark::State& state) {
    Session session;
    const std::string text =
        Engine::JsonUtility::ToJson(DocumentOf(static_cast<std::size_t>(state.range(0))));
    const auto path = session.PathOf("document.json");
    PlainWrite(path, text);
    for (auto _ : state) {
        std::string bytes = PlainRead(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Registered per size so that each size is its own case: "Save1KB__Sorvex" pairs with "Save1KB__FloorPlainWrite".
void Register() {
    const struct {
        const char* name;
        std::int64_t bytes;
    } sizes[] = {{"1KB", 1 << 10}, {"64KB", 64 << 10}, {"1MB", 1 << 20}};
    for (const auto& size : sizes) {
        const std::string s = size.name;
        benchmark::RegisterBenchmark(("Save" + s + "__Sorvex").c_str(), Save__Sorvex)
            ->Arg(size.bytes)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Save" + s + "__FloorPlainWrite").c_str(), Save__FloorPlainWrite)
            ->Arg(size.bytes)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Load" + s + "__Sorvex").c_str(), Load__Sorvex)
            ->Arg(size.bytes)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Load" + s + "__FloorPlainRead").c_str(), Load__FloorPlainRead)
            ->Arg(size.bytes)
            ->UseRealTime();
    }
}

}  // namespace BenchStorage

int main(int argc, char** argv) {
    BenchStorage::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
