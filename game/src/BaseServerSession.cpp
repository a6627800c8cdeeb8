#include "Game/Net/BaseServerSession.h"

#include <mutex>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Game/Bytes/BytesStreamError.h"
#include "Game/Bytes/BytesWriteStream.h"
#include "Game/GameTexts.h"
#include "Game/ProcessReset.h"
#include "Game/Requests/BytesControl.h"

namespace Game {

namespace {
void RegisterEventReset() {
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] {
        BaseServerSession::OnClientConnectS.Clear();
        BaseServerSession::OnClientDisconnectedS.Clear();
        BaseServerSession::OnClientErrorEvent.Clear();
        BaseServerSession::OnClientTransportExceptionEvent.Clear();
    });
}
}  // namespace

BaseServerSession::BaseServerSession(SessionConfig config) : _config(config) {
    if (_config.resendRingSize < 1) {
        throw std::invalid_argument("BaseServerSession: the resend ring needs at least one slot, not " +
                                    std::to_string(_config.resendRingSize));
    }
    RegisterEventReset();
    _ring.resize(static_cast<std::size_t>(_config.resendRingSize));
    _transport.OnConnected = [] { OnClientConnectS.Invoke(); };
    _transport.OnDisconnected = [] { OnClientDisconnectedS.Invoke(); };
    _transport.OnTransportError = [](const Platform::Net::TransportError& error) {
        OnClientTransportExceptionEvent.Invoke(error);
    };
    _transport.OnData = [this](std::span<const std::uint8_t> payload) {
        try {
            BytesReadStream stream(payload);
            if (stream.length() < 2) throw BytesStreamError("a message shorter than its sequence number");
            // Two statements: the operands of | may be evaluated in either order.
            const int high = stream.readByte();
            const int sequence = (high << 8) | stream.readByte();
            const int type = stream.readInt();
            onReceive(sequence, type, stream);
        } catch (const BytesStreamError& error) {
            log(std::string(Texts::SessionBadReply) + error.what());
            OnClientErrorEvent.Invoke(ErrorCode_BadReply);
        }
    };
}

BaseServerSession::~BaseServerSession() = default;

void BaseServerSession::log(const std::string& text) const {
    Engine::Debug::LogWarning(std::string(Texts::SessionLogTag) + text);
}

bool BaseServerSession::connect(const std::string& host, std::uint16_t port) {
    return _transport.Connect(host, port);
}

void BaseServerSession::close() {
    _transport.Close();
    onClose();
}

int BaseServerSession::nextSequence() noexcept {
    _sequence = _sequence >= 65535 ? 1 : _sequence + 1;
    return _sequence;
}

std::vector<std::uint8_t> BaseServerSession::encode(int sequence, const BaseRequest& request) {
    BytesWriteStream stream;
    stream.writeByte(sequence >> 8);
    stream.writeByte(sequence);
    stream.writeInt(request.getDataID());
    request.toWriteBytesFull(stream);
    return stream.getByteArray();
}

int BaseServerSession::send(const std::shared_ptr<BaseRequest>& request) {
    if (!request) throw std::invalid_argument("BaseServerSession: send of a null request");
    request->preSend();
    const bool holding = _keepOnly || !_transport.IsConnected();
    if (BytesControl::isIgnoreMessage(request->getDataID())) {
        if (holding) {
            log(std::string(Texts::SessionIgnoredDropped) + request->getDataClassName());
        } else {
            _transport.Send(encode(0, *request));
        }
        return 0;
    }
    KeptRequest& slot = _ring[_ringNext];
    _ringNext = (_ringNext + 1) % _ring.size();
    slot = KeptRequest{nextSequence(), request, false};
    if (!holding) {
        sendKept(slot);
    } else if (!_keepOnly) {
        log(std::string(Texts::SessionNotConnected));
    }
    return slot.sequence;
}

void BaseServerSession::sendKept(KeptRequest& slot) {
    slot.sent = _transport.Send(encode(slot.sequence, *slot.request));
}

void BaseServerSession::setKeepOnly(bool keepOnly) {
    _keepOnly = keepOnly;
    if (keepOnly || !_transport.IsConnected()) return;
    // Oldest first: the slots from the next one to take, round the ring.
    for (std::size_t i = 0; i < _ring.size(); ++i) {
        KeptRequest& slot = _ring[(_ringNext + i) % _ring.size()];
        if (slot.request && !slot.sent) sendKept(slot);
    }
}

std::vector<BaseServerSession::KeptRequest> BaseServerSession::keptRequests() const {
    std::vector<KeptRequest> kept;
    for (std::size_t i = 0; i < _ring.size(); ++i) {
        const KeptRequest& slot = _ring[(_ringNext + i) % _ring.size()];
        if (slot.request) kept.push_back(slot);
    }
    return kept;
}

void BaseServerSession::update() {
    _transport.Poll();
}

void BaseServerSession::onReceive(int /*sequence*/, int /*type*/, BytesReadStream& /*body*/) {}

}  // namespace Game
