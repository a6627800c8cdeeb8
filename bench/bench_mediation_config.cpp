// The mediation engine's fill-record store and configuration document. Fill inserts and the floor
// query through the archive's SQLite connection at 10^3 and 10^5 rows, beside raw sqlite3 running the
// same statements on the same schema and journal mode; the configuration document (200 groups x 20
// units) read into ConfigResponse, beside nlohmann::json::parse of the text alone. Names are
// <case>__<side>; scripts/bench prints the ratios.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/JsonUtility.h"
#include "Engine/TempFolder.h"
#include "Foundation/Archive/AsyncDBConnectionImpl.h"
#include "MorrowMediation/Config/AdFillRecord.h"
#include "MorrowMediation/Config/ConfigResponse.h"

namespace BenchMediationConfig {

using MorrowMediation::Config::AdFillRecord;

// Query reads a `SELECT *` by position, so the column order here must stay in step with its
// indexes 0 to 7.
constexpr const char* CreateSql =
    "create table if not exists \"AdFillRecord\"(\n\"id\" integer primary key autoincrement not null ,\n"
    "\"key\" varchar ,\n\"style\" integer ,\n\"placement_id\" varchar ,\n\"platform\" integer ,\n"
    "\"unit_id\" varchar ,\n\"value\" float ,\n\"timestamp\" bigint )";
// The id is left out so that SQLite assigns it. The seven placeholders follow the order in which
// RawDb::Insert binds its values.
constexpr const char* InsertSql =
    "insert into \"AdFillRecord\"(\"key\",\"style\",\"placement_id\",\"platform\",\"unit_id\",\"value\","
    "\"timestamp\") values (?,?,?,?,?,?,?)";
// The inner query takes the newest 20 rows of style 1 and the outer one puts the highest value
// first. Ids are the table's own key and every third row has style 1, so walking back from the
// newest row finds 20 matches within about 60 rows, whatever the table size.
constexpr const char* FloorSql =
    "SELECT * FROM (SELECT * FROM AdFillRecord WHERE style = 1 ORDER BY Id DESC LIMIT 20) ORDER BY value DESC";

// A pure function of n, so both databases receive identical rows. For n = 100 the style is 1, the
// unit is "max-unit-2" and the value is 0.5 + 3 / 10 = 0.8.
AdFillRecord Fill(std::int64_t n) {
    AdFillRecord record;
    record.key = "3F2A9C0E5B7D41A6" + std::to_string(n);
    record.style = static_cast<std::int32_t>(n % 3);
    record.placement_id = "reward_main";
    record.platform = 50027;
    record.unit_id = "max-unit-" + std::to_string(n % 7);
    record.value = 0.5 + static_cast<double>(n % 97) / 10.0;
    record.timestamp = 1700000000000 + n;
    return record;
}

std::vector<AdFillRecord> Fills(std::int64_t count) {
    std::vector<AdFillRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (std::int64_t n = 0; n < count; ++n) records.push_back(Fill(n));
    return records;
}

// ---- ours: the archive's connection, as the fill-record store uses it ----

struct OursDb {
    // Declared before the connection because the database path comes from it. Members are
    // destroyed in reverse order, so the connection also goes before its folder.
    Engine::TempFolder folder{"bench-fills"};
    Foundation::Archive::AsyncDBConnectionImpl connection{(folder.path() / "lib_ad_mediation_v2.db").string()};

    explicit OursDb(std::int64_t rows) {
        // Result blocks until the table exists, so the bulk insert below cannot run ahead of it.
        connection.CreateTableAsync<AdFillRecord>().Result();
        if (rows > 0) connection.InsertAllAsync(Fills(rows)).Result();
    }
};

// ---- peer: raw sqlite3 ----

struct RawDb {
    Engine::TempFolder folder{"bench-fills-raw"};
    sqlite3* db = nullptr;

    explicit RawDb(std::int64_t rows) {
        if (sqlite3_open_v2((folder.path() / "raw.db").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            throw std::runtime_error("open");
        }
        Exec(CreateSql);
        // One transaction around the initial fill avoids a commit per row, which would make
        // preparing 100,000 rows very slow. The timed inserts run outside it, so each of those
        // commits on its own.
        Exec("begin");
        for (std::int64_t n = 0; n < rows; ++n) Insert(Fill(n));
        Exec("commit");
    }
    // The destructor body runs before members are destroyed, so the database is closed while its
    // folder still exists.
    ~RawDb() { sqlite3_close(db); }

    void Exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }

    // The statement is prepared per call, as the connection does.
    int Insert(const AdFillRecord& record) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, InsertSql, -1, &statement, nullptr);
        // Parameters are numbered from 1, unlike result columns, which start at 0.
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(statement, 1, record.key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 2, record.style);
        sqlite3_bind_text(statement, 3, record.placement_id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(statement, 4, record.platform);
        sqlite3_bind_text(statement, 5, record.unit_id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(statement, 6, record.value);
        sqlite3_bind_int64(statement, 7, record.timestamp);
        // The result is kept so that the statement can be finalized before the check; it is then
        // released on the throwing path as well.
        const int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
        // Gives 1 after a successful insert.
        return sqlite3_changes(db);
    }

    // Expects a statement that yields all eight columns in table order, as `SELECT *` does.
    std::vector<AdFillRecord> Query(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        std::vector<AdFillRecord> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            AdFillRecord record;
            record.id = sqlite3_column_int64(statement, 0);
            // sqlite3_column_text returns null for an SQL NULL, which a string cannot be assigned
            // from. The text columns must therefore be filled, and Insert binds a text to each of
            // them.
            record.key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            record.style = sqlite3_column_int(statement, 2);
            record.placement_id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
            record.platform = sqlite3_column_int(statement, 4);
            record.unit_id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 5));
            record.value = sqlite3_column_double(statement, 6);
            record.timestamp = sqlite3_column_int64(statement, 7);
            rows.push_back(std::move(record));
        }
        sqlite3_finalize(statement);
        return rows;
    }
};

// One fill inserted into a table of `rows` rows (the table grows by one per iteration).
void Insert(benchmark::State& state, bool ours, std::int64_t rows) {
    // The database is opened and filled before the loop, so that work is not timed. Numbering
    // continues at `rows`, so new fills follow on from the stored ones. Creating each record is
    // timed on both sides alike.
    if (ours) {
        OursDb db(rows);
        std::int64_t n = rows;
        for (auto _ : state) benchmark::DoNotOptimize(db.connection.InsertAsync(Fill(n++)).Result());
    } else {
        RawDb db(rows);
        std::int64_t n = rows;
        for (auto _ : state) benchmark::DoNotOptimize(db.Insert(Fill(n++)));
    }
}

// The floor query: the highest of the last 20 fills of a format.
void Floor(benchmark::State& state, bool ours, std::int64_t rows) {
    // The loop only reads, so the table keeps its size and every iteration answers the same query
    // over the same rows.
    if (ours) {
        OursDb db(rows);
        for (auto _ : state) benchmark::DoNotOptimize(db.connection.QueryAsync<AdFillRecord>(FloorSql).Result());
    } else {
        RawDb db(rows);
        for (auto _ : state) benchmark::DoNotOptimize(db.Query(FloorSql));
    }
}

// These wrappers fix the side and the row count. Each call builds a new database, so rows added by
// an insert run do not carry over into another benchmark.
void FillInsert_1k__Sorvex(benchmark::State& state) { Insert(state, true, 1000); }
void FillInsert_1k__SQLite(benchmark::State& state) { Insert(state, false, 1000); }
void FillInsert_100k__Sorvex(benchmark::State& state) { Insert(state, true, 100000); }
void FillInsert_100k__SQLite(benchmark::State& state) { Insert(state, false, 100000); }
void FloorQuery_1k__Sorvex(benchmark::State& state) { Floor(state, true, 1000); }
void FloorQuery_1k__SQLite(benchmark::State& state) { Floor(state, false, 1000); }
void FloorQuery_100k__Sorvex(benchmark::State& state) { Floor(state, true, 100000); }
void FloorQuery_100k__SQLite(benchmark::State& state) { Floor(state, false, 100000); }

// The floor under every connection call: one hop to the default executor and back to a blocked caller.
void PoolRoundTrip__Floor(benchmark::State& state) {
    // The task does almost nothing, so the figure is nearly all scheduling and waking. It helps to
    // tell how much of a connection call is spent in SQLite and how much in the hop.
    for (auto _ : state) benchmark::DoNotOptimize(Tasks::Run([] { return 1; }).Result());
}

BENCHMARK(PoolRoundTrip__Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillInsert_1k__Sorvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillInsert_1k__SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillInsert_100k__Sorvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(FillInsert_100k__SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorQuery_1k__Sorvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorQuery_1k__SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorQuery_100k__Sorvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(FloorQuery_100k__SQLite)->Unit(benchmark::kMicrosecond);

// ---- the configuration document ----

std::string Document() {
    // Builds the document from the same types that Parse produces and serialises them, so the text
    // follows their field names. 200 groups of 20 make 4,000 units.
    MorrowMediation::Config::ConfigResponse response;
    response.status = "ok";
    MorrowMediation::Config::ConfigData data;
    data.app_id = "1001";
    data.ip_country = "SG";
    for (int g = 0; g < 200; ++g) {
        MorrowMediation::Config::UnitGroupConfig group;
        group.app_placement_id = "placement_" + std::to_string(g);
        group.ad_style = std::to_string(1 + g % 3);
        group.concurrent = 1024 + g % 9;
        group.timeout = 30000;
        group.conf_id = "conf-" + std::to_string(g);
        for (int u = 0; u < 20; ++u) {
            MorrowMediation::Config::NetworkPlacement unit;
            unit.platform_id = u % 2 == 0 ? 50027 : 50002;
            unit.placement_app_id = "app-" + std::to_string(u);
            unit.placement_id = "unit-" + std::to_string(g) + "-" + std::to_string(u);
            // Multiples of 0.25 from 0 to 4.75 are exact in binary, so the float conversion adds
            // no long decimal tails to the text.
            unit.extra_data.ecpm = 0.25f * static_cast<float>(u);
            unit.extra_data.loadTime = 1200.5f;
            unit.extra_data.showSuccess = true;
            group.ad.push_back(unit);
        }
        // Moving hands over the group's 20 units without copying them; the next pass starts with a
        // new group.
        data.controller.push_back(std::move(group));
    }
    for (int i = 0; i < 50; ++i) data.config_global.cs_id_value.push_back({"unit-" + std::to_string(i), "1.25"});
    data.config_global.adx_switch = "on";
    // Must come after the last change to `data`, which is moved from here.
    response.data = std::move(data);
    return Engine::JsonUtility::ToJson(response);
}

// The text is made once, before timing. The parsed result is a temporary, so each iteration
// includes freeing it as well as building it.
void ConfigParse_200x20__Sorvex(benchmark::State& state) {
    const std::string text = Document();
    for (auto _ : state) benchmark::DoNotOptimize(MorrowMediation::Config::ConfigResponse::Parse(text));
    // Counts the bytes of JSON text read, the same measure as on the peer's side, so the two
    // throughputs compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Builds only a generic JSON tree and maps nothing to configuration types, so it marks the cost of
// parsing alone.
void ConfigParse_200x20__NlohmannJson(benchmark::State& state) {
    const std::string text = Document();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(ConfigParse_200x20__Sorvex)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConfigParse_200x20__NlohmannJson)->Unit(benchmark::kMicrosecond);

}  // namespace BenchMediationConfig

BENCHMARK_MAIN();
