#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Platform::Net::detail {

// Appends the frame of `payload` (length, then bytes) to `out`.
void AppendFrame(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> payload);

// The length of the first frame in `buffer` once its header is there.
std::optional<std::uint32_t> FrameLength(std::span<const std::uint8_t> buffer);

// Bounds every blocking send on the socket, so a peer that stops reading cannot hang the writer.
void LimitSendTime(int fd, int milliseconds);

// Writes all of `bytes`; false on failure (errno set; EAGAIN when the send time ran out).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

}  // namespace Platform::Net::detail
