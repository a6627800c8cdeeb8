/*
 * Stores an int64_t as its unsigned 64-bit pattern, so negative values come back unchanged: -2 is
 * written as 0xFFFFFFFFFFFFFFFE and casts back to -2.
 */
#include "Foundation/Archive/LongDataCoder.h"

#include "RecordBytes.h"

namespace Foundation::Archive {

std::vector<uint8_t> LongDataCoder::Encode(const int64_t& value) const {
    std::vector<uint8_t> bytes(FixedWidth);
    EncodeTo(value, bytes.data());
    return bytes;
}

int64_t LongDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t) const {
    return static_cast<int64_t>(RecordBytes::ReadU64(data, offset));
}

bool LongDataCoder::ValueEquals(const int64_t& b1, const int64_t& b2) const {
    return b1 == b2;
}

std::size_t LongDataCoder::EncodedSize(const int64_t&) {
    return FixedWidth;
}

// The caller owns out and must leave room there for the eight bytes of the value.
void LongDataCoder::EncodeTo(const int64_t& value, uint8_t* out) {
    RecordBytes::StoreU64(static_cast<uint64_t>(value), out);
}

}  // namespace Foundation::Archive
