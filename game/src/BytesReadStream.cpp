#include "Game/Bytes/BytesReadStream.h"

#include <bit>
#include <limits>
#include <string>

#include "Game/Bytes/BytesStreamError.h"

namespace Game {

BytesReadStream::BytesReadStream(std::span<const std::uint8_t> bytes) noexcept
    : _bytes(bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                 ? bytes.first(static_cast<std::size_t>(std::numeric_limits<int>::max()))
                 : bytes),
      _limit(static_cast<int>(_bytes.size())) {}

void BytesReadStream::fail(const char* what, int at) const {
    throw BytesStreamError(std::string("BytesReadStream: ") + what + " at byte " + std::to_string(at));
}

void BytesReadStream::need(int n) const {
    if (n > _limit - _position) {
        fail(_limits.empty() ? "read past the end" : "read past the end of the object", _position);
    }
}

std::uint32_t BytesReadStream::take16() noexcept {
    const std::uint8_t* p = _bytes.data() + _position;
    _position += 2;
    return (std::uint32_t{p[0]} << 8) | p[1];
}

std::uint32_t BytesReadStream::take32() noexcept {
    const std::uint8_t* p = _bytes.data() + _position;
    _position += 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint8_t BytesReadStream::readByte() {
    need(1);
    return _bytes[static_cast<std::size_t>(_position++)];
}

bool BytesReadStream::readBoolean() {
    const int at = _position;
    const std::uint8_t b = readByte();
    if (b > 1) fail("a boolean other than 0 or 1", at);
    return b == 1;
}

int BytesReadStream::readInt() {
    const int at = _position;
    need(1);
    const std::uint8_t first = _bytes[static_cast<std::size_t>(_position)];
    const bool negative = (first & 0x80u) != 0;
    std::uint32_t m;
    if (first & 0x40u) {
        ++_position;
        m = first & 0x3Fu;
        if (negative && m == 0) fail("a negative zero", at);
    } else if (first & 0x20u) {
        need(2);
        m = take16() & 0x1FFFu;
        if (m <= 63) fail("an int not in its shortest form", at);
    } else if (first & 0x10u) {
        need(4);
        m = take32() & 0x0FFFFFFFu;
        if (m < 8192) fail("an int not in its shortest form", at);
    } else if ((first & 0x7Fu) == 0x08u) {
        need(5);
        ++_position;
        m = take32();
        if (m <= 0x0FFFFFFFu) fail("an int not in its shortest form", at);
        if (m > (negative ? 0x80000000u : 0x7FFFFFFFu)) fail("an int out of range", at);
    } else {
        fail("a bad int size marker", at);
    }
    return negative ? static_cast<int>(0u - m) : static_cast<int>(m);
}

float BytesReadStream::readFloat() {
    need(4);
    return std::bit_cast<float>(take32());
}

int BytesReadStream::readLen() {
    const int at = _position;
    need(1);
    const std::uint8_t first = _bytes[static_cast<std::size_t>(_position)];
    std::uint32_t n;
    if (first < 0x80u) {
        ++_position;
        n = first;
    } else if ((first & 0xC0u) == 0x80u) {
        need(2);
        n = take16() & 0x3FFFu;
        if (n < 0x80u) fail("a length not in its shortest form", at);
    } else if ((first & 0xE0u) == 0xC0u) {
        need(4);
        n = take32() & 0x1FFFFFFFu;
        if (n < 0x4000u) fail("a length not in its shortest form", at);
    } else if (first == 0xE0u) {
        need(5);
        ++_position;
        n = take32();
        if (n <= 0x1FFFFFFFu) fail("a length not in its shortest form", at);
        if (n > 0x7FFFFFFFu) fail("a length out of range", at);
    } else {
        fail("a bad length marker", at);
    }
    return static_cast<int>(n);
}

std::string BytesReadStream::readUTF() {
    const int n = readLen();
    need(n);
    std::string text(reinterpret_cast<const char*>(_bytes.data()) + _position, static_cast<std::size_t>(n));
    _position += n;
    return text;
}

void BytesReadStream::startReadObj() {
    const int at = _position;
    const int n = readLen();
    if (n > _limit - _position) fail("an object longer than the bytes around it", at);
    _limits.push_back(_limit);
    _limit = _position + n;
}

void BytesReadStream::endReadObj() {
    if (_limits.empty()) fail("endReadObj without startReadObj", _position);
    if (_position != _limit) {
        throw BytesStreamError("BytesReadStream: " + std::to_string(_limit - _position) +
                               " byte(s) of the object left unread at byte " + std::to_string(_position));
    }
    _limit = _limits.back();
    _limits.pop_back();
}

}  // namespace Game
