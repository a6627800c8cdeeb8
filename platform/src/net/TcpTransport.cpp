/*
 * Carries length-prefixed frames over one loopback TCP connection. Nothing arrives by itself: the
 * owner calls Poll, which reads what is there, cuts it into frames and runs the callbacks on the
 * calling thread. The socket does not block, except while Send writes a frame. fd_ is -1 whenever
 * there is no connection, and the methods test that first or close through Close, which keeps fd_
 * and inbox_ in step. Send can also be scripted to fail or to lose frames.
 */
#include "Platform/Net/TcpTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/Frames.h"

namespace Platform::Net {

TcpTransport::TcpTransport() = default;

TcpTransport::~TcpTransport() {
    if (fd_ >= 0) ::close(fd_);
}

// Reports an error without closing anything. Where an error ends the connection, the caller runs
// Close first, so the handler already finds the transport closed and may connect again.
void TcpTransport::Fail(TransportError error) {
    journal_.Record("TransportError", {{"message", error.message}, {"code", error.code}});
    if (OnTransportError) OnTransportError(error);
}

bool TcpTransport::Connect(const std::string& host, std::uint16_t port) {
    journal_.Record("Connect", {{"host", host}, {"port", port}});
    // A new Connect ends the old connection first, even when the new host is then refused.
    Close();
    if (host != "127.0.0.1" && host != "localhost") {
        Fail({"the loopback transport connects to 127.0.0.1 only, not " + host, 0});
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Fail({std::string("socket: ") + std::strerror(errno), errno});
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // The name is never resolved: "localhost" also goes straight to 127.0.0.1.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        Fail({std::string("connect: ") + std::strerror(error), error});
        return false;
    }
    // Turns off Nagle's algorithm, so a small frame is sent at once instead of waiting to be
    // joined with later data.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    detail::LimitSendTime(fd, 2000);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    fd_ = fd;
    inbox_.clear();
    if (OnConnected) OnConnected();
    return true;
}

bool TcpTransport::Send(std::span<const std::uint8_t> payload) {
    journal_.Record("Send", {{"bytes", payload.size()}});
    // Scripted errors come before the connection check, so they also show on a transport that
    // never connected. Each one is used up by one Send.
    if (!scriptedErrors_.empty()) {
        std::string message = std::move(scriptedErrors_.front());
        scriptedErrors_.erase(scriptedErrors_.begin());
        Fail({std::move(message), 0});
        return false;
    }
    if (fd_ < 0) {
        Fail({"send: not connected", ENOTCONN});
        return false;
    }
    // Checked before a byte is written, so the connection stays usable after this error.
    if (payload.size() > MaxFrameBytes) {
        Fail({"send: a frame of " + std::to_string(payload.size()) + " bytes is over the limit", EMSGSIZE});
        return false;
    }
    // The caller is told the frame was sent although it never leaves. Only a Send that passed the
    // checks above uses up a drop.
    if (drops_ > 0) {
        --drops_;
        journal_.Record("Dropped", {{"bytes", payload.size()}});
        return true;
    }
    std::vector<std::uint8_t> frame;
    frame.reserve(payload.size() + 4);
    detail::AppendFrame(frame, payload);
    // Loopback frames are small: switch to blocking for the write so it is never cut short.
    const int flags = ::fcntl(fd_, F_GETFL);
    ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    const bool written = detail::WriteAll(fd_, frame);
    // Saved because the fcntl call below may change errno before it is reported.
    const int error = errno;
    ::fcntl(fd_, F_SETFL, flags);
    if (!written) {
        // Part of the frame may already be out, and the other side would take whatever follows as
        // its rest, so the connection cannot go on.
        Close();
        Fail({std::string("send: ") + std::strerror(error), error});
        return false;
    }
    return true;
}

std::size_t TcpTransport::Poll() {
    if (fd_ < 0) return 0;
    std::uint8_t buffer[64 * 1024];
    bool closed = false;
    // Reads until the socket has nothing more, so one Poll can deliver several frames.
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            inbox_.insert(inbox_.end(), buffer, buffer + n);
            continue;
        }
        if (n == 0) {
            // Only noted here: frames that arrived before the other side closed are still
            // delivered below.
            closed = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        const int error = errno;
        Close();
        Fail({std::string("recv: ") + std::strerror(error), error});
        return 0;
    }
    std::size_t delivered = 0;
    std::size_t offset = 0;
    while (const auto length = detail::FrameLength(std::span(inbox_).subspan(offset))) {
        if (*length > MaxFrameBytes) {
            Close();
            Fail({"recv: a frame of " + std::to_string(*length) + " bytes is over the limit", EMSGSIZE});
            return delivered;
        }
        // The rest of the frame has not come yet: with 10 bytes announced and 6 buffered, it stays
        // in inbox_ for a later Poll.
        if (inbox_.size() - offset - 4 < *length) break;
        // A copy, because the handler may call Close, which clears inbox_.
        const std::vector<std::uint8_t> payload(
            inbox_.begin() + static_cast<std::ptrdiff_t>(offset + 4),
            inbox_.begin() + static_cast<std::ptrdiff_t>(offset + 4 + *length));
        offset += 4 + *length;
        ++delivered;
        journal_.Record("Received", {{"bytes", payload.size()}});
        if (OnData) OnData(payload);
        if (fd_ < 0) return delivered;  // a handler closed the connection
    }
    // Removes the delivered frames in one go: after a 10-byte payload and 3 bytes of the next
    // header, offset is 14 and those 3 bytes stay.
    inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(offset));
    if (closed) {
        Close();
        journal_.Record("Disconnected");
        if (OnDisconnected) OnDisconnected();
    }
    return delivered;
}

// True also when the other side has closed, so that the next Poll can notice it. A negative
// timeout waits without limit.
bool TcpTransport::WaitReadable(std::chrono::milliseconds timeout) const {
    if (fd_ < 0) return false;
    pollfd entry{fd_, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

// Does nothing on a closed transport. It does not run OnDisconnected, which is kept for a close by
// the other side.
void TcpTransport::Close() {
    if (fd_ < 0) return;
    journal_.Record("Close");
    ::close(fd_);
    fd_ = -1;
    inbox_.clear();
}

}  // namespace Platform::Net
