// The game's configuration records: 100,000 BattleConfig rows written and read under a full switch
// array, beside the floor of a bare loop that writes (and reads) the same fields in the same encoding
// without the stream, the switch array or the checks. memcpy of the same bytes is printed for
// information. Names are <case>__<side>; scripts/bench prints the ratios; MB/s in bytes_per_second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Engine/GameEngine.h"
#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/Config/BattleConfig.h"
#include "Game/Config/ConfigControl.h"

namespace BenchGame {

// Sizes both the generated rows and the vectors that the read benchmarks fill, so each read pass
// asks for exactly as many rows as Encoded wrote.
constexpr int Records = 100'000;

// The values depend only on the index, so every benchmark works on equal rows. They also spread
// over the encoding's widths: ids 0 to 63 take one byte, 64 to 8191 two, and the rest four, while
// 180000 takes four bytes and 10 takes one.
std::vector<Game::BattleConfig> Rows() {
    std::vector<Game::BattleConfig> rows(Records);
    for (int i = 0; i < Records; ++i) {
        Game::BattleConfig& row = rows[static_cast<std::size_t>(i)];
        row.id = i;
        row.enterStateTime = 500 + i % 50;
        row.preStateTime = 3000;
        row.runningStateTime = 180000;
        // Mixes in a negative value: -1 takes one byte (0xC1) and 2000 takes two, so this field's
        // width and sign change from row to row.
        row.overStateTime = i % 7 == 0 ? -1 : 2000;
        row.isIndependent = i % 3 == 0;
        row.resultStateTime = 10;
    }
    return rows;
}

// One engine and the full switch array for the run.
struct Session {
    // As a member, the engine is constructed before the constructor body runs, so it exists when
    // the body asks for the current ConfigControl.
    Engine::GameEngine engine;
    Session() {
        Game::ConfigControl::Current().setSwitchReadWriteArr(std::string(Game::BattleConfig::TableName),
                                                             {1, 2, 3, 4, 5, 6, 7});
    }
};

// ---- the floor: the same encoding by hand ----

inline std::uint8_t* PutInt(std::uint8_t* p, int value) {
    // The sign is bit 7 of the first byte in every form; the wider forms shift it up by 8 or 24 so
    // that it lands there.
    const std::uint32_t sign = value < 0 ? 0x80u : 0u;
    // Negating in unsigned arithmetic avoids signed overflow: the lowest int yields magnitude
    // 0x80000000, which then takes the five-byte form.
    const std::uint32_t m =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if (m <= 63) {
        *p++ = static_cast<std::uint8_t>(0x40u | sign | m);
    } else if (m < 8192) {
        // 13 bits of magnitude behind the 0x20 marker, high byte first: 500 is 0x1F4, so raw is
        // 0x21F4 and the bytes are 21 F4.
        const std::uint32_t raw = 0x2000u | (sign << 8) | m;
        *p++ = static_cast<std::uint8_t>(raw >> 8);
        *p++ = static_cast<std::uint8_t>(raw);
    } else if (m <= 0x0FFFFFFFu) {
        // 28 bits of magnitude behind the 0x10 marker: 180000 is 0x2BF20 and is written as 10 02
        // BF 20.
        const std::uint32_t raw = 0x10000000u | (sign << 24) | m;
        for (int shift = 24; shift >= 0; shift -= 8) *p++ = static_cast<std::uint8_t>(raw >> shift);
    } else {
        *p++ = static_cast<std::uint8_t>(0x08u | sign);
        // The marker byte holds no magnitude bits here, so all 32 follow in four bytes of their
        // own.
        for (int shift = 24; shift >= 0; shift -= 8) *p++ = static_cast<std::uint8_t>(m >> shift);
    }
    return p;
}

// Undoes PutInt and returns the position after the value. The markers must be tested from 0x40
// downwards, because lower bits may belong to the magnitude: 32 is stored as 0x60, which also has
// the 0x20 bit set. There is no end check, so p must point at a complete value.
inline const std::uint8_t* TakeInt(const std::uint8_t* p, int& value) {
    const std::uint8_t first = *p;
    const bool negative = (first & 0x80u) != 0;
    std::uint32_t m;
    if (first & 0x40u) {
        m = first & 0x3Fu;
        p += 1;
    } else if (first & 0x20u) {
        // The mask strips the sign and marker bits: 0x21F4 becomes 0x1F4, which is 500.
        m = ((std::uint32_t{p[0]} << 8) | p[1]) & 0x1FFFu;
        p += 2;
    } else if (first & 0x10u) {
        m = ((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3]) &
            0x0FFFFFFFu;
        p += 4;
    } else {
        m = (std::uint32_t{p[1]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 8) | p[4];
        p += 5;
    }
    // The unsigned subtraction also covers magnitude 0x80000000, which a signed negation could not
    // represent.
    value = negative ? static_cast<int>(0u - m) : static_cast<int>(m);
    return p;
}

// A row's body is at most 6 * 5 + 1 bytes, so its length always takes one byte.
std::size_t FloorWrite(const std::vector<Game::BattleConfig>& rows, std::vector<std::uint8_t>& buffer) {
    // 32 bytes per row cover the longest body of 31 plus its length byte, which is why the writes
    // below need no bounds checks.
    buffer.resize(rows.size() * 32);
    std::uint8_t* p = buffer.data();
    for (const auto& row : rows) {
        // The length byte is reserved first and filled in once the body's end is known. Row 0 has
        // a body of 1+2+2+4+1+1+1 = 12 bytes, so it stores 12 and occupies 13.
        std::uint8_t* length = p++;
        p = PutInt(p, row.id);
        p = PutInt(p, row.enterStateTime);
        p = PutInt(p, row.preStateTime);
        p = PutInt(p, row.runningStateTime);
        p = PutInt(p, row.overStateTime);
        p = PutInt(p, row.resultStateTime);
        *p++ = row.isIndependent ? 1 : 0;
        *length = static_cast<std::uint8_t>(p - length - 1);
    }
    return static_cast<std::size_t>(p - buffer.data());
}

// Each caller constructs a Session first, so the switch array is set before any row is written.
std::vector<std::uint8_t> Encoded(const std::vector<Game::BattleConfig>& rows) {
    Game::BytesWriteStream stream;
    for (const auto& row : rows) row.toWriteBytesFull(stream);
    return stream.getByteArray();
}

void WriteBattle__Sorvex(benchmark::State& state) {
    Session session;
    const auto rows = Rows();
    Game::BytesWriteStream stream(rows.size() * 32);
    for (auto _ : state) {
        // Reusing one stream keeps its construction out of the timing; clearing it means that the
        // length read after the loop covers a single pass.
        stream.clear();
        for (const auto& row : rows) row.toWriteBytesFull(stream);
        benchmark::DoNotOptimize(stream.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * stream.length());
}

void WriteBattle__Floor(benchmark::State& state) {
    const auto rows = Rows();
    // Kept across iterations, so the allocation and zero fill made by resize fall on the first
    // pass only.
    std::vector<std::uint8_t> buffer;
    std::size_t written = 0;
    for (auto _ : state) {
        written = FloorWrite(rows, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written));
}

void ReadBattle__Sorvex(benchmark::State& state) {
    Session session;
    const auto bytes = Encoded(Rows());
    std::vector<Game::BattleConfig> rows(Records);
    for (auto _ : state) {
        // A new stream for every pass starts reading at the first row again.
        Game::BytesReadStream stream(bytes);
        for (auto& row : rows) row.toReadBytesFull(stream);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void ReadBattle__Floor(benchmark::State& state) {
    Session session;
    const auto bytes = Encoded(Rows());
    std::vector<Game::BattleConfig> rows(Records);
    for (auto _ : state) {
        // The length bytes are skipped, not checked, so this loop depends on every row holding
        // exactly these seven fields in this order.
        const std::uint8_t* p = bytes.data();
        for (auto& row : rows) {
            ++p;  // the length
            p = TakeInt(p, row.id);
            p = TakeInt(p, row.enterStateTime);
            p = TakeInt(p, row.preStateTime);
            p = TakeInt(p, row.runningStateTime);
            p = TakeInt(p, row.overStateTime);
            p = TakeInt(p, row.resultStateTime);
            row.isIndependent = *p++ != 0;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// For information: copying the same bytes.
void BattleBytes__Memcpy(benchmark::State& state) {
    Session session;
    const auto bytes = Encoded(Rows());
    std::vector<std::uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as observed, so the memcpy cannot be dropped
        // as a dead store.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(WriteBattle__Sorvex)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBattle__Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBattle__Sorvex)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBattle__Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BattleBytes__Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace BenchGame

BENCHMARK_MAIN();
