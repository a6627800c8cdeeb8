#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Game/Bytes/BytesReadStream.h"
#include "Game/Net/SessionConfig.h"
#include "Game/Requests/BaseRequest.h"
#include "Platform/Net/TcpTransport.h"
#include "Tasks/AtomicEvent.h"

namespace Game {

// The game's client session over the networking library's transport. A message is
//     16-bit sequence number (most significant byte first) | writeInt(message type) | request bytes
// inside one transport frame. Sending runs the request's preSend; a type the registry marks as ignored
// goes out with sequence 0 and is not kept; every other request takes the next sequence number
// (1 ... 65535, then 1 again) and is kept in a ring of resendRingSize slots, the oldest replaced. In
// the keep-only state (set by the game, and while not connected) requests are kept but not sent, and
// ignored ones are dropped; leaving it sends the kept, unsent ones in order. Main thread: update()
// once per frame reads what arrived.
class BaseServerSession {
public:
    static constexpr int ErrorCode_BadReply = 1;

    // The static events, raised on the main thread by whichever session meets them.
    static inline Tasks::AtomicEvent<> OnClientConnectS;
    static inline Tasks::AtomicEvent<> OnClientDisconnectedS;
    static inline Tasks::AtomicEvent<int> OnClientErrorEvent;
    static inline Tasks::AtomicEvent<const Platform::Net::TransportError&> OnClientTransportExceptionEvent;

    struct KeptRequest {
        int sequence = 0;
        std::shared_ptr<BaseRequest> request;
        bool sent = false;
    };

    // std::invalid_argument when the ring has fewer than one slot.
    explicit BaseServerSession(SessionConfig config = {});
    virtual ~BaseServerSession();
    BaseServerSession(const BaseServerSession&) = delete;
    BaseServerSession& operator=(const BaseServerSession&) = delete;

    bool connect(const std::string& host, std::uint16_t port);
    bool isConnected() const noexcept { return _transport.IsConnected(); }
    // Closes the transport, then runs onClose.
    void close();

    // Returns the sequence number the request took (0 for an ignored type).
    int send(const std::shared_ptr<BaseRequest>& request);

    void setKeepOnly(bool keepOnly);
    bool isKeepOnly() const noexcept { return _keepOnly; }

    // Reads the messages that arrived and hands each to onReceive.
    void update();

    // The last sequence number taken (0 before the first).
    int lastSequence() const noexcept { return _sequence; }
    // The kept requests, oldest first.
    std::vector<KeptRequest> keptRequests() const;

    // The message bytes of a request under a sequence number.
    static std::vector<std::uint8_t> encode(int sequence, const BaseRequest& request);

    Platform::Net::TcpTransport& transport() noexcept { return _transport; }

protected:
    // A message that arrived, its body positioned after the type.
    virtual void onReceive(int sequence, int type, BytesReadStream& body);
    // Closing does nothing of its own.
    virtual void onClose() {}

private:
    int nextSequence() noexcept;
    void sendKept(KeptRequest& slot);
    void log(const std::string& text) const;

    SessionConfig _config;
    Platform::Net::TcpTransport _transport;
    std::vector<KeptRequest> _ring;
    std::size_t _ringNext = 0;  // the slot the next kept request takes
    int _sequence = 0;
    bool _keepOnly = false;
};

}  // namespace Game
