#pragma once

#include <cstddef>
#include <cstdint>

namespace Foundation::Archive::RecordLayout {

// Field positions within a record, from the record start.
inline constexpr int32_t HeaderSize = 4;
inline constexpr int32_t TypeIdOffset = 4;
inline constexpr int32_t KeyLengthOffset = 5;
inline constexpr int32_t KeyOffset = 9;
// Type id byte and key length: the part of L that precedes the key.
inline constexpr int32_t FixedPart = 5;

// L of a record with a key of keySize and a value of valueSize bytes. Fails with
// std::invalid_argument "Value is too long." when it would reach 0x40000000.
int32_t CheckedFormatLength(std::size_t keySize, std::size_t valueSize);

}  // namespace Foundation::Archive::RecordLayout
