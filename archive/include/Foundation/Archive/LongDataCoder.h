#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// Signed 64-bit, little-endian.
class LongDataCoder final : public IDataCoder<int64_t> {
public:
    static constexpr uint8_t TypeId = 4;
    static constexpr int32_t FixedWidth = 8;

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const int64_t& value) const override;
    int64_t Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const int64_t& b1, const int64_t& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const int64_t& value);
    static void EncodeTo(const int64_t& value, uint8_t* out);
};

}  // namespace Foundation::Archive
