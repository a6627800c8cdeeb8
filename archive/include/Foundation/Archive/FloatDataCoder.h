#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// IEEE single, little-endian; values closer than 0.0001 count as unchanged.
class FloatDataCoder final : public IDataCoder<float> {
public:
    static constexpr uint8_t TypeId = 3;
    static constexpr int32_t FixedWidth = 4;

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const float& value) const override;
    float Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const float& b1, const float& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const float& value);
    static void EncodeTo(const float& value, uint8_t* out);
};

}  // namespace Foundation::Archive
