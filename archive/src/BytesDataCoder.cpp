/*
 * Stores a byte array as its raw bytes without a length, so Decode depends on the dataLength it is
 * given. An absent array cannot be encoded and throws, while an empty one encodes to zero bytes.
 */
#include "Foundation/Archive/BytesDataCoder.h"

#include <algorithm>
#include <stdexcept>

#include "RecordBytes.h"

namespace Foundation::Archive {
namespace {

const std::vector<uint8_t>& Require(const Bytes& value) {
    if (!value) throw std::invalid_argument("Value cannot be null.");
    return *value;
}

}  // namespace

std::vector<uint8_t> BytesDataCoder::Encode(const Bytes& value) const {
    return Require(value);
}

Bytes BytesDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const {
    RecordBytes::Require(data.size(), offset, dataLength);
    return std::vector<uint8_t>(data.begin() + offset, data.begin() + offset + dataLength);
}

bool BytesDataCoder::ValueEquals(const Bytes& b1, const Bytes& b2) const {
    // Two absent arrays are equal, but an absent one differs from an empty one.
    if (!b1 || !b2) return !b1 && !b2;
    return std::ranges::equal(*b1, *b2);
}

std::size_t BytesDataCoder::EncodedSize(const Bytes& value) {
    return Require(value).size();
}

void BytesDataCoder::EncodeTo(const Bytes& value, uint8_t* out) {
    const auto& bytes = Require(value);
    std::copy(bytes.begin(), bytes.end(), out);
}

}  // namespace Foundation::Archive
