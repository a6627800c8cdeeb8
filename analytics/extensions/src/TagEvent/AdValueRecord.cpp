/*
 * Turns a list of ad value records into bytes and back, one entry after another, each with a
 * four-byte length in front. Numbers are written byte by byte, lowest first, so the layout does
 * not depend on the machine. Reading stops at the first damaged entry and keeps those before it.
 */
#include "Sorvex/Extension/Tag/AdValueRecord.h"

#include <type_traits>


namespace Sorvex::Extension::Tag {

namespace {

// Type 4 bytes, value 8 and time 8; the length prefix is not counted, so a written entry takes 24
// bytes.
constexpr std::int32_t kRecordLength = 20;

std::int32_t Hash64(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

template <class T>
void PutLittle(std::vector<std::uint8_t>& out, T value) {
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        bits = static_cast<decltype(bits)>(bits >> 8);
    }
}

template <class T>
T GetLittle(const std::uint8_t* at) {
    std::make_unsigned_t<T> bits = 0;
    // Goes from the highest byte down: the bytes 2C 01 00 00 become 0x012C, which is 300.
    for (std::size_t i = sizeof(T); i-- > 0;) bits = static_cast<decltype(bits)>((bits << 8) | at[i]);
    return static_cast<T>(bits);
}

}  // namespace

std::int32_t AdValueRecord::GetHashCode() const noexcept {
    // ((type * 397) ^ hash(value)) * 397 ^ hash(time), wrapping in 32 bits.
    std::uint32_t hash = static_cast<std::uint32_t>(AdType) * 397u;
    hash ^= static_cast<std::uint32_t>(Hash64(Value));
    hash = hash * 397u;
    hash ^= static_cast<std::uint32_t>(Hash64(Time));
    return static_cast<std::int32_t>(hash);
}

std::vector<std::uint8_t> AdValueRecordList::ToBytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(Records.size() * EntrySize);
    for (const AdValueRecord& record : Records) {
        PutLittle<std::int32_t>(out, kRecordLength);
        PutLittle<std::int32_t>(out, record.AdType);
        PutLittle<std::int64_t>(out, record.Value);
        PutLittle<std::int64_t>(out, record.Time);
    }
    return out;
}

AdValueRecordList AdValueRecordList::FromBytes(std::span<const std::uint8_t> bytes) {
    AdValueRecordList list;
    const std::size_t size = bytes.size();
    std::size_t offset = 0;
    // offset never passes size, so the subtractions here and below cannot wrap; the test for 4
    // guards the first of them on short or empty input.
    while (size >= 4 && offset <= size - 4) {
        const std::int32_t length = GetLittle<std::int32_t>(bytes.data() + offset);
        // A short record would read as zeros (a zero value satisfies "min under" for life): damage.
        if (length < kRecordLength) break;
        if (static_cast<std::size_t>(length) > size - offset - 4) break;
        const std::uint8_t* record = bytes.data() + offset + 4;
        list.Records.push_back({GetLittle<std::int32_t>(record), GetLittle<std::int64_t>(record + 4),
                                GetLittle<std::int64_t>(record + 12)});
        // Moves by the stored length, not by 20, so that bytes after the known fields of a longer
        // entry are skipped.
        offset += 4 + static_cast<std::size_t>(length);
    }
    return list;
}

AdValueRecordList AdValueRecordList::Clone() const {
    const std::vector<std::uint8_t> bytes = ToBytes();
    return FromBytes(bytes);
}

}  // namespace Sorvex::Extension::Tag
