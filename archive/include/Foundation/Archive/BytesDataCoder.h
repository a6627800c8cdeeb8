#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/BoxedValue.h"
#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// Raw bytes: the value is the rest of the record.
// A missing array cannot be encoded (std::invalid_argument); it equals only a missing array.
class BytesDataCoder final : public IDataCoder<Bytes> {
public:
    static constexpr uint8_t TypeId = 7;
    static constexpr int32_t FixedWidth = -1;  // variable: the rest of the record

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const Bytes& value) const override;
    Bytes Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const Bytes& b1, const Bytes& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const Bytes& value);
    static void EncodeTo(const Bytes& value, uint8_t* out);
};

}  // namespace Foundation::Archive
