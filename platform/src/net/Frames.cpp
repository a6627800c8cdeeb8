/*
 * Encodes and reads the frame header, a four-byte big-endian length that does not count itself,
 * and provides the socket sending that the transport and the echo peer share.
 */
#include "net/Frames.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <cerrno>

namespace Platform::Net::detail {

void AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> payload) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    // Highest byte first: a payload of 300 bytes gets the header 00 00 01 2C.
    out.push_back(static_cast<std::uint8_t>(n >> 24));
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), payload.begin(), payload.end());
}

std::optional<std::uint32_t> FrameLength(std::span<const std::uint8_t> buffer) {
    if (buffer.size() < 4) return std::nullopt;
    return (std::uint32_t{buffer[0]} << 24) | (std::uint32_t{buffer[1]} << 16) |
           (std::uint32_t{buffer[2]} << 8) | buffer[3];
}

void LimitSendTime(int fd, int milliseconds) {
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    // The remainder goes into microseconds: 2500 ms becomes 2 s and 500000 us.
    limit.tv_usec = (milliseconds % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; without it
        // SIGPIPE would end the process by default.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // send may take only part of the bytes, so the next round continues after them.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace Platform::Net::detail
