#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game {

// Reads what BytesWriteStream writes. Every read is checked against the end of the buffer and of the
// innermost object; a value in a form the writer never produces (a boolean other than 0 or 1, an
// integer or length not in its shortest form, a bad size marker) is refused. Every refusal is a
// BytesStreamError naming the position. endReadObj requires the object to be consumed exactly.
// The stream views the bytes: they must outlive it.
class BytesReadStream {
public:
    explicit BytesReadStream(std::span<const std::uint8_t> bytes) noexcept;

    std::uint8_t readByte() {
        if (_cur >= _limit) need(1);
        return *_cur++;
    }

    bool readBoolean() {
        if (_cur < _limit && *_cur <= 1) return *_cur++ == 1;
        return readBooleanChecked();
    }

    int readInt() {
        int value;
        if (decodeInt(_cur, _limit, value)) return value;
        return readIntChecked();
    }

    float readFloat();
    std::string readUTF();
    int readLen();

    void startReadObj() {
        const std::uint8_t* p = _cur;
        if (p < _limit && *p < 0x80 && *p < _limit - p) {
            pushLimit(_limit);
            _cur = p + 1;
            _limit = p + 1 + *p;
            return;
        }
        startReadObjChecked();
    }

    void endReadObj() {
        if (_cur == _limit && _depth > 0) {
            _limit = popLimit();
            return;
        }
        endReadObjChecked();
    }

    // A copy of the read position for a run of field reads inside one object, so the position can
    // live in a register (the stream's own members are reloaded after every store of the caller).
    // Reads through it are the stream's reads, checks included; hand it back with commit.
    class Cursor {
        // A read the inline forms do not cover, made by the stream at the cursor's position.
        template <class F>
        auto slow(F read) {
            // The stream reads within the cursor's limit, then gets its own back.
            struct Restore {
                BytesReadStream& stream;
                const std::uint8_t* limit;
                ~Restore() { stream._limit = limit; }
            } restore{*_stream, _stream->_limit};
            _stream->_cur = _cur;
            _stream->_limit = _limit;
            auto value = read(*_stream);
            _cur = _stream->_cur;
            return value;
        }

    public:
        int readInt() {
            int value;
            if (decodeInt(_cur, _limit, value)) return value;
            return slow([](BytesReadStream& s) { return s.readIntChecked(); });
        }
        bool readBoolean() {
            if (_cur < _limit && *_cur <= 1) return *_cur++ == 1;
            return slow([](BytesReadStream& s) { return s.readBooleanChecked(); });
        }
        float readFloat() {
            return slow([](BytesReadStream& s) { return s.readFloat(); });
        }
        std::string readUTF() {
            return slow([](BytesReadStream& s) { return s.readUTF(); });
        }

    private:
        friend class BytesReadStream;
        Cursor(BytesReadStream& stream) noexcept
            : _stream(&stream), _cur(stream._cur), _limit(stream._limit) {}

        BytesReadStream* _stream;
        const std::uint8_t* _cur;
        const std::uint8_t* _limit;
    };

    Cursor cursor() noexcept { return Cursor(*this); }
    void commit(const Cursor& cursor) noexcept { _cur = cursor._cur; }

    // An object whose length takes one byte, read through a cursor without touching the stream's
    // object stack: the cursor's limit is the object's end. Nothing (and nothing read) for any other
    // object, which then goes through startReadObj. endShortObject checks the object was consumed
    // exactly, like endReadObj.
    std::optional<Cursor> startShortObject() noexcept {
        const std::uint8_t* p = _cur;
        if (p >= _limit || *p >= 0x80 || *p >= _limit - p) return std::nullopt;
        Cursor cursor(*this);
        cursor._cur = p + 1;
        cursor._limit = p + 1 + *p;
        return cursor;
    }
    void endShortObject(const Cursor& cursor) {
        _cur = cursor._cur;
        if (cursor._cur != cursor._limit) unreadInObject(cursor._limit);
    }

    int position() const noexcept { return static_cast<int>(_cur - _begin); }
    int length() const noexcept { return static_cast<int>(_end - _begin); }
    // Bytes left before the end of the current object (or of the buffer).
    int bytesAvailable() const noexcept { return static_cast<int>(_limit - _cur); }
    bool isEnd() const noexcept { return _cur >= _end; }
    // Objects opened and not yet closed.
    int depth() const noexcept { return _depth; }

private:
    // The one-, two- and four-byte forms of an int; false (nothing consumed) for anything else,
    // which the checked read then takes or refuses.
    static bool decodeInt(const std::uint8_t*& cur, const std::uint8_t* limit, int& value) noexcept {
        const std::uint8_t* p = cur;
        if (p >= limit) return false;
        const std::uint32_t first = *p;
        const bool negative = (first & 0x80u) != 0;
        std::uint32_t m;
        if (first & 0x40u) {
            m = first & 0x3Fu;
            if (negative && m == 0) return false;
            cur = p + 1;
        } else if (first & 0x20u) {
            if (limit - p < 2) return false;
            m = ((first << 8) | p[1]) & 0x1FFFu;
            if (m <= 63) return false;
            cur = p + 2;
        } else if (first & 0x10u) {
            if (limit - p < 4) return false;
            m = ((first << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3]) &
                0x0FFFFFFFu;
            if (m < 8192) return false;
            cur = p + 4;
        } else {
            return false;
        }
        value = negative ? static_cast<int>(0u - m) : static_cast<int>(m);
        return true;
    }

    [[noreturn]] void unreadInObject(const std::uint8_t* objectEnd) const;
    bool readBooleanChecked();
    int readIntChecked();
    void startReadObjChecked();
    void endReadObjChecked();
    void need(long n) const;
    [[noreturn]] void fail(const char* what, const std::uint8_t* at) const;
    std::uint32_t take16() noexcept;
    std::uint32_t take32() noexcept;

    const std::uint8_t* _begin;
    const std::uint8_t* _end;
    const std::uint8_t* _cur;
    const std::uint8_t* _limit;
    // The enclosing limits of the open objects: the first few inline, deeper ones in _deeper.
    static constexpr int InlineDepth = 16;
    void pushLimit(const std::uint8_t* limit) {
        if (_depth < InlineDepth) {
            _limits[_depth] = limit;
        } else {
            _deeper.push_back(limit);
        }
        ++_depth;
    }
    const std::uint8_t* popLimit() {
        --_depth;
        if (_depth < InlineDepth) return _limits[_depth];
        const std::uint8_t* limit = _deeper.back();
        _deeper.pop_back();
        return limit;
    }
    const std::uint8_t* _limits[InlineDepth];
    int _depth = 0;
    std::vector<const std::uint8_t*> _deeper;
};

}  // namespace Game
