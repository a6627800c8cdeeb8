/*
 * Checks the persistent key store on its two backends, the Java preference manager on Android and
 * PlayerPrefs elsewhere, together with the request key generator and the sequence counter. The key
 * store tests pick a backend through the platform given to Start, and imitate a relaunch by
 * destroying the engine and starting another over the same folder. The generator and counter tests
 * need no fixture; the last one puts the counter under four threads.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Engine/PlayerPrefs.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Config/KeyStoreBackend.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Config/RequestKeyGenerator.h"
#include "MorrowMediation/Config/SequenceCounter.h"
#include "Platform/Mediation/PrefsManager.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Config;
using JavaPrefs = Platform::Mediation::PrefsManager;

class KeyStoreTest : public MediationTest {};

TEST_F(KeyStoreTest, FreshInstallDefaultsOnBothBackends) {
    for (const auto platform : {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::Editor}) {
        EngineSetup setup;
        setup.platform = platform;
        setup.editor = platform != Engine::RuntimePlatform::Android;
        Start(setup);
        EXPECT_TRUE(MediationKeyStore::IsFirstOpen());
        EXPECT_EQ(MediationKeyStore::GetFirstOpenTime(), -1);
        EXPECT_FALSE(MediationKeyStore::IsAdConfigReported());
        EXPECT_EQ(MediationKeyStore::GetCsLevel("p1"), -1);
        EXPECT_EQ(MediationKeyStore::GetPreferFlag("p1"), "");
        EXPECT_EQ(MediationKeyStore::GetPurposeConsents(), "");
        EXPECT_FALSE(MediationKeyStore::IsAttStatusReported());
        // The engine must end before the next platform starts, because the preferences are
        // process-wide state. Nothing was written in this pass, so the shared folder still looks
        // like a fresh install.
        engine_.reset();
    }
}

TEST_F(KeyStoreTest, AndroidKeepsValuesInTheJavaPreferenceManagerAcrossLaunches) {
    Start();
    MediationKeyStore::SetFirstOpenDone();
    // This value exceeds 32 bits, so it survives only if the long path is used from end to end.
    MediationKeyStore::SetFirstOpenTime(5'000'000'000'123);
    MediationKeyStore::SetCsLevel("lvl", 3);
    MediationKeyStore::SetPreferFlag("lvl", "max");
    MediationKeyStore::SetAdConfigReported();
    // Five writes load the Java class once, so the class is kept between calls. Only the first
    // open time goes through putLong.
    EXPECT_EQ(JavaPrefs::Journal().Count("LoadClass"), 1u);
    EXPECT_EQ(JavaPrefs::Journal().Count("putLong"), 1u);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MediationKeyStore::FirstOpenKey));

    // The temporary folder belongs to the fixture and outlives the engine, so the second Start
    // finds the stored values.
    engine_.reset();
    Start();
    EXPECT_FALSE(MediationKeyStore::IsFirstOpen());
    EXPECT_EQ(MediationKeyStore::GetFirstOpenTime(), 5'000'000'000'123);
    EXPECT_EQ(MediationKeyStore::GetCsLevel("lvl"), 3);
    EXPECT_EQ(MediationKeyStore::GetPreferFlag("lvl"), "max");
    EXPECT_TRUE(MediationKeyStore::IsAdConfigReported());
    // A key stored with another type reads as the default, as the Java side's class-cast case.
    EXPECT_EQ(KeyStoreBackend::GetInt(MediationKeyStore::FirstOpenTimeKey, 7), 7);
}

TEST_F(KeyStoreTest, ElsewhereALargeLongIsDecimalTextInPlayerPrefs) {
    EngineSetup setup;
    setup.platform = Engine::RuntimePlatform::Editor;
    setup.editor = true;
    Start(setup);
    // 2^32 + 17 is 4294967313. Cut to 32 bits it would read 17, so the checks below would catch a
    // narrowing. PlayerPrefs has no 64-bit type, hence the text form.
    const std::int64_t big = (std::int64_t{1} << 32) + 17;
    MediationKeyStore::SetFirstOpenTime(big);
    MediationKeyStore::SetFirstOpenDone();
    EXPECT_EQ(Engine::PlayerPrefs::GetString(MediationKeyStore::FirstOpenTimeKey), "4294967313");
    // The flag is stored as 0 once the first open is done. The default of 9 tells a stored 0 from
    // a missing key.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MediationKeyStore::FirstOpenKey, 9), 0);
    EXPECT_EQ(MediationKeyStore::GetFirstOpenTime(), big);
    EXPECT_FALSE(MediationKeyStore::IsFirstOpen());
    EXPECT_EQ(JavaPrefs::Journal().Size(), 0u);
}

// Both halves run on Android with debugBuild left true, and only the application identifier
// differs, so the identifier decides. Unlike the other values, the mode is kept in PlayerPrefs
// even on Android.
TEST_F(KeyStoreTest, MonitorModeIsKeptOnlyInADebugPackageOnAndroid) {
    // Not a debug package: nothing stored, None read.
    Start();
    MediationKeyStore::SaveMonitorMode(2);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MediationKeyStore::MonitorModeKey));
    EXPECT_EQ(MediationKeyStore::LoadMonitorMode(), 0);
    engine_.reset();

    EngineSetup runner;
    runner.identifier = "com.EngineTestRunner.EngineTestRunner";
    Start(runner);
    MediationKeyStore::SaveMonitorMode(2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MediationKeyStore::MonitorModeKey), 2);
    EXPECT_EQ(MediationKeyStore::LoadMonitorMode(), 2);
}

TEST(RequestKeyGeneratorTest, KeysAreThirtyTwoUpperHexDigitsOfMd5) {
    RequestKeyGenerator generator;
    EXPECT_EQ(generator.Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
    // Hashing the same text twice with one generator must agree; digest state left over from an
    // earlier call would change the second result.
    EXPECT_EQ(generator.Hash("1700000000000com.sorvex.demo42"), generator.Hash("1700000000000com.sorvex.demo42"));
    Engine::GameEngine engine;
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        const std::string key = generator.Next();
        ASSERT_EQ(key.size(), 32u);
        for (char c : key) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << key;
        keys.insert(key);
    }
    // Same millisecond, 100 random suffixes: twenty keys almost never collide.
    EXPECT_GE(keys.size(), 10u);
}

TEST(SequenceCounterTest, CountsFromOneAndWrapsAfterTheLargestValue) {
    SequenceCounter counter;
    EXPECT_EQ(counter.Next(), 1);
    EXPECT_EQ(counter.Next(), 2);
    EXPECT_EQ(counter.Next(), 3);
    // The constructor argument is the next number handed out, not the last one used. After the
    // maximum comes 1, so the counter yields neither 0 nor a negative number.
    SequenceCounter high(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(high.Next(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(high.Next(), 1);
}

TEST(SequenceCounterTest, FourThreadsNeverGetTheSameNumber) {
    SequenceCounter counter;
    constexpr int PerThread = 20000;
    std::vector<std::vector<std::int64_t>> seen(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index t is captured by value because the loop goes on changing it. Each thread fills
        // only its own inner vector, and the outer one is already sized, so the counter is the
        // only contended object.
        threads.emplace_back([&, t] {
            seen[t].reserve(PerThread);
            for (int i = 0; i < PerThread; ++i) seen[t].push_back(counter.Next());
        });
    }
    // Joining first makes the vectors complete and readable without a lock.
    for (auto& thread : threads) thread.join();
    std::set<std::int64_t> all;
    for (const auto& values : seen) all.insert(values.begin(), values.end());
    // 80000 distinct values with minimum 1 and maximum 80000 leave room for neither a duplicate
    // nor a gap.
    EXPECT_EQ(all.size(), 4u * PerThread);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 4 * PerThread);
}

}  // namespace
}  // namespace mediation_test
