/*
 * Runs sessions against a local echo peer, so whatever a session sends comes back as its reply. A
 * test sends requests, pumps update() until the replies are decoded into a list, and compares them
 * with the session's ring of kept requests. The remaining tests cover the message bytes, the
 * numbering, keep-only mode and the error events.
 */
#include <chrono>
#include <vector>

#include "Game/Net/BaseServerSession.h"
#include "Game/Requests/ApplyChangeRoleNameRequest.h"
#include "Game/Requests/BytesControl.h"
#include "Game/Requests/MUnitAttributeSwitchNormalSendRequest.h"
#include "GameTest.h"
#include "Platform/Net/EchoPeer.h"

using namespace Game;
using namespace std::chrono_literals;

namespace {

// Records every decoded reply in arrival order, so a test can compare numbers, types and one body
// field after the fact.
class EchoSession final : public BaseServerSession {
public:
    using BaseServerSession::BaseServerSession;
    struct Reply {
        int sequence, type;
        bool isOpen;
    };
    std::vector<Reply> replies;

    // Reads until `count` replies arrived, waiting on the socket at most two seconds in all.
    void ReadReplies(std::size_t count) {
        const auto until = std::chrono::steady_clock::now() + 2s;
        while (replies.size() < count && std::chrono::steady_clock::now() < until) {
            // Replies are handled inside update(), on this thread, so the list needs no lock. The
            // 100 ms wait lets the loop recheck its deadline when nothing arrives.
            if (transport().WaitReadable(100ms)) update();
        }
    }

protected:
    // The body has to be read in the order it was written: the first object holds mIndex, which is
    // read only to get past it, and the second holds isOpen. For other types the body is left
    // unread and isOpen stays false.
    void onReceive(int sequence, int type, BytesReadStream& body) override {
        bool isOpen = false;
        if (type == MUnitAttributeSwitchNormalSendRequest::dataID) {
            body.startReadObj();
            body.readInt();
            body.endReadObj();
            body.startReadObj();
            isOpen = body.readBoolean();
            body.endReadObj();
        }
        replies.push_back({sequence, type, isOpen});
    }
};

// Shows through its counter how often the session calls preSend for one send.
class CountingRequest final : public MUnitRRequest {
public:
    int preSends = 0;
    void preSend() override { ++preSends; }
};

class ServerSessionTest : public GameTest {
protected:
    std::vector<int> Sequences(const BaseServerSession& session) {
        std::vector<int> out;
        for (const auto& kept : session.keptRequests()) out.push_back(kept.sequence);
        return out;
    }
    // A fixture member, so it outlives the sessions, which are locals of the test bodies.
    Platform::Net::EchoPeer peer_{64, 10s};
};

}  // namespace

TEST_F(ServerSessionTest, SendsNumberedRequestsAndIgnoredTypesWithZero) {
    int connects = 0;
    BaseServerSession::OnClientConnectS.Subscribe([&] { ++connects; });
    BytesControl::setIgnoreMessage(ApplyChangeRoleNameRequest::dataID);
    EchoSession session;
    ASSERT_TRUE(session.connect("127.0.0.1", peer_.Port()));
    EXPECT_EQ(connects, 1);

    auto counting = std::make_shared<CountingRequest>();
    EXPECT_EQ(session.send(MUnitAttributeSwitchNormalSendRequest::create(true)), 1);
    // An ignored type goes out with sequence 0 and uses up no number, which is why the next
    // request gets 2 and not 3.
    EXPECT_EQ(session.send(ApplyChangeRoleNameRequest::create("n")), 0);
    EXPECT_EQ(session.send(counting), 2);
    EXPECT_EQ(counting->preSends, 1);
    EXPECT_EQ(Sequences(session), (std::vector<int>{1, 2}));  // the ignored one is not kept

    session.ReadReplies(3);
    ASSERT_EQ(session.replies.size(), 3u);
    EXPECT_EQ(session.replies[0].sequence, 1);
    EXPECT_TRUE(session.replies[0].isOpen);
    EXPECT_EQ(session.replies[1].sequence, 0);
    EXPECT_EQ(session.replies[1].type, ApplyChangeRoleNameRequest::dataID);
    EXPECT_EQ(session.replies[2].type, MUnitRRequest::dataID);
}

// 258 is 1 x 256 + 2, written as 01 02 without a marker. The type 14371 is 0x3823 and ends the
// group 10 00 38 23. The request's two objects follow, 01 41 for mIndex 1 and 01 01 for isOpen.
TEST_F(ServerSessionTest, MessageBytesAreSequenceTypeThenRequest) {
    auto request = MUnitAttributeSwitchNormalSendRequest::create(true);
    request->mIndex = 1;
    EXPECT_EQ(Hex(BaseServerSession::encode(258, *request)), "01 02 10 00 38 23 01 41 01 01");
}

// Keep-only mode lets the numbering run through its whole range without a connection. With room
// for three, the fourth request pushes out number 1 and leaves 2, 3, 4. After 65535 the count goes
// on at 1, because 0 marks ignored types.
TEST_F(ServerSessionTest, SequenceWrapsFrom65535ToOneAndTheRingReplacesItsOldest) {
    EchoSession session(SessionConfig{3});
    session.setKeepOnly(true);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(session.send(std::make_shared<MUnitRRequest>()), i);
    EXPECT_EQ(Sequences(session), (std::vector<int>{2, 3, 4}));
    for (int i = 5; i <= 65535; ++i) session.send(std::make_shared<MUnitRRequest>());
    EXPECT_EQ(session.lastSequence(), 65535);
    EXPECT_EQ(session.send(std::make_shared<MUnitRRequest>()), 1);
    EXPECT_EQ(Sequences(session), (std::vector<int>{65534, 65535, 1}));
    // A ring without room for a single request is refused at construction.
    EXPECT_THROW(BaseServerSession(SessionConfig{0}), std::invalid_argument);
}

TEST_F(ServerSessionTest, KeepOnlyStoresWithoutSendingAndSendsInOrderWhenLeft) {
    BytesControl::setIgnoreMessage(ApplyChangeRoleNameRequest::dataID);
    EchoSession session;
    ASSERT_TRUE(session.connect("127.0.0.1", peer_.Port()));
    session.setKeepOnly(true);
    session.send(MUnitAttributeSwitchNormalSendRequest::create(false));
    // An ignored type is not stored while keep-only is on; it is dropped with a console warning
    // that names it, so only two requests wait.
    session.send(ApplyChangeRoleNameRequest::create("dropped"));
    session.send(MUnitAttributeSwitchNormalSendRequest::create(true));
    EXPECT_EQ(session.transport().Journal().Count("Send"), 0u);
    ASSERT_EQ(session.keptRequests().size(), 2u);
    EXPECT_FALSE(session.keptRequests()[0].sent);
    EXPECT_TRUE(ConsoleHas(Engine::LogType::Warning, "ApplyChangeRoleNameRequest"));

    // Leaving the mode sends the waiting requests at once, oldest first, with the numbers they got
    // when they were stored.
    session.setKeepOnly(false);
    EXPECT_EQ(session.transport().Journal().Count("Send"), 2u);
    session.ReadReplies(2);
    ASSERT_EQ(session.replies.size(), 2u);
    EXPECT_EQ(session.replies[0].sequence, 1);
    EXPECT_EQ(session.replies[1].sequence, 2);
    EXPECT_TRUE(session.replies[1].isOpen);
    EXPECT_TRUE(session.keptRequests()[1].sent);
}

TEST_F(ServerSessionTest, TransportErrorReachesItsEventAndTheRequestStaysUnsent) {
    std::vector<std::string> errors;
    BaseServerSession::OnClientTransportExceptionEvent.Subscribe(
        [&](const Platform::Net::TransportError& error) { errors.push_back(error.message); });
    EchoSession session;
    ASSERT_TRUE(session.connect("127.0.0.1", peer_.Port()));
    session.transport().ScriptTransportError("connection reset by the stand-in");
    // The failed send still returns its number and keeps the request. The error handler has
    // already run when send returns, since no update() comes between.
    EXPECT_EQ(session.send(std::make_shared<MUnitRRequest>()), 1);
    EXPECT_EQ(errors, (std::vector<std::string>{"connection reset by the stand-in"}));
    EXPECT_FALSE(session.keptRequests()[0].sent);
}

TEST_F(ServerSessionTest, UnreadableReplyRaisesTheErrorEventAndCloseDoesNothingElse) {
    std::vector<int> codes;
    int disconnects = 0;
    BaseServerSession::OnClientErrorEvent.Subscribe([&](int code) { codes.push_back(code); });
    BaseServerSession::OnClientDisconnectedS.Subscribe([&] { ++disconnects; });
    EchoSession session;
    ASSERT_TRUE(session.connect("127.0.0.1", peer_.Port()));
    const std::vector<std::uint8_t> junk{0x00, 0x01, 0x00};  // a bad int marker after the sequence
    // Goes straight to the transport, past the session's encoding and ring, so the peer echoes
    // bytes that the session cannot decode.
    session.transport().Send(junk);
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (codes.empty() && std::chrono::steady_clock::now() < until) {
        if (session.transport().WaitReadable(100ms)) session.update();
    }
    EXPECT_EQ(codes, (std::vector<int>{BaseServerSession::ErrorCode_BadReply}));
    session.close();
    EXPECT_FALSE(session.isConnected());
    // Closing from this side ends the connection without raising the disconnect event.
    EXPECT_EQ(disconnects, 0);
}
