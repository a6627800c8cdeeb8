/*
 * Stores a float as its raw 32-bit pattern, so a decoded value matches the encoded one bit for
 * bit, while equality allows a small tolerance.
 */
#include "Foundation/Archive/FloatDataCoder.h"

#include <bit>
#include <cmath>

#include "RecordBytes.h"

namespace Foundation::Archive {

std::vector<uint8_t> FloatDataCoder::Encode(const float& value) const {
    std::vector<uint8_t> bytes(FixedWidth);
    EncodeTo(value, bytes.data());
    return bytes;
}

float FloatDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t) const {
    return std::bit_cast<float>(RecordBytes::ReadU32(data, offset));
}

// The difference is taken in single precision; NaN and infinities never compare as unchanged.
bool FloatDataCoder::ValueEquals(const float& b1, const float& b2) const {
    // 1.00005f against 1.0f differs by about 0.00005, under the limit, so it counts as unchanged.
    const float difference = b1 - b2;
    // Two equal infinities subtract to NaN, which fails this comparison.
    return std::fabs(difference) < 0.0001f;
}

std::size_t FloatDataCoder::EncodedSize(const float&) {
    return FixedWidth;
}

void FloatDataCoder::EncodeTo(const float& value, uint8_t* out) {
    RecordBytes::StoreU32(std::bit_cast<uint32_t>(value), out);
}

}  // namespace Foundation::Archive
