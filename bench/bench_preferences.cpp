// The preference archive beside the usual ways of keeping small key/value state: SQLite (one
// key-value table in WAL mode, synchronous=NORMAL; autocommit, and also one transaction per burst of
// sets), LevelDB (unsynced puts) and, for loading, LMDB (a memory-mapped store). Names are
// <case>__<side>; scripts/bench-ratios prints peer time / our time.
//
//   Set*            main-thread cost of one set (batches of 1000; per_set is the time of one), with the
//                   frame step that runs the writer's continuations on our clock
//   Burst10k        10,000 sets and the wait until they are durable; bytes_per_set counts what the
//                   process wrote to disk (write(2) bytes from /proc/self/io) per set
//   Load*           opening a store of that size and reading every value (timed by hand: closing the
//                   previous store is off the clock on every side). Ours decodes every record into its
//                   table; the peers only touch each value where it lies (LevelDB uncompressed)
//   Compaction      rewriting a 1 MB store: our total and main-thread time, VACUUM and CompactRange,
//                   each a figure of its own (the work differs too much for a ratio)
#include <benchmark/benchmark.h>
#include <leveldb/db.h>
#include <leveldb/iterator.h>
#include <leveldb/write_batch.h>
#include <lmdb.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>

#include "Engine/EngineOptions.h"
#include "Engine/GameEngine.h"
#include "Engine/TempFolder.h"
#include "Foundation/Archive/PreferenceArchive.h"
#include "Foundation/GameServices/MainThreadSyncContext.h"

namespace {

using Foundation::Archive::PreferenceArchive;

constexpr int kBatch = 1000;

// Bytes this process has handed to write(2) so far.
std::int64_t WrittenBytes() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") return value;
    }
    return 0;
}

void PerSet(benchmark::State& state, std::int64_t setsPerIteration) {
    state.SetItemsProcessed(state.iterations() * setsPerIteration);
    state.counters["per_set"] = benchmark::Counter(static_cast<double>(state.iterations() * setsPerIteration),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Reads every byte of a value the way a caller would use it, so no store can skip the read.
struct Touch {
    std::uint64_t sum = 0;
    std::size_t values = 0;
    void operator()(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
        ++values;
    }
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string Value(std::size_t length, std::int64_t seed) {
    std::string text = std::to_string(seed);
    text.resize(length, static_cast<char>('a' + seed % 26));
    return text;
}

// ---- Sorvex ----

class Sorvex {
public:
    Sorvex() : engine_(Options(folder_)) { Foundation::GameServices::MainThreadSyncContext::Install(); }

    std::shared_ptr<PreferenceArchive> Open(const std::string& name = "bench") {
        auto archive = std::make_shared<PreferenceArchive>(name);
        archive->PostLoading(archive->LoadingOnBackground());
        return archive;
    }

    // Steps frames (the writer's continuations run there) until everything is on disk.
    void Settle(PreferenceArchive& archive) {
        auto done = archive.WaitForCompletion();
        while (!done.IsCompleted()) {
            engine_.Step();
            std::this_thread::yield();
        }
        if (!done.Result()) throw std::runtime_error("preference write failed");
    }

    void Remove(const std::string& name = "bench") {
        std::filesystem::remove(folder_.path() / "Preferences" / (name + ".prefs"));
    }

    Engine::GameEngine& engine() { return engine_; }

private:
    static Engine::EngineOptions Options(const Engine::TempFolder& folder) {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder.path();
        return options;
    }

    Engine::TempFolder folder_{"sorvex-bench"};
    Engine::GameEngine engine_;
};

// ---- SQLite ----

class Sqlite {
public:
    explicit Sqlite(const std::filesystem::path& path) {
        Check(sqlite3_open(path.c_str(), &db_));
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec("CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID");
        Check(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(k, v) VALUES(?, ?)", -1, &put_, nullptr));
    }
    ~Sqlite() {
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }

    void Put(const std::string& key, const void* value, int size) {
        sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_blob(put_, 2, value, size, SQLITE_STATIC);
        if (sqlite3_step(put_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(put_);
    }
    void Put(const std::string& key, std::int32_t value) { Put(key, &value, sizeof value); }
    void Put(const std::string& key, const std::string& value) {
        Put(key, value.data(), static_cast<int>(value.size()));
    }

    // With synchronous=NORMAL a WAL commit is durable once the WAL is synced: a full checkpoint does it.
    void MakeDurable() { Exec("PRAGMA wal_checkpoint(FULL)"); }

    void ReadAll(Touch& touch) {
        sqlite3_stmt* select = nullptr;
        Check(sqlite3_prepare_v2(db_, "SELECT k, v FROM kv", -1, &select, nullptr));
        while (sqlite3_step(select) == SQLITE_ROW) {
            touch(sqlite3_column_blob(select, 1), static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        }
        sqlite3_finalize(select);
    }

    // A burst of sets: one transaction around all of them, or autocommit (one per set).
    template <class F>
    void Burst(bool oneTransaction, F&& sets) {
        if (oneTransaction) Exec("BEGIN");
        sets();
        if (oneTransaction) Exec("COMMIT");
    }

    void Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "sqlite error";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite open failed");
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

// ---- LevelDB ----

std::unique_ptr<leveldb::DB> OpenLevel(const std::filesystem::path& path, bool compress = true) {
    leveldb::Options options;
    options.create_if_missing = true;
    if (!compress) options.compression = leveldb::kNoCompression;
    leveldb::DB* db = nullptr;
    const leveldb::Status status = leveldb::DB::Open(options, path.string(), &db);
    if (!status.ok()) throw std::runtime_error(status.ToString());
    return std::unique_ptr<leveldb::DB>(db);
}

void LevelPut(leveldb::DB& db, const std::string& key, std::string_view value, bool sync = false) {
    leveldb::WriteOptions options;
    options.sync = sync;
    db.Put(options, key, leveldb::Slice(value.data(), value.size()));
}

void LevelReadAll(leveldb::DB& db, Touch& touch) {
    std::unique_ptr<leveldb::Iterator> it(db.NewIterator(leveldb::ReadOptions()));
    for (it->SeekToFirst(); it->Valid(); it->Next()) touch(it->value().data(), it->value().size());
}

// ---- LMDB ----

class Lmdb {
public:
    Lmdb(const std::filesystem::path& folder, bool readOnly) {
        std::filesystem::create_directories(folder);
        Check(mdb_env_create(&env_));
        Check(mdb_env_set_mapsize(env_, std::size_t{64} << 20));
        Check(mdb_env_open(env_, folder.c_str(), readOnly ? MDB_RDONLY : 0, 0644));
        Check(mdb_txn_begin(env_, nullptr, readOnly ? MDB_RDONLY : 0, &txn_));
        Check(mdb_dbi_open(txn_, nullptr, 0, &dbi_));
    }
    ~Lmdb() {
        if (txn_) mdb_txn_abort(txn_);
        mdb_env_close(env_);
    }

    void Put(const std::string& key, const std::string& value) {
        MDB_val k{key.size(), const_cast<char*>(key.data())};
        MDB_val v{value.size(), const_cast<char*>(value.data())};
        Check(mdb_put(txn_, dbi_, &k, &v, 0));
    }
    void Commit() {
        Check(mdb_txn_commit(txn_));
        txn_ = nullptr;
    }

    void ReadAll(Touch& touch) {
        MDB_cursor* cursor = nullptr;
        Check(mdb_cursor_open(txn_, dbi_, &cursor));
        MDB_val k, v;
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            touch(v.mv_data, v.mv_size);
        }
        mdb_cursor_close(cursor);
    }

private:
    static void Check(int rc) {
        if (rc != 0) throw std::runtime_error(mdb_strerror(rc));
    }

    MDB_env* env_ = nullptr;
    MDB_txn* txn_ = nullptr;
    MDB_dbi dbi_ = 0;
};

std::string IntBytes(std::int32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// ---- Set: one key overwritten with an int of the same size ----

void SetInPlaceInt__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    auto prefs = sorvex.Open();
    std::int32_t value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) prefs->SetInt("launch_count", ++value);
        sorvex.engine().Step();  // the frame boundary where the writer's continuations run
    }
    sorvex.Settle(*prefs);  // the timed loop is over
    PerSet(state, kBatch);
}
BENCHMARK(SetInPlaceInt__Sorvex);

template <bool OneTransaction>
void SetInPlaceInt__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    Sqlite db(folder.path() / "kv.db");
    std::int32_t value = 0;
    for (auto _ : state) {
        db.Burst(OneTransaction, [&] {
            for (int i = 0; i < kBatch; ++i) db.Put("launch_count", ++value);
        });
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetInPlaceInt__SQLite<false>)->Name("SetInPlaceInt__SQLite");
BENCHMARK(SetInPlaceInt__SQLite<true>)->Name("SetInPlaceInt__SQLiteOneTransaction");

void SetInPlaceInt__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    auto db = OpenLevel(folder.path() / "kv");
    std::int32_t value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) LevelPut(*db, "launch_count", IntBytes(++value));
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetInPlaceInt__LevelDB);

// ---- Set: a text that grows, so its record moves to the end each time ----

void SetGrowingText__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    auto prefs = sorvex.Open();
    std::int64_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i, ++n)
            prefs->SetText("campaign", Value(static_cast<std::size_t>(8 + n % 120), n));
        sorvex.engine().Step();
    }
    sorvex.Settle(*prefs);  // the timed loop is over
    PerSet(state, kBatch);
}
BENCHMARK(SetGrowingText__Sorvex);

template <bool OneTransaction>
void SetGrowingText__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    Sqlite db(folder.path() / "kv.db");
    std::int64_t n = 0;
    for (auto _ : state) {
        db.Burst(OneTransaction, [&] {
            for (int i = 0; i < kBatch; ++i, ++n)
                db.Put("campaign", Value(static_cast<std::size_t>(8 + n % 120), n));
        });
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetGrowingText__SQLite<false>)->Name("SetGrowingText__SQLite");
BENCHMARK(SetGrowingText__SQLite<true>)->Name("SetGrowingText__SQLiteOneTransaction");

void SetGrowingText__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    auto db = OpenLevel(folder.path() / "kv");
    std::int64_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i, ++n)
            LevelPut(*db, "campaign", Value(static_cast<std::size_t>(8 + n % 120), n));
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetGrowingText__LevelDB);

// ---- Set: a key never seen before (a fresh store per batch) ----

void SetNewKey__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sorvex.Remove();
        auto prefs = sorvex.Open();
        state.ResumeTiming();
        for (int i = 0; i < kBatch; ++i, ++n)
            prefs->SetInt("key" + std::to_string(n), static_cast<std::int32_t>(n));
        sorvex.engine().Step();
        state.PauseTiming();
        sorvex.Settle(*prefs);  // the wait for the disk, like the peers' close below
        state.ResumeTiming();
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetNewKey__Sorvex);

template <bool OneTransaction>
void SetNewKey__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    std::int64_t n = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Sqlite>(folder.path() / ("kv" + std::to_string(round++) + ".db"));
        state.ResumeTiming();
        db->Burst(OneTransaction, [&] {
            for (int i = 0; i < kBatch; ++i, ++n)
                db->Put("key" + std::to_string(n), static_cast<std::int32_t>(n));
        });
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetNewKey__SQLite<false>)->Name("SetNewKey__SQLite");
BENCHMARK(SetNewKey__SQLite<true>)->Name("SetNewKey__SQLiteOneTransaction");

void SetNewKey__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    std::int64_t n = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = OpenLevel(folder.path() / ("kv" + std::to_string(round++)));
        state.ResumeTiming();
        for (int i = 0; i < kBatch; ++i, ++n)
            LevelPut(*db, "key" + std::to_string(n), IntBytes(static_cast<std::int32_t>(n)));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    PerSet(state, kBatch);
}
BENCHMARK(SetNewKey__LevelDB);

// ---- Burst: 10,000 sets over 1,000 keys (ints in place, texts that move), then durable ----

constexpr int kBurst = 10000;
constexpr int kBurstKeys = 1000;

std::string BurstKey(int i) {
    return "key" + std::to_string(i % kBurstKeys);
}
std::string BurstText(std::int64_t n) {
    return "v" + std::to_string(n);
}

void Burst10kDurable__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    auto prefs = sorvex.Open();
    std::int64_t n = 0;
    std::int64_t written = 0;
    for (auto _ : state) {
        const std::int64_t before = WrittenBytes();
        for (int i = 0; i < kBurst; ++i, ++n) {
            if (i % 2 == 0) {
                prefs->SetInt(BurstKey(i), static_cast<std::int32_t>(n));
            } else {
                prefs->SetText(BurstKey(i), BurstText(n));
            }
        }
        sorvex.Settle(*prefs);
        written += WrittenBytes() - before;
    }
    state.counters["bytes_per_set"] =
        static_cast<double>(written) / static_cast<double>(state.iterations() * kBurst);
    PerSet(state, kBurst);
}
BENCHMARK(Burst10kDurable__Sorvex)->UseRealTime();

template <bool OneTransaction>
void Burst10kDurable__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    Sqlite db(folder.path() / "kv.db");
    std::int64_t n = 0;
    std::int64_t written = 0;
    for (auto _ : state) {
        const std::int64_t before = WrittenBytes();
        db.Burst(OneTransaction, [&] {
            for (int i = 0; i < kBurst; ++i, ++n) {
                if (i % 2 == 0) {
                    db.Put(BurstKey(i), static_cast<std::int32_t>(n));
                } else {
                    db.Put(BurstKey(i), BurstText(n));
                }
            }
        });
        db.MakeDurable();
        written += WrittenBytes() - before;
    }
    state.counters["bytes_per_set"] =
        static_cast<double>(written) / static_cast<double>(state.iterations() * kBurst);
    PerSet(state, kBurst);
}
BENCHMARK(Burst10kDurable__SQLite<false>)->Name("Burst10kDurable__SQLite")->UseRealTime();
BENCHMARK(Burst10kDurable__SQLite<true>)->Name("Burst10kDurable__SQLiteOneTransaction")->UseRealTime();

void Burst10kDurable__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    auto db = OpenLevel(folder.path() / "kv");
    std::int64_t n = 0;
    std::int64_t written = 0;
    for (auto _ : state) {
        const std::int64_t before = WrittenBytes();
        for (int i = 0; i < kBurst; ++i, ++n) {
            if (i % 2 == 0) {
                LevelPut(*db, BurstKey(i), IntBytes(static_cast<std::int32_t>(n)));
            } else {
                LevelPut(*db, BurstKey(i), BurstText(n),
                         i == kBurst - 1);  // a synced write syncs the log so far
            }
        }
        written += WrittenBytes() - before;
    }
    state.counters["bytes_per_set"] =
        static_cast<double>(written) / static_cast<double>(state.iterations() * kBurst);
    PerSet(state, kBurst);
}
BENCHMARK(Burst10kDurable__LevelDB)->UseRealTime();

// ---- Load: open a store of about 1 KB, 64 KB or 1 MB and read all of it ----

constexpr int kValueSize = 100;

int KeysFor(std::int64_t bytes) {
    return static_cast<int>(std::max<std::int64_t>(1, bytes / (kValueSize + 20)));
}

// Times opening a peer store and reading every value; the store is closed after the clock stopped.
template <class OpenAndRead>
void ReadEveryValue(benchmark::State& state, OpenAndRead openAndRead) {
    Touch touch;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto store = openAndRead(touch);
        state.SetIterationTime(Seconds(start));
    }
    benchmark::DoNotOptimize(touch.sum);
    state.counters["keys"] = static_cast<double>(touch.values) / static_cast<double>(state.iterations());
}

void Load__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    {
        auto prefs = sorvex.Open();
        for (int i = 0; i < KeysFor(state.range(0)); ++i)
            prefs->SetText("key" + std::to_string(i), Value(kValueSize, i));
        sorvex.Settle(*prefs);
    }
    std::shared_ptr<PreferenceArchive> prefs;
    for (auto _ : state) {
        prefs.reset();
        const auto start = std::chrono::steady_clock::now();
        prefs = std::make_shared<PreferenceArchive>("bench");
        prefs->PostLoading(prefs->LoadingOnBackground());
        benchmark::DoNotOptimize(prefs->GetText("key0", std::nullopt));
        state.SetIterationTime(Seconds(start));
    }
    state.counters["keys"] = static_cast<double>(prefs->Entries().size());
}

void Load__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    const auto path = folder.path() / "kv.db";
    {
        Sqlite db(path);
        db.Burst(true, [&] {
            for (int i = 0; i < KeysFor(state.range(0)); ++i)
                db.Put("key" + std::to_string(i), Value(kValueSize, i));
        });
        db.MakeDurable();
    }
    ReadEveryValue(state, [&](Touch& touch) {
        auto db = std::make_unique<Sqlite>(path);
        db->ReadAll(touch);
        return db;
    });
}

void Load__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    const auto path = folder.path() / "kv";
    {
        auto db = OpenLevel(path, false);
        for (int i = 0; i < KeysFor(state.range(0)); ++i)
            LevelPut(*db, "key" + std::to_string(i), Value(kValueSize, i));
        db->CompactRange(nullptr, nullptr);
    }
    ReadEveryValue(state, [&](Touch& touch) {
        auto db = OpenLevel(path, false);
        LevelReadAll(*db, touch);
        return db;
    });
}

void Load__LMDB(benchmark::State& state) {
    Engine::TempFolder folder("lmdb-bench");
    const auto path = folder.path() / "kv";
    {
        Lmdb db(path, false);
        for (int i = 0; i < KeysFor(state.range(0)); ++i) db.Put("key" + std::to_string(i), Value(kValueSize, i));
        db.Commit();
    }
    ReadEveryValue(state, [&](Touch& touch) {
        auto db = std::make_unique<Lmdb>(path, true);
        db->ReadAll(touch);
        return db;
    });
}

// One name per size: scripts/bench pairs the sides by the part of the name before "__".
const bool kLoadsRegistered = [] {
    const std::pair<const char*, std::int64_t> sizes[] = {
        {"1KB", 1 << 10}, {"64KB", 64 << 10}, {"1MB", 1000000}};
    for (const auto& [label, bytes] : sizes) {
        const std::string name = std::string("Load") + label + "__";
        benchmark::RegisterBenchmark((name + "Sorvex").c_str(), Load__Sorvex)->Arg(bytes)->UseManualTime();
        benchmark::RegisterBenchmark((name + "SQLite").c_str(), Load__SQLite)->Arg(bytes)->UseManualTime();
        benchmark::RegisterBenchmark((name + "LevelDB").c_str(), Load__LevelDB)->Arg(bytes)->UseManualTime();
        benchmark::RegisterBenchmark((name + "LMDB").c_str(), Load__LMDB)->Arg(bytes)->UseManualTime();
    }
    return true;
}();

// ---- Compaction of a 1 MB store ----

constexpr std::int64_t kCompactBytes = 1000000;

// Total: GC and the pass on the pool until the new file is durable. Main thread: the GC call alone
// (the snapshot is taken there), timed by hand.
template <bool MainThreadOnly>
void Compaction__Sorvex(benchmark::State& state) {
    Sorvex sorvex;
    auto prefs = sorvex.Open();
    for (int i = 0; i < KeysFor(kCompactBytes); ++i)
        prefs->SetText("key" + std::to_string(i), Value(kValueSize, i));
    sorvex.Settle(*prefs);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        prefs->GC();
        if (MainThreadOnly) state.SetIterationTime(Seconds(start));
        sorvex.Settle(*prefs);
        if (!MainThreadOnly) state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(Compaction__Sorvex<false>)->Name("CompactionTotal__Sorvex")->UseManualTime();
BENCHMARK(Compaction__Sorvex<true>)->Name("CompactionMainThread__Sorvex")->UseManualTime();

void Compaction__SQLite(benchmark::State& state) {
    Engine::TempFolder folder("sqlite-bench");
    Sqlite db(folder.path() / "kv.db");
    db.Exec("BEGIN");
    for (int i = 0; i < KeysFor(kCompactBytes); ++i) db.Put("key" + std::to_string(i), Value(kValueSize, i));
    db.Exec("COMMIT");
    for (auto _ : state) db.Exec("VACUUM");
}
BENCHMARK(Compaction__SQLite)->UseRealTime();

void Compaction__LevelDB(benchmark::State& state) {
    Engine::TempFolder folder("leveldb-bench");
    auto db = OpenLevel(folder.path() / "kv");
    const int keys = KeysFor(kCompactBytes);
    for (int i = 0; i < keys; ++i) LevelPut(*db, "key" + std::to_string(i), Value(kValueSize, i));
    std::int64_t n = 0;
    for (auto _ : state) {
        // Something to merge each time: a tenth of the keys rewritten.
        state.PauseTiming();
        for (int i = 0; i < keys / 10; ++i, ++n)
            LevelPut(*db, "key" + std::to_string(n % keys), Value(kValueSize, n));
        state.ResumeTiming();
        db->CompactRange(nullptr, nullptr);
    }
}
BENCHMARK(Compaction__LevelDB)->UseRealTime();

}  // namespace

// ==== Main-thread cost of Dispose and of a compaction (file work runs in the pool) ====
//
//   MainThreadDispose<size>__Sorvex     Dispose of an archive with one change pending: the time the main
//                                       thread spends in Dispose (the final write runs in the pool)
//   MainThreadCompaction<size>__Sorvex  the Set that starts a compaction plus every frame (Step) until it
//                                       has ended, with one text changing length before each frame
//   Floor/SharedSnapshot<size>          the floor: copying the table's keys and references to its values
//                                       (shared pointers), from warm caches
//   Floor/SharedSnapshotCold<size>      the same after the cache eviction the two cases above start from
//
// The pool is a manual executor run between the timed parts, so only main-thread time is counted. The
// file work between iterations pushes the table out of the caches anyway; an explicit eviction before
// each timed part makes that the same every time.
#include <vector>

#include "Tasks/Executor.h"

namespace main_thread_cost {

using Foundation::Archive::PreferenceArchive;

constexpr std::size_t kText = 110;  // records of about 126 bytes

struct Size {
    const char* label;
    std::int64_t bytes;
};
constexpr Size kSizes[] = {{"1KB", 1 << 10}, {"64KB", 64 << 10}, {"1MiB", 1 << 20}};

int EntriesFor(std::int64_t bytes) {
    return static_cast<int>(bytes / 126);
}

std::string Text(int i, std::size_t extra = 0) {
    return std::string(kText + extra, static_cast<char>('a' + i % 26));
}

class Fixture {
public:
    Fixture() : engine_(Options(folder_)) {
        Foundation::GameServices::MainThreadSyncContext::Install();
        Tasks::SetDefaultExecutor(&pool_);
    }
    ~Fixture() {
        Drain();
        Tasks::SetDefaultExecutor(nullptr);
    }

    std::shared_ptr<PreferenceArchive> Open() {
        auto archive = std::make_shared<PreferenceArchive>("cost");
        archive->PostLoading(archive->LoadingOnBackground());
        return archive;
    }

    std::shared_ptr<PreferenceArchive> Filled(std::int64_t bytes) {
        auto archive = Open();
        for (int i = 0; i < EntriesFor(bytes); ++i) archive->SetText("key" + std::to_string(i), Text(i));
        Drain();
        return archive;
    }

    void Drain() {
        while (pool_.RunAll() > 0 || engine_.Queue().Pending() > 0) engine_.Step();
    }
    void RunPool() { pool_.RunAll(); }
    Engine::GameEngine& engine() { return engine_; }

private:
    static Engine::EngineOptions Options(const Engine::TempFolder& folder) {
        Engine::EngineOptions options;
        options.platform = Engine::RuntimePlatform::Android;
        options.isEditor = false;
        options.persistentDataPath = folder.path();
        return options;
    }

    Engine::TempFolder folder_{"sorvex-bench-cost"};
    Engine::GameEngine engine_;
    Tasks::ManualExecutor pool_;
};

// Work between frames pushes the table out of the caches; the timed parts start from that state.
void EvictCaches() {
    static std::vector<std::uint64_t> junk(4 << 20);  // 32 MiB
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < junk.size(); i += 8) sum += ++junk[i];
    benchmark::DoNotOptimize(sum);
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Dispose(benchmark::State& state) {
    Fixture fixture;
    (void)fixture.Filled(state.range(0));
    std::size_t flip = 0;
    for (auto _ : state) {
        auto archive = fixture.Open();
        flip ^= 1;
        archive->SetText("key1", Text(1, flip));
        EvictCaches();
        const auto start = std::chrono::steady_clock::now();
        archive->Dispose();
        state.SetIterationTime(Since(start));
        fixture.Drain();
    }
    state.counters["entries"] = EntriesFor(state.range(0));
}

void Compaction(benchmark::State& state) {
    Fixture fixture;
    (void)fixture.Filled(state.range(0));
    auto archive = fixture.Open();  // as a game finds it: loaded from the file
    int n = 0;
    std::size_t flip = 0;
    double setTime = 0;
    for (auto _ : state) {
        // 20 appends; the next one starts a compaction.
        while (archive->GarbageCounter() < PreferenceArchive::GarbageLimit) {
            archive->SetText("churn", Text(0, static_cast<std::size_t>(++n % 7)));
            fixture.Drain();
        }
        flip ^= 1;
        EvictCaches();
        auto start = std::chrono::steady_clock::now();
        archive->SetText("key1", Text(1, flip));
        double spent = Since(start);
        setTime += spent;
        if (!archive->IsCompacting()) state.SkipWithError("the set did not start a compaction");
        int frames = 0;
        while (archive->IsCompacting() || archive->IsSyncing()) {
            archive->SetText("key2", Text(2, static_cast<std::size_t>(++n % 3)));
            fixture.RunPool();
            start = std::chrono::steady_clock::now();
            fixture.engine().Step();
            spent += Since(start);
            ++frames;
        }
        state.SetIterationTime(spent);
        state.counters["frames"] = frames;
    }
    state.counters["set_us"] = setTime * 1e6 / static_cast<double>(state.iterations());
    state.counters["entries"] = EntriesFor(state.range(0));
}

// The floor: the table's keys and references to its values copied into a vector, from warm caches
// (`cold` 0) or after the same eviction as the cases above (`cold` 1).
void SharedSnapshot(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<const std::string>> table;
    for (int i = 0; i < EntriesFor(state.range(0)); ++i)
        table.emplace("key" + std::to_string(i), std::make_shared<const std::string>(Text(i)));
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold) EvictCaches();
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::pair<std::string, std::shared_ptr<const std::string>>> snapshot;
        snapshot.reserve(table.size());
        for (const auto& [key, value] : table) snapshot.emplace_back(key, value);
        benchmark::DoNotOptimize(snapshot.data());
        state.SetIterationTime(Since(start));
    }
    state.counters["entries"] = static_cast<double>(table.size());
}

const bool kRegistered = [] {
    for (const Size& size : kSizes) {
        const std::string label = size.label;
        // A fixed count: each iteration also loads and syncs the file outside the timed part.
        benchmark::RegisterBenchmark(("MainThreadDispose" + label + "__Sorvex").c_str(), Dispose)
            ->Arg(size.bytes)
            ->Iterations(200)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("MainThreadCompaction" + label + "__Sorvex").c_str(), Compaction)
            ->Arg(size.bytes)
            ->Iterations(100)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Floor/SharedSnapshot" + label).c_str(), SharedSnapshot)
            ->Args({size.bytes, 0})
            ->UseManualTime();
        benchmark::RegisterBenchmark(("Floor/SharedSnapshotCold" + label).c_str(), SharedSnapshot)
            ->Args({size.bytes, 1})
            ->Iterations(200)
            ->UseManualTime();
    }
    return true;
}();

}  // namespace main_thread_cost

BENCHMARK_MAIN();
