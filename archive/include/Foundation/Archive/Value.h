#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Foundation/Archive/BoxedValue.h"

namespace Foundation::Archive {

// One entry of a preference table: where its live record lies and what it holds.
struct Value {
    uint8_t TypeId = 0;
    int32_t Offset = 0;        // file offset of the record's header
    int32_t FormatLength = 0;  // the record's length after its header
    BoxedValue Data;

    friend bool operator==(const Value&, const Value&) = default;

    // ((TypeId * 397 ^ Offset) * 397 ^ FormatLength) * 397 ^ hash(Data), wrapping at 32 bits.
    int32_t GetHashCode() const;
};

}  // namespace Foundation::Archive

template <>
struct std::hash<Foundation::Archive::Value> {
    std::size_t operator()(const Foundation::Archive::Value& value) const noexcept {
        return static_cast<std::size_t>(static_cast<uint32_t>(value.GetHashCode()));
    }
};
