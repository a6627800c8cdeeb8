#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Platform::Net {

// A loopback server for tests and the demo: listens on 127.0.0.1 at a free port, accepts clients
// one after another and sends every frame back as it came. It stops by itself after echoing
// `maxFrames` frames or after `lifetime`, whichever comes first, and when destroyed.
class EchoPeer {
public:
    EchoPeer(std::size_t maxFrames, std::chrono::milliseconds lifetime);
    ~EchoPeer();
    EchoPeer(const EchoPeer&) = delete;
    EchoPeer& operator=(const EchoPeer&) = delete;

    // 0 when the socket could not be opened.
    std::uint16_t Port() const noexcept { return port_; }
    std::size_t FramesEchoed() const noexcept { return echoed_.load(std::memory_order_acquire); }
    bool Stopped() const noexcept { return stopped_.load(std::memory_order_acquire); }
    void Stop();

private:
    void Run(std::size_t maxFrames, std::chrono::steady_clock::time_point until);

    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<std::size_t> echoed_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> stopped_{false};
    std::thread thread_;
};

}  // namespace Platform::Net
