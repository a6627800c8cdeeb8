#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Platform/Common/Journal.h"
#include "Platform/Net/TransportError.h"

namespace Platform::Net {

// Stand-in of the game's networking library: a TCP client over loopback only, sending and receiving
// frames of our own (a 4-byte big-endian length, then the payload; at most MaxFrameBytes). It has no
// thread: Poll reads what has arrived and calls the handlers on the calling thread (the main thread,
// once per frame). A test scripts drops (frames that are swallowed) and transport errors (the next
// sends fail). Every call is journaled (service "net"). One thread at a time.
class TcpTransport {
public:
    static constexpr std::uint32_t MaxFrameBytes = 1u << 20;

    TcpTransport();
    ~TcpTransport();
    TcpTransport(const TcpTransport&) = delete;
    TcpTransport& operator=(const TcpTransport&) = delete;

    std::function<void()> OnConnected;
    std::function<void()> OnDisconnected;
    std::function<void(std::span<const std::uint8_t>)> OnData;
    std::function<void(const TransportError&)> OnTransportError;

    // Connects to 127.0.0.1 (or "localhost") at the port; any other host is refused. False (with the
    // error handler called) when it fails.
    bool Connect(const std::string& host, std::uint16_t port);
    bool IsConnected() const noexcept { return fd_ >= 0; }

    // False when the frame was not sent (not connected, too large, a scripted or real error, a peer
    // that has not taken the bytes within two seconds); a scripted drop counts as sent.
    bool Send(std::span<const std::uint8_t> payload);

    // Hands every whole frame that has arrived to OnData; a closed or failing connection ends it
    // (OnDisconnected or OnTransportError, then closed). Returns the number of frames delivered.
    std::size_t Poll();
    // Blocks until something can be read or the time is up; false on time-out or when not connected.
    bool WaitReadable(std::chrono::milliseconds timeout) const;

    // Closes the connection (no handler is called).
    void Close();

    // --- the stand-in's controls ---
    // The next `count` frames sent are swallowed.
    void ScriptDrops(int count) noexcept { drops_ += count > 0 ? count : 0; }
    // The next send fails with this error instead of sending.
    void ScriptTransportError(std::string message) { scriptedErrors_.push_back(std::move(message)); }

    Platform::Journal& Journal() noexcept { return journal_; }

private:
    void Fail(TransportError error);

    int fd_ = -1;
    std::vector<std::uint8_t> inbox_;
    int drops_ = 0;
    std::vector<std::string> scriptedErrors_;
    Platform::Journal journal_{"net"};
};

}  // namespace Platform::Net
