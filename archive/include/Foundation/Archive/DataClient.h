#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Foundation/Archive/BoolDataCoder.h"
#include "Foundation/Archive/BoxedValue.h"
#include "Foundation/Archive/BytesDataCoder.h"
#include "Foundation/Archive/DoubleDataCoder.h"
#include "Foundation/Archive/FloatDataCoder.h"
#include "Foundation/Archive/IDataCoder.h"
#include "Foundation/Archive/IntDataCoder.h"
#include "Foundation/Archive/LongDataCoder.h"
#include "Foundation/Archive/TextDataCoder.h"
#include "Foundation/Archive/Value.h"

namespace Foundation::Archive {

// The coder of each of the seven value types; any other type has none.
template <typename T>
struct DataCoderOf;
template <>
struct DataCoderOf<bool> {
    using type = BoolDataCoder;
};
template <>
struct DataCoderOf<int32_t> {
    using type = IntDataCoder;
};
template <>
struct DataCoderOf<float> {
    using type = FloatDataCoder;
};
template <>
struct DataCoderOf<int64_t> {
    using type = LongDataCoder;
};
template <>
struct DataCoderOf<double> {
    using type = DoubleDataCoder;
};
template <>
struct DataCoderOf<Text> {
    using type = TextDataCoder;
};
template <>
struct DataCoderOf<Bytes> {
    using type = BytesDataCoder;
};

template <typename T>
concept DataType = requires {
    typename DataCoderOf<T>::type;
};

// Builds and reads records of the preference log. A record is a 4-byte little-endian header
// (bit 30 = deleted, the rest = L, the length that follows), a type id byte, a signed 32-bit key
// length K, the UTF-8 key and the value bytes; L = 5 + K + value size, always below 0x40000000.
// Every read is bounds-checked: bytes that do not form a record fail with std::out_of_range
// (or the errors below), never with a read outside the span.
class DataClient {
public:
    DataClient() = delete;

    static constexpr int32_t MaxFormatLength = 0x3FFFFFFF;
    static constexpr uint32_t DeletedFlag = 0x40000000;

    // 32-bit little-endian at offset.
    static void Encode(int32_t value, std::span<uint8_t> bytes, int32_t offset);
    static int32_t Decode(std::span<const uint8_t> bytes, int32_t offset);

    template <DataType T>
    static const IDataCoder<T>& GetDataCoder() {
        static const typename DataCoderOf<T>::type coder;
        return coder;
    }

    // A complete live record. Fails with std::invalid_argument "Value is too long." when L would
    // reach 0x40000000.
    template <DataType T>
    static std::vector<uint8_t> ToBytes(std::string_view key, const T& value);

    // The same for a value known only by its type id (used when rewriting entries). Fails with
    // NotSupportedException "Not supported for typeId {0}" for an unknown id and
    // std::invalid_argument when the box does not hold that type.
    static std::vector<uint8_t> ToBytes(std::string_view key, const BoxedValue& value, uint8_t typeId);

    // The value bytes of a boxed value of the given type id; fails as ToBytes above.
    static std::vector<uint8_t> GetEncodeData(uint8_t typeId, const BoxedValue& value);

    // Reads (key, value) of the record whose type id byte is at offset (record start + 4), with
    // format length L. Fails with std::invalid_argument "type not matched." when the record is of
    // another type.
    template <DataType T>
    static std::pair<std::string, T> FromBytes(std::span<const uint8_t> bytes, int32_t offset,
                                               int32_t formatLength);

    // Reads the live record starting at offset with format length L, whatever its type.
    // Value.Offset is the record start. An unknown type id fails with NotSupportedException.
    static std::pair<std::string, Value> ReadBytes(std::span<const uint8_t> bytes, int32_t offset,
                                                   int32_t formatLength);

    // (deleted, length) of the header at offset: the length is the header with bit 30 cleared,
    // so a set bit 31 makes it negative.
    static std::pair<bool, int32_t> ToFlag(std::span<const uint8_t> bytes, int32_t offset);

    // The 4-byte header that marks a record of format length L deleted.
    static std::vector<uint8_t> ToDeleteBytes(int32_t formatLength);
};

}  // namespace Foundation::Archive
