/*
 * Runs a loopback TCP server on its own thread that sends each complete frame back unchanged. The
 * constructor binds and listens before it starts the thread, so clients can connect as soon as it
 * returns. Run serves one client at a time and ends on the stop flag, the frame limit or the
 * deadline, whichever comes first.
 */
#include "Platform/Net/EchoPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "net/Frames.h"

namespace Platform::Net {

namespace {
constexpr int PollSliceMs = 20;  // how often the peer looks at its stop flag and deadline
}

EchoPeer::EchoPeer(std::size_t maxFrames, std::chrono::milliseconds lifetime) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system pick a free port; getsockname below reads back which one.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (listener_ >= 0) ::close(listener_);
        listener_ = -1;
        // No thread was started, so the peer reports itself stopped at once.
        stopped_.store(true, std::memory_order_release);
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(
        [this, maxFrames, until = std::chrono::steady_clock::now() + lifetime] { Run(maxFrames, until); });
}

EchoPeer::~EchoPeer() {
    // The thread still polls the listener, so it must be told to stop and be joined before the
    // listener is closed.
    Stop();
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

void EchoPeer::Stop() {
    stop_.store(true, std::memory_order_release);
}

void EchoPeer::Run(std::size_t maxFrames, std::chrono::steady_clock::time_point until) {
    int client = -1;
    std::vector<std::uint8_t> inbox;
    // Checked between polls, so a limit of 0 frames ends the loop before any client is accepted.
    const auto over = [&] {
        return stop_.load(std::memory_order_acquire) ||
               echoed_.load(std::memory_order_relaxed) >= maxFrames ||
               std::chrono::steady_clock::now() >= until;
    };
    while (!over()) {
        // While a client is connected the listener is not polled; further connections wait in its
        // backlog.
        pollfd entry{client >= 0 ? client : listener_, POLLIN, 0};
        // Zero is a timeout and a negative result an error such as EINTR; both go back to check
        // whether the peer is over.
        if (::poll(&entry, 1, PollSliceMs) <= 0) continue;
        if (client < 0) {
            client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) detail::LimitSendTime(client, 500);
            // A partial frame from the last client must not become the start of the next one's
            // data.
            inbox.clear();
            continue;
        }
        std::uint8_t buffer[16 * 1024];
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) {  // the client went: wait for the next one
            ::close(client);
            client = -1;
            continue;
        }
        inbox.insert(inbox.end(), buffer, buffer + n);
        std::size_t offset = 0;
        bool refused = false;
        while (const auto length = detail::FrameLength(std::span(inbox).subspan(offset))) {
            // Text sent by mistake ends here: "GET " read as a length is about 1.2 billion, far
            // over this limit of 1,048,576.
            if (*length > (1u << 20)) {  // not our framing: drop the client
                refused = true;
                break;
            }
            // The frame is still incomplete. The subtraction cannot wrap, because FrameLength has
            // just found four header bytes at this offset.
            if (inbox.size() - offset - 4 < *length) break;
            const auto frame = std::span(inbox).subspan(offset, 4 + *length);
            offset += frame.size();
            if (!detail::WriteAll(client, frame)) break;
            // fetch_add returns the old count: with a limit of 3, the third frame gives 2 + 1 and
            // ends the loop, even if more frames are buffered.
            if (echoed_.fetch_add(1, std::memory_order_acq_rel) + 1 >= maxFrames) break;
        }
        inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(offset));
        if (refused) {
            ::close(client);
            client = -1;
        }
    }
    if (client >= 0) ::close(client);
    stopped_.store(true, std::memory_order_release);
}

}  // namespace Platform::Net
