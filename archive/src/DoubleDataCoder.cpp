/*
 * Stores a double as its 64-bit pattern, so decoding gives back the same bits, while ValueEquals
 * compares with a tolerance.
 */
#include "Foundation/Archive/DoubleDataCoder.h"

#include <bit>
#include <cmath>

#include "RecordBytes.h"

namespace Foundation::Archive {

std::vector<uint8_t> DoubleDataCoder::Encode(const double& value) const {
    std::vector<uint8_t> bytes(FixedWidth);
    EncodeTo(value, bytes.data());
    return bytes;
}

double DoubleDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t) const {
    return std::bit_cast<double>(RecordBytes::ReadU64(data, offset));
}

// The tolerance is the single-precision 0.0001 widened (9.999999747378752e-05), not 1e-4.
bool DoubleDataCoder::ValueEquals(const double& b1, const double& b2) const {
    // 1.0 and 1.00005 count as equal, 1.0 and 1.001 do not. A NaN difference fails the test, so
    // NaN is unequal even to itself.
    return std::fabs(b1 - b2) < static_cast<double>(0.0001f);
}

std::size_t DoubleDataCoder::EncodedSize(const double&) {
    return FixedWidth;
}

void DoubleDataCoder::EncodeTo(const double& value, uint8_t* out) {
    RecordBytes::StoreU64(std::bit_cast<uint64_t>(value), out);
}

}  // namespace Foundation::Archive
