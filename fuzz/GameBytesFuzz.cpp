// Drives the game's read stream with a script of reads taken from the input's first bytes over the
// rest of the input. Whatever it accepts must be written back, byte for byte, by the write stream
// (every form the reader accepts is the writer's own), and every int taken from the input must
// survive a write and a read.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Game/Bytes/BytesReadStream.h"
#include "Game/Bytes/BytesStreamError.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/GameErrors.h"

using namespace Game;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_game_bytes: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

enum class Op : std::uint8_t { Byte, Boolean, Int, Float, Text, Len, Start, End, Count };

struct Read {
    Op op;
    std::int64_t number = 0;  // byte, boolean, int, float bits, length
    std::string text;
};

}  // namespace

// Bad input is the normal case here: the game's error report goes nowhere instead of to the engine.
void GameErrors::report(std::string_view) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::size_t opCount = std::min<std::size_t>(data[0] % 48, size - 1);
    const std::span<const std::uint8_t> ops(data + 1, opCount);
    const std::span<const std::uint8_t> bytes(data + 1 + opCount, size - 1 - opCount);

    BytesReadStream reader(bytes);
    std::vector<Read> reads;
    int consumed = 0;  // the position after the last accepted read
    for (const std::uint8_t code : ops) {
        const Op op = static_cast<Op>(code % static_cast<std::uint8_t>(Op::Count));
        const int before = reader.position();
        try {
            Read read{op};
            switch (op) {
                case Op::Byte:
                    read.number = reader.readByte();
                    break;
                case Op::Boolean:
                    read.number = reader.readBoolean() ? 1 : 0;
                    break;
                case Op::Int:
                    read.number = reader.readInt();
                    break;
                case Op::Float:
                    read.number = std::bit_cast<std::uint32_t>(reader.readFloat());
                    break;
                case Op::Text:
                    read.text = reader.readUTF();
                    break;
                case Op::Len:
                    read.number = reader.readLen();
                    break;
                case Op::Start:
                    reader.startReadObj();
                    break;
                case Op::End:
                    reader.endReadObj();
                    break;
                case Op::Count:
                    break;
            }
            reads.push_back(std::move(read));
            consumed = reader.position();
        } catch (const BytesStreamError&) {
            Check(reader.position() >= before, "a refused read moved the stream back");
            break;
        }
        Check(reader.position() <= reader.length(), "read past the end of the buffer");
        Check(reader.bytesAvailable() >= 0, "read past the end of an object");
    }

    // Write what was read; with every object closed the bytes must be those consumed.
    if (reader.depth() == 0) {
        BytesWriteStream writer;
        for (const Read& read : reads) {
            switch (read.op) {
                case Op::Byte:
                    writer.writeByte(static_cast<int>(read.number));
                    break;
                case Op::Boolean:
                    writer.writeBoolean(read.number != 0);
                    break;
                case Op::Int:
                    writer.writeInt(static_cast<int>(read.number));
                    break;
                case Op::Float:
                    writer.writeFloat(std::bit_cast<float>(static_cast<std::uint32_t>(read.number)));
                    break;
                case Op::Text:
                    writer.writeUTF(read.text);
                    break;
                case Op::Len:
                    writer.writeLen(static_cast<int>(read.number));
                    break;
                case Op::Start:
                    writer.startWriteObj();
                    break;
                case Op::End:
                    writer.endWriteObj();
                    break;
                case Op::Count:
                    break;
            }
        }
        Check(writer.length() == consumed, "rewritten length differs from what was read");
        Check(
            std::memcmp(writer.bytes().data(), bytes.data(), static_cast<std::size_t>(writer.length())) == 0,
            "rewritten bytes differ from what was read");
    }

    // Every 32-bit value of the input round-trips through writeInt and readInt.
    BytesWriteStream ints;
    std::vector<int> values;
    for (std::size_t i = 0; i + 4 <= bytes.size() && values.size() < 64; i += 4) {
        int value;
        std::memcpy(&value, bytes.data() + i, 4);
        values.push_back(value);
        ints.writeInt(value);
    }
    BytesReadStream back(ints.bytes());
    for (const int value : values) Check(back.readInt() == value, "writeInt did not read back");
    Check(back.isEnd(), "bytes left after the ints");
    return 0;
}
