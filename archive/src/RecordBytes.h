/*
 * Assembles and splits 32-bit and 64-bit integers one byte at a time with shifts, lowest byte
 * first. The Load and Store helpers work on raw pointers and check nothing, so their caller must
 * already have proved the range. ReadU32 and ReadU64 do that through Require, which throws before
 * a pointer into the buffer is formed.
 */
#pragma once

// Bounds-checked little-endian access to record bytes, independent of the host's byte order.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Foundation::Archive::RecordBytes {

inline constexpr const char* IndexError = "Index was outside the bounds of the array.";

[[noreturn]] inline void ThrowIndexError() {
    throw std::out_of_range(IndexError);
}

// [offset, offset + count) lies inside a buffer of size bytes; computed without overflow.
inline bool Fits(std::size_t size, int64_t offset, int64_t count) {
    // Once offset is known to lie within size, the subtraction cannot overflow, whereas offset +
    // count could. With size 10 and offset 8, a count of 2 fits and 3 does not; a count of 0 at
    // offset 10 still fits.
    return offset >= 0 && count >= 0 && offset <= static_cast<int64_t>(size) &&
           count <= static_cast<int64_t>(size) - offset;
}

inline void Require(std::size_t size, int64_t offset, int64_t count) {
    if (!Fits(size, offset, count)) ThrowIndexError();
}

inline uint32_t LoadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t LoadU64(const uint8_t* p) {
    // The low half comes first: bytes 01 00 00 00 02 00 00 00 load as 0x0000000200000001.
    return static_cast<uint64_t>(LoadU32(p)) | static_cast<uint64_t>(LoadU32(p + 4)) << 32;
}

inline void StoreU32(uint32_t v, uint8_t* p) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void StoreU64(uint64_t v, uint8_t* p) {
    StoreU32(static_cast<uint32_t>(v), p);
    StoreU32(static_cast<uint32_t>(v >> 32), p + 4);
}

inline uint32_t ReadU32(std::span<const uint8_t> bytes, int64_t offset) {
    Require(bytes.size(), offset, 4);
    return LoadU32(bytes.data() + offset);
}

inline uint64_t ReadU64(std::span<const uint8_t> bytes, int64_t offset) {
    Require(bytes.size(), offset, 8);
    return LoadU64(bytes.data() + offset);
}

}  // namespace Foundation::Archive::RecordBytes
