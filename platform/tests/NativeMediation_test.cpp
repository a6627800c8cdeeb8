/*
 * Exercises the native side of mediation: a key-value store kept in a file, scripted starts of ad
 * networks, the plugin's start and a text command channel. Network scripts are set per platform id
 * before the start, and the result comes back through a callback after the scripted frames.
 * NativeMediation is static throughout, so scripts, journal and loaded store are shared within a
 * test, and Reset forces the store to be read from disk again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "Engine/Application.h"
#include "PlatformTest.h"
#include "Platform/Mediation/NativeMediation.h"

namespace {

using Platform::DeliveryThread;
using Platform::Mediation::NativeMediation;
using Platform::Mediation::NetworkScript;
using Platform::Mediation::NetworkStart;

class NativeMediationTest : public PlatformTest {};

TEST_F(NativeMediationTest, TheStoreIsKeptInItsFileAndADamagedFileReadsEmpty) {
    EXPECT_EQ(NativeMediation::StoreGet("configuration", "adaptive_banner"), std::nullopt);
    NativeMediation::StoreSet("configuration", "adaptive_banner", "True");
    NativeMediation::StoreSet("banner_margins", "320_50", "0,1,0,2");
    const auto file = Engine::Application::persistentDataPath() / "mediation_native_prefs.json";
    ASSERT_TRUE(std::filesystem::exists(file));

    NativeMediation::Reset();  // forgets the loaded store; the file stays
    // With the loaded copy gone, these values can only come from the file, which proves that
    // StoreSet had written them.
    EXPECT_EQ(NativeMediation::StoreGet("configuration", "adaptive_banner"), "True");
    EXPECT_EQ(NativeMediation::StoreGet("banner_margins", "320_50"), "0,1,0,2");
    EXPECT_EQ(NativeMediation::StoreGet("banner_margins", "728_90"), std::nullopt);

    // Leaves the JSON cut off in the middle. The temporary stream closes at the end of the
    // statement, so the damaged text is on disk before the store is read again.
    std::ofstream(file) << "{\"configuration\": ";
    NativeMediation::Reset();
    EXPECT_EQ(NativeMediation::StoreGet("configuration", "adaptive_banner"), std::nullopt);
    NativeMediation::StoreSet("configuration", "adaptive_banner", "False");  // replaces the damaged file
    NativeMediation::Reset();
    EXPECT_EQ(NativeMediation::StoreGet("configuration", "adaptive_banner"), "False");
}

TEST_F(NativeMediationTest, NetworkStartsFollowTheirScripts) {
    NetworkStart start;
    start.platformId = 50027;
    start.appKey = "key";
    // Being optional, it separates "no report yet" from a reported failure: EXPECT_FALSE(reported)
    // asks whether a report came at all, while the comparison with false checks its value. It is
    // reset before a new start that reuses it.
    std::optional<bool> reported;
    NativeMediation::InitializeNetwork(start, [&](bool ok) { reported = ok; });  // default: success, 1 frame
    EXPECT_FALSE(reported);
    Step();
    EXPECT_EQ(reported, true);

    // Scripts belong to one platform id, so start.platformId has to be changed to match before the
    // next start.
    NativeMediation::SetNetworkScript(50030, NetworkScript::Fails(2));
    start.platformId = 50030;
    reported.reset();
    NativeMediation::InitializeNetwork(start, [&](bool ok) { reported = ok; });
    Step();
    EXPECT_FALSE(reported);
    Step();
    EXPECT_EQ(reported, false);

    NativeMediation::SetNetworkScript(50002, NetworkScript::Throws());
    start.platformId = 50002;
    // The exception comes out of the call itself and not through the callback, which is why
    // nullptr will do here.
    EXPECT_THROW(NativeMediation::InitializeNetwork(start, nullptr), std::runtime_error);
    NativeMediation::SetNetworkScript(50001, NetworkScript::NeverReports());
    start.platformId = 50001;
    reported.reset();
    NativeMediation::InitializeNetwork(start, [&](bool ok) { reported = ok; });
    // No finite wait can prove that a report will never come; five frames is well past the one
    // frame of the default script.
    Step(5);
    EXPECT_FALSE(reported);

    NativeMediation::SetNetworkScript(50025, NetworkScript::Succeeds(1, DeliveryThread::Worker));
    start.platformId = 50025;
    // Worker delivery goes through the default executor (the test's manual one).
    std::atomic<bool> delivered{false};
    NativeMediation::InitializeNetwork(start, [&](bool) { delivered = true; });
    Step();
    EXPECT_FALSE(delivered);
    // The step only queues the report on the manual executor. The callback runs when the test
    // calls RunAll.
    EXPECT_EQ(background_.Pending(), 1u);
    background_.RunAll();
    EXPECT_TRUE(delivered);

    // A start that threw is still counted and journaled, so the five entries below cover all five
    // platform ids used in this test.
    EXPECT_EQ(NativeMediation::StartsOf(50002), 1);
    const auto entries = NativeMediation::Journal().Entries("InitializeNetwork");
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].args["appKey"], "key");
}

TEST_F(NativeMediationTest, ThePluginManagerAndTheCommandChannel) {
    std::optional<bool> ready;
    NativeMediation::StoreInitialize(false, true, [&](bool ok) { ready = ok; });
    Step();
    EXPECT_EQ(ready, true);
    // With reports off, the start is accepted but its callback stays silent. That is why ready is
    // cleared first: the old true would hide it.
    NativeMediation::SetPluginScript({.reports = false});
    ready.reset();
    NativeMediation::StoreInitialize(false, true, [&](bool ok) { ready = ok; });
    Step(3);
    EXPECT_FALSE(ready);

    // Without a receiver there is no reply, hence nullopt. Once one is set, its answer is returned
    // by the same call.
    EXPECT_EQ(NativeMediation::SendMessage2Engine("/show_log"), std::nullopt);
    NativeMediation::SetCommandReceiver([](const std::string& command) { return "ok " + command; });
    EXPECT_EQ(NativeMediation::SendMessage2Engine("/show_log"), "ok /show_log");
    // The first message got no answer and left no reply entry, so the count is 1 and not 2.
    EXPECT_EQ(NativeMediation::Journal().Count("EngineReply"), 1u);
}

}  // namespace
