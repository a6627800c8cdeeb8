#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Game {

// The game's binary writer. Everything is most significant byte first.
//   writeInt(v)      by magnitude m = |v|, sign bit s = 0x80 in the first byte:
//                    m <= 63: 0x40|s|m; m < 8192: 16 bits 0x2000|s<<8|m;
//                    m <= 0x0FFFFFFF: 32 bits 0x10000000|s<<24|m; else 0x08|s then 32 bits m.
//   length fields    0nnnnnnn | 10nnnnnn +1 byte | 110nnnnn +3 bytes | 0xE0 +4 bytes.
//   writeBoolean     one byte, 0 or 1.   writeFloat  IEEE-754 bits, 4 bytes.
//   writeUTF         the UTF-8 length as a length field, then the bytes.
//   objects          startWriteObj ... endWriteObj: the body prefixed by its length field.
class BytesWriteStream {
public:
    // A growing stream.
    explicit BytesWriteStream(std::size_t capacity = 64);
    // A stream over a fixed buffer (canGrow false): writing past its size is a BytesStreamError.
    BytesWriteStream(std::vector<std::uint8_t> buffer, bool canGrow);

    void writeByte(int value) {
        reserve(1);
        _buf[_position++] = static_cast<std::uint8_t>(value);
        touch();
    }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }

    void writeInt(int value) {
        const std::uint32_t sign = value < 0 ? 0x80u : 0u;
        const std::uint32_t m = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        if (m <= 63) {
            reserve(1);
            _buf[_position++] = static_cast<std::uint8_t>(0x40u | sign | m);
        } else if (m < 8192) {
            reserve(2);
            put16(0x2000u | (sign << 8) | m);
        } else if (m <= 0x0FFFFFFFu) {
            reserve(4);
            put32(0x10000000u | (sign << 24) | m);
        } else {
            reserve(5);
            _buf[_position++] = static_cast<std::uint8_t>(0x08u | sign);
            put32(m);
        }
        touch();
    }

    void writeFloat(float value);
    void writeUTF(std::string_view text);
    void writeBytes(std::span<const std::uint8_t> bytes);
    // A length field; a negative n is a BytesStreamError.
    void writeLen(int n);

    // Bytes of n's length field: n < 128 -> 1, < 16384 -> 2, <= 0x1FFFFFFF -> 4, else 5. A negative n
    // is reported as the game's error and counts 1.
    static int getLenSize(int n);

    // Writes a zero byte and returns its index.
    int reserveOneByte() {
        writeByte(0);
        return _position - 1;
    }
    // The byte at an index of the written bytes; a BytesStreamError outside them.
    std::uint8_t getByte(int index) const;

    void startWriteObj() { _objStarts.push_back(reserveOneByte()); }
    // Writes the object's length in front of its body (moving the body when one byte is too few).
    // A BytesStreamError without a matching startWriteObj.
    void endWriteObj();

    int length() const noexcept { return _length; }
    int position() const noexcept { return _position; }
    std::span<const std::uint8_t> bytes() const noexcept {
        return {_buf.data(), static_cast<std::size_t>(_length)};
    }
    std::vector<std::uint8_t> getByteArray() const { return {_buf.begin(), _buf.begin() + _length}; }
    // Empties the stream (keeping its buffer).
    void clear() noexcept;

    // Refuses writes that would make the stream longer than `limit` bytes (0: no limit).
    void setWriteLenLimit(int limit);

private:
    void reserve(std::size_t n) {
        if (static_cast<std::size_t>(_position) + n > _writable) grow(n);
    }
    void touch() noexcept {
        if (_position > _length) _length = _position;
    }
    void put16(std::uint32_t raw) noexcept {
        _buf[_position] = static_cast<std::uint8_t>(raw >> 8);
        _buf[_position + 1] = static_cast<std::uint8_t>(raw);
        _position += 2;
    }
    void put32(std::uint32_t raw) noexcept {
        _buf[_position] = static_cast<std::uint8_t>(raw >> 24);
        _buf[_position + 1] = static_cast<std::uint8_t>(raw >> 16);
        _buf[_position + 2] = static_cast<std::uint8_t>(raw >> 8);
        _buf[_position + 3] = static_cast<std::uint8_t>(raw);
        _position += 4;
    }
    void putLen(int at, int n) noexcept;
    void grow(std::size_t n);
    void updateWritable() noexcept;

    std::vector<std::uint8_t> _buf;
    int _length = 0;
    int _position = 0;
    bool _canGrow = true;
    int _writeLenLimit = 0;
    std::size_t _writable = 0;  // bytes that may be written without growing: min(buffer, limit)
    std::vector<int> _objStarts;
};

}  // namespace Game
