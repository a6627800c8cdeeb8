/*
 * Stores a bool as a single byte, 1 or 0. Encode returns it in a new vector, while EncodeTo writes
 * into a buffer that the caller provides.
 */
#include "Foundation/Archive/BoolDataCoder.h"

#include "RecordBytes.h"

namespace Foundation::Archive {

std::vector<uint8_t> BoolDataCoder::Encode(const bool& value) const {
    return {static_cast<uint8_t>(value ? 1 : 0)};
}

bool BoolDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t) const {
    RecordBytes::Require(data.size(), offset, FixedWidth);
    // Any nonzero byte reads as true, so 2 decodes like 1.
    return data[offset] != 0;
}

bool BoolDataCoder::ValueEquals(const bool& b1, const bool& b2) const {
    return b1 == b2;
}

std::size_t BoolDataCoder::EncodedSize(const bool&) {
    return FixedWidth;
}

void BoolDataCoder::EncodeTo(const bool& value, uint8_t* out) {
    out[0] = value ? 1 : 0;
}

}  // namespace Foundation::Archive
