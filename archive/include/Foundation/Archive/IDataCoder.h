#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Foundation::Archive {

template <typename T = void>
class IDataCoder;

// The untyped face of a coder: which type id its records carry.
template <>
class IDataCoder<void> {
public:
    virtual ~IDataCoder() = default;
    virtual uint8_t GetTypeId() const = 0;
};

// Encodes and decodes the value bytes of one value type. Coders hold no state.
template <typename T>
class IDataCoder : public IDataCoder<void> {
public:
    using ValueType = T;

    virtual std::vector<uint8_t> Encode(const T& value) const = 0;
    // Reads the value at offset; dataLength is the size of the value area. Fails with
    // std::out_of_range instead of reading outside data.
    virtual T Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const = 0;
    // Whether b2 may be skipped as a write over b1.
    virtual bool ValueEquals(const T& b1, const T& b2) const = 0;
};

}  // namespace Foundation::Archive
