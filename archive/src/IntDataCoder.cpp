/*
 * Stores an int32_t as its unsigned 32-bit pattern, so negative values survive the round trip: -1
 * is written as 0xFFFFFFFF and casts back to -1.
 */
#include "Foundation/Archive/IntDataCoder.h"

#include "RecordBytes.h"

namespace Foundation::Archive {

std::vector<uint8_t> IntDataCoder::Encode(const int32_t& value) const {
    std::vector<uint8_t> bytes(FixedWidth);
    EncodeTo(value, bytes.data());
    return bytes;
}

// The third argument is ignored, since the width follows from the type.
int32_t IntDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t) const {
    return static_cast<int32_t>(RecordBytes::ReadU32(data, offset));
}

bool IntDataCoder::ValueEquals(const int32_t& b1, const int32_t& b2) const {
    return b1 == b2;
}

std::size_t IntDataCoder::EncodedSize(const int32_t&) {
    return FixedWidth;
}

void IntDataCoder::EncodeTo(const int32_t& value, uint8_t* out) {
    RecordBytes::StoreU32(static_cast<uint32_t>(value), out);
}

}  // namespace Foundation::Archive
