#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// One byte, 1 for true; any non-zero byte reads as true.
class BoolDataCoder final : public IDataCoder<bool> {
public:
    static constexpr uint8_t TypeId = 1;
    static constexpr int32_t FixedWidth = 1;

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const bool& value) const override;
    bool Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const bool& b1, const bool& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const bool& value);
    static void EncodeTo(const bool& value, uint8_t* out);
};

}  // namespace Foundation::Archive
