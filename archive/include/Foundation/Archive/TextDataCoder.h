#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Foundation/Archive/BoxedValue.h"
#include "Foundation/Archive/IDataCoder.h"

namespace Foundation::Archive {

// UTF-8 without prefix or terminator: the value is the rest of the record. Ill-formed UTF-8 is
// replaced by U+FFFD both ways, so a damaged file never yields a text that cannot be written back.
// A missing text cannot be encoded (std::invalid_argument); two missing texts are equal.
class TextDataCoder final : public IDataCoder<Text> {
public:
    static constexpr uint8_t TypeId = 6;
    static constexpr int32_t FixedWidth = -1;  // variable: the rest of the record

    uint8_t GetTypeId() const override { return TypeId; }
    std::vector<uint8_t> Encode(const Text& value) const override;
    Text Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const override;
    bool ValueEquals(const Text& b1, const Text& b2) const override;

    // Record building writes the value straight into the record's single allocation.
    static std::size_t EncodedSize(const Text& value);
    static void EncodeTo(const Text& value, uint8_t* out);
};

}  // namespace Foundation::Archive
