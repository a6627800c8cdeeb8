#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// Signed 32-bit, little-endian.
class IntDataCoder final : public IDataCoder<int32_t> {
public:
    static constexpr uint8_t TypeId = 2;
    static constexpr int32_t FixedWidth = 4;

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const int32_t& value) const override;
    int32_t Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const int32_t& b1, const int32_t& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const int32_t& value);
    static void EncodeTo(const int32_t& value, uint8_t* out);
};

}  // namespace Foundation::Archive
