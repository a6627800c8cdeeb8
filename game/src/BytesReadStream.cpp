#include "Game/Bytes/BytesReadStream.h"

#include <bit>
#include <limits>
#include <string>

#include "Game/Bytes/BytesStreamError.h"

namespace Game {

BytesReadStream::BytesReadStream(std::span<const std::uint8_t> bytes) noexcept
    : _begin(bytes.data()),
      _end(bytes.data() + std::min<std::size_t>(bytes.size(), std::numeric_limits<int>::max())),
      _cur(_begin),
      _limit(_end) {}

void BytesReadStream::fail(const char* what, const std::uint8_t* at) const {
    throw BytesStreamError(std::string("BytesReadStream: ") + what + " at byte " +
                           std::to_string(at - _begin));
}

void BytesReadStream::need(long n) const {
    if (n > _limit - _cur)
        fail(_limit == _end ? "read past the end" : "read past the end of the object", _cur);
}

std::uint32_t BytesReadStream::take16() noexcept {
    const std::uint8_t* p = _cur;
    _cur += 2;
    return (std::uint32_t{p[0]} << 8) | p[1];
}

std::uint32_t BytesReadStream::take32() noexcept {
    const std::uint8_t* p = _cur;
    _cur += 4;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool BytesReadStream::readBooleanChecked() {
    const std::uint8_t* at = _cur;
    const std::uint8_t b = readByte();
    if (b > 1) fail("a boolean other than 0 or 1", at);
    return b == 1;
}

int BytesReadStream::readIntChecked() {
    const std::uint8_t* at = _cur;
    need(1);
    const std::uint8_t first = *_cur;
    const bool negative = (first & 0x80u) != 0;
    std::uint32_t m;
    if (first & 0x40u) {
        ++_cur;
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
        ++_cur;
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
    const std::uint8_t* at = _cur;
    need(1);
    const std::uint8_t first = *_cur;
    std::uint32_t n;
    if (first < 0x80u) {
        ++_cur;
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
        ++_cur;
        n = take32();
        if (n <= 0x1FFFFFFFu) fail("a length not in its shortest form", at);
        if (n > 0x7FFFFFFFu) fail("a length out of range", at);
    } else {
        fail("a bad length marker", at);
    }
    return static_cast<int>(n);
}

std::string BytesReadStream::readUTF() {
    const long n = readLen();
    need(n);
    std::string text(reinterpret_cast<const char*>(_cur), static_cast<std::size_t>(n));
    _cur += n;
    return text;
}

void BytesReadStream::startReadObjChecked() {
    const std::uint8_t* at = _cur;
    const long n = readLen();
    if (n > _limit - _cur) fail("an object longer than the bytes around it", at);
    pushLimit(_limit);
    _limit = _cur + n;
}

void BytesReadStream::unreadInObject(const std::uint8_t* objectEnd) const {
    throw BytesStreamError("BytesReadStream: " + std::to_string(objectEnd - _cur) +
                           " byte(s) of the object left unread at byte " + std::to_string(_cur - _begin));
}

void BytesReadStream::endReadObjChecked() {
    if (_depth == 0) fail("endReadObj without startReadObj", _cur);
    if (_cur != _limit) unreadInObject(_limit);
    _limit = popLimit();
}

}  // namespace Game
