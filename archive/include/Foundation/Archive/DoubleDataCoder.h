#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// IEEE double, little-endian; values closer than 0.0001f (widened) count as unchanged.
class DoubleDataCoder final : public IDataCoder<double> {
public:
    static constexpr uint8_t TypeId = 5;
    static constexpr int32_t FixedWidth = 8;

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const double& value) const override;
    double Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const double& b1, const double& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const double& value);
    static void EncodeTo(const double& value, uint8_t* out);
};

}  // namespace Foundation::Archive
