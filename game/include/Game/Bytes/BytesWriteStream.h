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
        const int at = _position;
        room(at, 1)[0] = static_cast<std::uint8_t>(value);
        _position = at + 1;
    }
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }

    void writeInt(int value) {
        // The position is kept in a local: byte stores may alias the members, which would make the
        // compiler reload them after every byte.
        const int at = _position;
        const std::uint32_t sign = value < 0 ? 0x80u : 0u;
        const std::uint32_t m =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        if (m <= 63) {
            room(at, 1)[0] = static_cast<std::uint8_t>(0x40u | sign | m);
            _position = at + 1;
        } else if (m < 8192) {
            put16(room(at, 2), 0x2000u | (sign << 8) | m);
            _position = at + 2;
        } else if (m <= 0x0FFFFFFFu) {
            put32(room(at, 4), 0x10000000u | (sign << 24) | m);
            _position = at + 4;
        } else {
            std::uint8_t* p = room(at, 5);
            p[0] = static_cast<std::uint8_t>(0x08u | sign);
            put32(p + 1, m);
            _position = at + 5;
        }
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
    void endWriteObj() {
        if (!_objStarts.empty()) {
            const int start = _objStarts.back();
            const int bodyLength = _position - start - 1;
            if (bodyLength < 0x80) {
                _objStarts.pop_back();
                _buf[static_cast<std::size_t>(start)] = static_cast<std::uint8_t>(bodyLength);
                return;
            }
        }
        endLongObj();
    }

    // Writes only go forward: the written length is the position.
    int length() const noexcept { return _position; }
    int position() const noexcept { return _position; }
    std::span<const std::uint8_t> bytes() const noexcept {
        return {_buf.data(), static_cast<std::size_t>(length())};
    }
    std::vector<std::uint8_t> getByteArray() const { return {_buf.begin(), _buf.begin() + length()}; }
    // Empties the stream (keeping its buffer).
    void clear() noexcept;

    // Refuses writes that would make the stream longer than `limit` bytes (0: no limit).
    void setWriteLenLimit(int limit);

private:
    void reserve(std::size_t n) {
        if (static_cast<std::size_t>(_position) + n > _writable) grow(n);
    }
    // Where n bytes go at `at` (the position), growing first when they do not fit.
    std::uint8_t* room(int at, std::size_t n) {
        if (static_cast<std::size_t>(at) + n > _writable) grow(n);
        return _buf.data() + at;
    }
    static void put16(std::uint8_t* p, std::uint32_t raw) noexcept {
        p[0] = static_cast<std::uint8_t>(raw >> 8);
        p[1] = static_cast<std::uint8_t>(raw);
    }
    static void put32(std::uint8_t* p, std::uint32_t raw) noexcept {
        p[0] = static_cast<std::uint8_t>(raw >> 24);
        p[1] = static_cast<std::uint8_t>(raw >> 16);
        p[2] = static_cast<std::uint8_t>(raw >> 8);
        p[3] = static_cast<std::uint8_t>(raw);
    }
    void putLen(int at, int n) noexcept;
    void endLongObj();
    void grow(std::size_t n);
    void updateWritable() noexcept;

    std::vector<std::uint8_t> _buf;
    int _position = 0;
    bool _canGrow = true;
    int _writeLenLimit = 0;
    std::size_t _writable = 0;  // bytes that may be written without growing: min(buffer, limit)
    std::vector<int> _objStarts;
};

}  // namespace Game
