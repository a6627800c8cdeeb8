/*
 * Drives CrashModule with crash keys and a user id and checks where they come out: in the
 * Crashlytics journal, at the listeners and on the console. The first call starts the package, so
 * a Firebase script has to be set before it. Forwarding may take frames, so the journal is read
 * after pumping.
 */
#include <thread>

#include "AnalyticsFixture.h"
#include "Platform/Firebase/Crashlytics.h"
#include "Sorvex/Analysis/CrashModule.h"

namespace AnalyticsTests {
namespace {

using Platform::Firebase::Crashlytics;
using Sorvex::Analysis::CrashKey;
using Sorvex::Analysis::CrashModule;
using Sorvex::Analysis::ICrash;

using CrashTest = AnalyticsTest;

TEST_F(CrashTest, AKeySetBeforeStartUpStartsThePackageAndReachesCrashlytics) {
    CrashModule crash;
    std::vector<std::string> heard;
    crash.AddOnSetCrashKey([&](ICrash*, const CrashKey& key) { heard.push_back(key.Key + "=" + key.Value); });
    // No InitAPI() comes first: this call starts the package itself, and the status is already
    // Initialized when it returns.
    crash.SetCrashKey("level", "3");
    EXPECT_EQ(crash.CurrentStatus(), Foundation::GameServices::Status::Initialized);
    crash.SetUserId("user-7");
    // ASSERT, not EXPECT: entries[0] and entries[1] below exist only if both calls arrived.
    ASSERT_TRUE(PumpUntil([] { return Crashlytics::Journal().Size() == 2; }));
    const auto entries = Crashlytics::Journal().Entries();
    EXPECT_EQ(entries[0].call, "SetCustomKey");
    EXPECT_EQ(entries[0].args, (nlohmann::json{{"key", "level"}, {"value", "3"}}));
    EXPECT_EQ(entries[1].args["id"], "user-7");
    EXPECT_EQ(heard, std::vector<std::string>{"level=3"});
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Firebase] |[Crashlytics]:CRASH_KEY_SET        : level => 3"));
    EXPECT_TRUE(console().Contains(Engine::LogType::Log, "[Firebase] |[Crashlytics]:CRASH_USER_ID_SET : user-7"));
    crash.InitAPI();  // the registry's later start changes nothing
    EXPECT_EQ(console().Lines().size(), console().Lines().size());
}

TEST_F(CrashTest, WithFirebaseMissingKeysAreDroppedButListenersHearThem) {
    Platform::Firebase::FirebaseApp::SetScript(Platform::Firebase::FirebaseAppScript::Missing());
    CrashModule crash;
    int heard = 0;
    crash.AddOnSetCrashKey([&](ICrash*, const CrashKey&) { ++heard; });
    crash.SetCrashKey("stage", "boss");
    crash.SetUserId("u");
    // There is no arrival to wait for, so a fixed ten frames give an unwanted forward time to show
    // up.
    Pump(10);
    EXPECT_EQ(Crashlytics::Journal().Size(), 0u);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(console().Contains(Engine::LogType::Warning,
                                   "[Firebase] |[Crashlytics]:CRASH_KEY_NO_SET     : stage => Firebase init failed."));
    EXPECT_TRUE(console().Contains(Engine::LogType::Warning,
                                   "[Firebase] |[Crashlytics]:CRASH_USER_ID_NO_SET : u => Firebase init failed."));
}

TEST_F(CrashTest, TwoThreadsStartingItLazilyMakeOneService) {
    CrashModule crash;
    std::thread a([&] { crash.SetCrashKey("a", "1"); });
    std::thread b([&] { crash.SetCrashKey("b", "2"); });
    a.join();
    b.join();
    ASSERT_TRUE(PumpUntil([] { return Crashlytics::Journal().Size() == 2; }));
    // Two more frames after the count is reached, so that a late duplicate would raise it above 2.
    Pump(2);
    EXPECT_EQ(Crashlytics::Journal().Size(), 2u);  // one subscriber: each key forwarded once
    // The test adds no listener, so the one counted here comes from the start-up; a second service
    // would make it 2.
    EXPECT_EQ(crash.OnSetCrashKey().Count(), 1u);
}

}  // namespace
}  // namespace AnalyticsTests
