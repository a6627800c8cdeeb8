#include "Game/Bytes/BytesWriteStream.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "Game/Bytes/BytesStreamError.h"
#include "Game/GameErrors.h"
#include "Game/GameTexts.h"

namespace Game {

namespace {
constexpr std::size_t MaxLength = static_cast<std::size_t>(std::numeric_limits<int>::max());
}

BytesWriteStream::BytesWriteStream(std::size_t capacity) : _buf(std::max<std::size_t>(capacity, 1)) {
    updateWritable();
}

BytesWriteStream::BytesWriteStream(std::vector<std::uint8_t> buffer, bool canGrow)
    : _buf(std::move(buffer)), _canGrow(canGrow) {
    if (_buf.size() > MaxLength) throw BytesStreamError("BytesWriteStream: buffer too large");
    updateWritable();
}

void BytesWriteStream::updateWritable() noexcept {
    _writable = _buf.size();
    if (_writeLenLimit > 0) _writable = std::min(_writable, static_cast<std::size_t>(_writeLenLimit));
}

void BytesWriteStream::setWriteLenLimit(int limit) {
    _writeLenLimit = std::max(limit, 0);
    updateWritable();
}

void BytesWriteStream::grow(std::size_t n) {
    const std::size_t needed = static_cast<std::size_t>(_position) + n;
    if (_writeLenLimit > 0 && needed > static_cast<std::size_t>(_writeLenLimit)) {
        throw BytesStreamError("BytesWriteStream: writing " + std::to_string(needed) +
                               " bytes passes the write limit of " + std::to_string(_writeLenLimit));
    }
    if (!_canGrow) {
        throw BytesStreamError("BytesWriteStream: writing " + std::to_string(needed) +
                               " bytes passes the end of a fixed buffer of " + std::to_string(_buf.size()));
    }
    if (needed > MaxLength) throw BytesStreamError("BytesWriteStream: the stream would pass 2 GiB");
    std::size_t size = std::max<std::size_t>(_buf.size(), 1);
    while (size < needed) size = std::min(size * 2, MaxLength);
    _buf.resize(size);
    updateWritable();
}

void BytesWriteStream::writeFloat(float value) {
    const int at = _position;
    put32(room(at, 4), std::bit_cast<std::uint32_t>(value));
    _position = at + 4;
}

void BytesWriteStream::writeLen(int n) {
    if (n < 0) throw BytesStreamError("BytesWriteStream: a negative length " + std::to_string(n));
    const int size = getLenSize(n);
    reserve(static_cast<std::size_t>(size));
    putLen(_position, n);
    _position += size;
}

void BytesWriteStream::putLen(int at, int n) noexcept {
    const auto v = static_cast<std::uint32_t>(n);
    std::uint8_t* p = _buf.data() + at;
    if (v < 0x80u) {
        p[0] = static_cast<std::uint8_t>(v);
    } else if (v < 0x4000u) {
        p[0] = static_cast<std::uint8_t>(0x80u | (v >> 8));
        p[1] = static_cast<std::uint8_t>(v);
    } else if (v <= 0x1FFFFFFFu) {
        p[0] = static_cast<std::uint8_t>(0xC0u | (v >> 24));
        p[1] = static_cast<std::uint8_t>(v >> 16);
        p[2] = static_cast<std::uint8_t>(v >> 8);
        p[3] = static_cast<std::uint8_t>(v);
    } else {
        p[0] = 0xE0u;
        p[1] = static_cast<std::uint8_t>(v >> 24);
        p[2] = static_cast<std::uint8_t>(v >> 16);
        p[3] = static_cast<std::uint8_t>(v >> 8);
        p[4] = static_cast<std::uint8_t>(v);
    }
}

int BytesWriteStream::getLenSize(int n) {
    if (n < 0) {
        GameErrors::report(Texts::NegativeLength);
        return 1;
    }
    if (n < 128) return 1;
    if (n < 16384) return 2;
    if (n <= 0x1FFFFFFF) return 4;
    return 5;
}

void BytesWriteStream::writeUTF(std::string_view text) {
    if (text.size() > MaxLength) throw BytesStreamError("BytesWriteStream: a text longer than 2 GiB");
    writeLen(static_cast<int>(text.size()));
    writeBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void BytesWriteStream::writeBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    if (bytes.size() > MaxLength) throw BytesStreamError("BytesWriteStream: a block longer than 2 GiB");
    reserve(bytes.size());
    std::memcpy(_buf.data() + _position, bytes.data(), bytes.size());
    _position += static_cast<int>(bytes.size());
}

std::uint8_t BytesWriteStream::getByte(int index) const {
    if (index < 0 || index >= length()) {
        throw BytesStreamError("BytesWriteStream: byte " + std::to_string(index) + " is outside the " +
                               std::to_string(length()) + " written");
    }
    return _buf[static_cast<std::size_t>(index)];
}

void BytesWriteStream::endLongObj() {
    if (_objStarts.empty()) throw BytesStreamError("BytesWriteStream: endWriteObj without startWriteObj");
    const int start = _objStarts.back();
    _objStarts.pop_back();
    const int bodyLength = _position - start - 1;
    const int size = getLenSize(bodyLength);
    if (size > 1) {
        reserve(static_cast<std::size_t>(size - 1));
        std::memmove(_buf.data() + start + size, _buf.data() + start + 1,
                     static_cast<std::size_t>(bodyLength));
        _position += size - 1;
    }
    putLen(start, bodyLength);
}

void BytesWriteStream::clear() noexcept {
    _position = 0;
    _objStarts.clear();
}

}  // namespace Game
