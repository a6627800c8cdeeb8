/*
 * Runs TcpTransport against an EchoPeer on the local machine and checks framing, scripted
 * failures, refused addresses and disconnects. A Recorder is attached before Connect, so that it
 * also counts the connect callback. Incoming frames and the loss of the connection are noticed
 * while the test polls, so the tests alternate WaitReadable and Poll until a count, a state or a
 * deadline is reached.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Net/EchoPeer.h"
#include "Platform/Net/TcpTransport.h"

using namespace Platform::Net;
using namespace std::chrono_literals;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Polls until `count` frames arrived in all, or two seconds of waiting on the socket passed.
void PollFor(TcpTransport& transport, std::size_t count, std::size_t& received) {
    // Poll runs the OnData callback, which raises `received` through the reference, so the loop
    // sees new frames. A timeout is not reported; callers check the frames afterwards.
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (received < count && std::chrono::steady_clock::now() < until) {
        if (transport.WaitReadable(100ms)) transport.Poll();
    }
}

struct Recorder {
    std::vector<std::string> frames;
    std::vector<std::string> errors;
    int connects = 0;
    int disconnects = 0;
    std::size_t received = 0;

    // The callbacks capture this recorder's address, so a copy made after attaching would not be
    // updated.
    void Attach(TcpTransport& transport) {
        transport.OnConnected = [this] { ++connects; };
        transport.OnDisconnected = [this] { ++disconnects; };
        transport.OnData = [this](std::span<const std::uint8_t> payload) {
            frames.emplace_back(payload.begin(), payload.end());
            ++received;
        };
        transport.OnTransportError = [this](const TransportError& error) { errors.push_back(error.message); };
    }
};

}  // namespace

TEST(TcpTransport, FramesComeBackFromTheEchoPeerInOrder) {
    EchoPeer peer(10, 5s);
    ASSERT_NE(peer.Port(), 0);
    TcpTransport transport;
    Recorder recorder;
    recorder.Attach(transport);
    ASSERT_TRUE(transport.Connect("127.0.0.1", peer.Port()));
    EXPECT_EQ(recorder.connects, 1);
    // An empty frame and one longer than 65535 bytes show that frame boundaries survive in both
    // extremes.
    std::string big(70000, 'x');
    for (const std::string& text : {std::string("one"), std::string(), big})
        EXPECT_TRUE(transport.Send(Bytes(text)));
    PollFor(transport, 3, recorder.received);
    ASSERT_EQ(recorder.frames.size(), 3u);
    EXPECT_EQ(recorder.frames[0], "one");
    EXPECT_EQ(recorder.frames[1], "");
    EXPECT_EQ(recorder.frames[2], big);
    EXPECT_EQ(transport.Journal().Count("Send"), 3u);
}

TEST(TcpTransport, ScriptedDropsAndErrorsAndTheLoopbackRule) {
    EchoPeer peer(10, 5s);
    TcpTransport transport;
    Recorder recorder;
    recorder.Attach(transport);
    EXPECT_FALSE(transport.Connect("10.0.0.1", peer.Port()));
    ASSERT_EQ(recorder.errors.size(), 1u);
    ASSERT_TRUE(transport.Connect("localhost", peer.Port()));

    // The scripted error takes the first send although the drop was scripted earlier; the drop
    // then takes the second. A dropped send still returns true, so the loss shows only in the
    // journal and in the missing echo.
    transport.ScriptDrops(1);
    transport.ScriptTransportError("cable cut");
    EXPECT_FALSE(transport.Send(Bytes("lost to the error")));
    EXPECT_TRUE(transport.Send(Bytes("dropped")));
    EXPECT_TRUE(transport.Send(Bytes("arrives")));
    PollFor(transport, 1, recorder.received);
    EXPECT_EQ(recorder.frames, (std::vector<std::string>{"arrives"}));
    EXPECT_EQ(recorder.errors.back(), "cable cut");
    EXPECT_EQ(transport.Journal().Count("Dropped"), 1u);
    EXPECT_FALSE(transport.Send(std::vector<std::uint8_t>(TcpTransport::MaxFrameBytes + 1)));
}

TEST(TcpTransport, PeerStopsByItselfAndTheClientHearsTheDisconnect) {
    // Held by pointer so that the test can destroy the peer midway and find its port closed.
    auto peer = std::make_unique<EchoPeer>(1, 5s);
    TcpTransport transport;
    Recorder recorder;
    recorder.Attach(transport);
    ASSERT_TRUE(transport.Connect("127.0.0.1", peer->Port()));
    transport.Send(Bytes("only"));
    PollFor(transport, 1, recorder.received);
    ASSERT_EQ(recorder.frames.size(), 1u);
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (transport.IsConnected() && std::chrono::steady_clock::now() < until) {
        if (transport.WaitReadable(100ms)) transport.Poll();
    }
    EXPECT_EQ(recorder.disconnects, 1);
    EXPECT_TRUE(peer->Stopped());
    // Copied now because the peer is gone by the time the port is used again.
    const std::uint16_t port = peer->Port();
    peer.reset();
    EXPECT_FALSE(transport.Connect("127.0.0.1", port));  // nobody listens any more
    EXPECT_FALSE(transport.Send(Bytes("x")));
}
