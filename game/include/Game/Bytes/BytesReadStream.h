#pragma once

#include <cstdint>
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

    std::uint8_t readByte();
    bool readBoolean();
    int readInt();
    float readFloat();
    std::string readUTF();
    int readLen();

    void startReadObj();
    void endReadObj();

    int position() const noexcept { return _position; }
    int length() const noexcept { return static_cast<int>(_bytes.size()); }
    // Bytes left before the end of the current object (or of the buffer).
    int bytesAvailable() const noexcept { return _limit - _position; }
    bool isEnd() const noexcept { return _position >= static_cast<int>(_bytes.size()); }
    // Objects opened and not yet closed.
    int depth() const noexcept { return static_cast<int>(_limits.size()); }

private:
    void need(int n) const;
    [[noreturn]] void fail(const char* what, int at) const;
    std::uint32_t take16() noexcept;
    std::uint32_t take32() noexcept;

    std::span<const std::uint8_t> _bytes;
    int _position = 0;
    int _limit;
    std::vector<int> _limits;  // the enclosing limits of the open objects
};

}  // namespace Game
