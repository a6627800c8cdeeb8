/*
 * Turns key/value pairs into binary records and back. A record is a 4-byte length, a type id byte,
 * a 4-byte key length, the key and the value; the length counts what follows it, and its
 * DeletedFlag bit marks a deleted record. Writing measures key and value first, then fills one
 * buffer of exactly that size. Reading goes from ReadBytes, which picks the type by the type id,
 * to FromBytes, which checks the lengths before it decodes.
 */
#include "Foundation/Archive/DataClient.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "Foundation/Archive/NotSupportedException.h"
#include "RecordBytes.h"
#include "RecordLayout.h"
#include "Utf8.h"

namespace Foundation::Archive {

namespace RecordLayout {

int32_t CheckedFormatLength(std::size_t keySize, std::size_t valueSize) {
    // Summed in 64 bits: a huge key or value cannot wrap into a small length.
    constexpr std::size_t limit = static_cast<std::size_t>(DataClient::MaxFormatLength);
    // The single checks run first, so neither part exceeds the limit by the time the sum is taken.
    if (keySize > limit || valueSize > limit || FixedPart + keySize + valueSize > limit) {
        throw std::invalid_argument("Value is too long.");
    }
    return static_cast<int32_t>(FixedPart + keySize + valueSize);
}

}  // namespace RecordLayout

namespace {

using RecordBytes::Fits;
using RecordBytes::ThrowIndexError;

[[noreturn]] void ThrowDamaged(const std::string& what) {
    throw std::out_of_range(what);
}

std::string ReadKey(std::span<const uint8_t> bytes, int64_t offset, int32_t keyLength) {
    // Must come before the string_view is formed, which has no bounds check of its own.
    RecordBytes::Require(bytes.size(), offset, keyLength);
    return Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()) + offset, keyLength));
}

// Whether a record's value area can hold a value of Coder's type. Fixed-width coders read their width
// from the start of the area and ignore the rest of it, so only an area shorter than that is damage.
template <typename Coder>
void CheckValueArea(int32_t valueLength) {
    // A negative FixedWidth marks a coder of variable length, for which this check does nothing.
    if constexpr (Coder::FixedWidth >= 0) {
        if (valueLength < Coder::FixedWidth) {
            ThrowDamaged("Value of type " + std::to_string(Coder::TypeId) + " has " +
                         std::to_string(valueLength) + " bytes, fewer than " +
                         std::to_string(Coder::FixedWidth) + ".");
        }
    }
}

// Turns a type id known only at run time into a template argument: visitor is called with the
// matching C++ type. A new type needs a case here, one in ReadBytes and a line in the
// instantiation list at the end.
template <typename Visitor>
decltype(auto) VisitTypeId(uint8_t typeId, Visitor&& visitor) {
    switch (typeId) {
        case BoolDataCoder::TypeId:
            return visitor.template operator()<bool>();
        case IntDataCoder::TypeId:
            return visitor.template operator()<int32_t>();
        case FloatDataCoder::TypeId:
            return visitor.template operator()<float>();
        case LongDataCoder::TypeId:
            return visitor.template operator()<int64_t>();
        case DoubleDataCoder::TypeId:
            return visitor.template operator()<double>();
        case TextDataCoder::TypeId:
            return visitor.template operator()<Text>();
        case BytesDataCoder::TypeId:
            return visitor.template operator()<Bytes>();
        default:
            throw NotSupportedException("Not supported for typeId " + std::to_string(typeId));
    }
}

}  // namespace

void DataClient::Encode(int32_t value, std::span<uint8_t> bytes, int32_t offset) {
    // StoreU32 receives a bare pointer without a size, so the range has to be checked here.
    RecordBytes::Require(bytes.size(), offset, 4);
    RecordBytes::StoreU32(static_cast<uint32_t>(value), bytes.data() + offset);
}

int32_t DataClient::Decode(std::span<const uint8_t> bytes, int32_t offset) {
    return static_cast<int32_t>(RecordBytes::ReadU32(bytes, offset));
}

template <DataType T>
std::vector<uint8_t> DataClient::ToBytes(std::string_view key, const T& value) {
    using Coder = typename DataCoderOf<T>::type;
    // The key is measured in its sanitized form, because that is what SanitizeTo writes below. If
    // the two disagreed, the value would not start right behind the key.
    const std::size_t keySize = Utf8::SanitizedSize(key);
    const std::size_t valueSize = Coder::EncodedSize(value);
    // A 2-byte key and a 4-byte value give a format length of 5 + 2 + 4 = 11 and, with the 4-byte
    // header, a record of 15 bytes.
    const int32_t formatLength = RecordLayout::CheckedFormatLength(keySize, valueSize);

    std::vector<uint8_t> record(static_cast<std::size_t>(formatLength) + RecordLayout::HeaderSize);
    RecordBytes::StoreU32(static_cast<uint32_t>(formatLength), record.data());
    record[RecordLayout::TypeIdOffset] = Coder::TypeId;
    RecordBytes::StoreU32(static_cast<uint32_t>(keySize), record.data() + RecordLayout::KeyLengthOffset);
    Utf8::SanitizeTo(key, record.data() + RecordLayout::KeyOffset);
    // The value's length is not stored; a reader gets it by subtracting the fixed part and the key
    // length from the format length.
    Coder::EncodeTo(value, record.data() + RecordLayout::KeyOffset + keySize);
    return record;
}

// The coder follows from typeId, not from the type that value holds.
std::vector<uint8_t> DataClient::ToBytes(std::string_view key, const BoxedValue& value, uint8_t typeId) {
    return VisitTypeId(typeId, [&]<typename T>() { return ToBytes<T>(key, value.As<T>()); });
}

// Gives the bytes of the value alone, without the header, type id and key that ToBytes puts before
// them.
std::vector<uint8_t> DataClient::GetEncodeData(uint8_t typeId, const BoxedValue& value) {
    return VisitTypeId(typeId, [&]<typename T>() { return GetDataCoder<T>().Encode(value.As<T>()); });
}

// Here offset points at the type id, not at the start of the record as in ReadBytes. A type id
// other than T's throws invalid_argument, while lengths that do not fit throw out_of_range.
template <DataType T>
std::pair<std::string, T> DataClient::FromBytes(std::span<const uint8_t> bytes, int32_t offset,
                                                int32_t formatLength) {
    using Coder = typename DataCoderOf<T>::type;
    if (!Fits(bytes.size(), offset, 1)) ThrowIndexError();
    if (bytes[offset] != Coder::TypeId) throw std::invalid_argument("type not matched.");

    // The record is [offset - 4, offset + L): it must lie inside the data before any field is used.
    if (formatLength < RecordLayout::FixedPart || !Fits(bytes.size(), offset, formatLength)) {
        ThrowDamaged("Record of length " + std::to_string(formatLength) + " does not fit the data.");
    }
    // A stored key length of 0x80000000 or more turns negative in this cast and is rejected by the
    // next check.
    const int32_t keyLength = static_cast<int32_t>(RecordBytes::ReadU32(bytes, int64_t{offset} + 1));
    // Leaving out the fixed part keeps valueLength from going negative. For a format length of 11
    // a key of up to 6 bytes passes, and a key of 2 leaves 4 for the value.
    if (keyLength < 0 || keyLength > formatLength - RecordLayout::FixedPart) {
        ThrowDamaged("Key length " + std::to_string(keyLength) + " does not fit record length " +
                     std::to_string(formatLength) + ".");
    }
    const int32_t valueLength = formatLength - RecordLayout::FixedPart - keyLength;
    CheckValueArea<Coder>(valueLength);
    const int64_t keyOffset = int64_t{offset} + RecordLayout::FixedPart;
    std::string key = ReadKey(bytes, keyOffset, keyLength);
    const auto valueOffset = static_cast<int32_t>(keyOffset + keyLength);
    T value = GetDataCoder<T>().Decode(bytes, valueOffset, valueLength);
    return {std::move(key), std::move(value)};
}

// Takes the offset of the record's header. The length is not read here: formatLength must already
// be free of the deleted bit, as ToFlag returns it. Both numbers are kept in the returned Value.
std::pair<std::string, Value> DataClient::ReadBytes(std::span<const uint8_t> bytes, int32_t offset,
                                                    int32_t formatLength) {
    const int64_t typeIdOffset = int64_t{offset} + RecordLayout::TypeIdOffset;
    // The test for a negative offset is not redundant: -2 plus the type id's offset of 4 would be
    // 2, a valid index.
    if (offset < 0 || !Fits(bytes.size(), typeIdOffset, 1)) ThrowIndexError();
    const uint8_t typeId = bytes[typeIdOffset];
    auto read = [&]<typename T>() {
        auto [key, value] = FromBytes<T>(bytes, static_cast<int32_t>(typeIdOffset), formatLength);
        return std::pair<std::string, Value>{std::move(key),
                                             Value{typeId, offset, formatLength, std::move(value)}};
    };
    switch (typeId) {
        case BoolDataCoder::TypeId:
            return read.operator()<bool>();
        case IntDataCoder::TypeId:
            return read.operator()<int32_t>();
        case FloatDataCoder::TypeId:
            return read.operator()<float>();
        case LongDataCoder::TypeId:
            return read.operator()<int64_t>();
        case DoubleDataCoder::TypeId:
            return read.operator()<double>();
        case TextDataCoder::TypeId:
            return read.operator()<Text>();
        case BytesDataCoder::TypeId:
            return read.operator()<Bytes>();
        default:
            throw NotSupportedException();
    }
}

// Splits a header into the deleted mark and the plain length: a deleted record of length 11 gives
// {true, 11}, a live one {false, 11}.
std::pair<bool, int32_t> DataClient::ToFlag(std::span<const uint8_t> bytes, int32_t offset) {
    const uint32_t header = RecordBytes::ReadU32(bytes, offset);
    return {(header & DeletedFlag) != 0, static_cast<int32_t>(header & ~DeletedFlag)};
}

// Builds only the 4-byte header of a deleted record. It keeps the length, so a reader can still
// step over the record.
std::vector<uint8_t> DataClient::ToDeleteBytes(int32_t formatLength) {
    if (formatLength > MaxFormatLength) throw std::invalid_argument("Value is too long.");
    // A negative length would set bit 31 and write a header no reader accepts.
    if (formatLength < 0) throw std::invalid_argument("Length must not be negative.");
    std::vector<uint8_t> header(4);
    RecordBytes::StoreU32(static_cast<uint32_t>(formatLength) | DeletedFlag, header.data());
    return header;
}

// The template bodies are in this source file, so each supported type is instantiated here;
// without its line, other source files that use the type would fail to link.
#define SORVEX_ARCHIVE_INSTANTIATE(T)                                                 \
    template std::vector<uint8_t> DataClient::ToBytes<T>(std::string_view, const T&); \
    template std::pair<std::string, T> DataClient::FromBytes<T>(std::span<const uint8_t>, int32_t, int32_t);
SORVEX_ARCHIVE_INSTANTIATE(bool)
SORVEX_ARCHIVE_INSTANTIATE(int32_t)
SORVEX_ARCHIVE_INSTANTIATE(float)
SORVEX_ARCHIVE_INSTANTIATE(int64_t)
SORVEX_ARCHIVE_INSTANTIATE(double)
SORVEX_ARCHIVE_INSTANTIATE(Text)
SORVEX_ARCHIVE_INSTANTIATE(Bytes)
#undef SORVEX_ARCHIVE_INSTANTIATE

}  // namespace Foundation::Archive
