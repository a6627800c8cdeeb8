/*
 * Checks the parts that the controller is put together from: the native factory chosen by engine
 * platform, the strategy factories, the platform client registry, the settings file and the stored
 * preferences. The engine platform set in Start() decides whether real or editor clients are made
 * and whether a controller can be made at all. The tests pay most attention to the failing paths,
 * telling apart a null result, an empty optional, a default value and an exception with a fixed
 * text. Where one test needs two engines, the first is reset before the second starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "MediationTestKit.h"
#include "MorrowMediation/Clients/PlatformClient.h"
#include "MorrowMediation/Clients/PlatformRegistry.h"
#include "MorrowMediation/Config/DeviceInfoCache.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Config/MediationSettings.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/NativeClientFactories.h"
#include "Platform/Mediation/NativeMediation.h"

namespace MorrowMediation::Request {
// A strategy as the tests build one: it remembers which factory made it.
class IRequestStrategy {
public:
    explicit IRequestStrategy(Core::ConcurrencyKind kind) : kind(kind) {}
    Core::ConcurrencyKind kind;
};
}  // namespace MorrowMediation::Request

namespace mediation_test {
namespace {

using namespace MorrowMediation;
using Core::MediationController;
using Core::NativeClientFactories;

// Choosing a factory takes two steps: the platform gives a type name, and the name is looked up
// among the registered makers. The steps fail differently, so both are tried on their own.
TEST_F(MediationTest, TheFactoryFollowsTheEnginePlatform) {
    Start({.platform = Engine::RuntimePlatform::Editor, .editor = true});
    EXPECT_EQ(NativeClientFactories::TypeNameFor(Engine::RuntimePlatform::Editor),
              "AdMediation.Plugins.Engine.Core.NativeClientFactory,AdMediation.Engine");
    EXPECT_EQ(NativeClientFactories::TypeNameFor(Engine::RuntimePlatform::Android),
              "AdMediation.Plugins.Android.NativeClientFactory,AdMediation.Android");
    EXPECT_EQ(NativeClientFactories::TypeNameFor(Engine::RuntimePlatform::IPhonePlayer),
              "AdMediation.Plugins.IOS.NativeClientFactory,AdMediation.iOS");
    try {
        NativeClientFactories::TypeNameFor(Engine::RuntimePlatform::LinuxPlayer);
        // Reached only if nothing was thrown. This form is used instead of EXPECT_THROW where the
        // message has to be compared too.
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Do not support LinuxPlayer");
    }
    // An unknown name gives null, not an exception, which leaves the caller to decide how to
    // report it.
    EXPECT_EQ(NativeClientFactories::Create("Nobody.Factory,Nowhere"), nullptr);
    // A maker is registered but its object isn't a client factory. Create() throws here, so this
    // mistake can't be confused with a name that nobody registered.
    NativeClientFactories::Register("Not.A.Factory", [] { return std::make_shared<Core::RegisteredObject>(); });
    EXPECT_THROW(NativeClientFactories::Create("Not.A.Factory"), std::bad_cast);

    // The editor's factory works here; the Android one refuses to.
    EXPECT_EQ(MediationController::DefaultConfigName(), "mediation_default_controller_android");
    EXPECT_NO_THROW(MediationController::Factory().CreateGroupKeyStore());
    // The Android factory can be made and asked for its platform anywhere. It refuses only when
    // asked to create something that needs the Android runtime.
    auto android = NativeClientFactories::Create(NativeClientFactories::AndroidTypeName);
    ASSERT_NE(android, nullptr);
    EXPECT_EQ(android->NativePlatform(), Core::NativePlatform::Android);
    try {
        android->CreateGroupKeyStore();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Called CreateGroupKeyStore on non-Android runtime");
    }
}

// Two different failures: LinuxPlayer has no type name at all, while the iPhone has a name for
// which no factory is registered. Both appear at the first Instance() call, before any
// initialization is asked for.
TEST_F(MediationTest, AnUnsupportedPlatformFailsTheFirstUse) {
    Start({.platform = Engine::RuntimePlatform::LinuxPlayer});
    EXPECT_THROW(MediationController::Instance(), std::logic_error);
    engine_.reset();
    Start({.platform = Engine::RuntimePlatform::IPhonePlayer});
    try {
        MediationController::Instance();
        ADD_FAILURE();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "No native client factory is registered as AdMediation.Plugins.IOS.NativeClientFactory,AdMediation.iOS");
    }
}

TEST_F(MediationTest, ClassValuesAndPredicates) {
    Start();
    EXPECT_EQ(MediationController::CacheConfigPath(), folder_.path() / "persistent" / "_cache_m");
    EXPECT_EQ(MediationController::MonitorConfigPath(), folder_.path() / "persistent" / "_monitor_config_m.json");
    auto& controller = MediationController::Instance();
    // DebugPackage and DebugBuild are separate facts. The first follows the application
    // identifier, as the end of this test shows, so a debug build alone doesn't set it.
    EXPECT_FALSE(controller.DebugPackage());
    EXPECT_TRUE(controller.DebugBuild());
    EXPECT_EQ(controller.State(), Core::MediationInitState::Uninitialize);
    // Both conditions must hold: AppLovin with Interstitial fails on the format, and AdMob with
    // Banner fails on the platform.
    EXPECT_TRUE(MediationController::IsAppLovinBannerOrReward(50027, Api::AdFormat::Reward));
    EXPECT_FALSE(MediationController::IsAppLovinBannerOrReward(50027, Api::AdFormat::Interstitial));
    EXPECT_FALSE(MediationController::IsAppLovinBannerOrReward(50002, Api::AdFormat::Banner));
    EXPECT_NE(Core::MainThreadDispatcher::Existing(), nullptr);  // made with the controller

    const auto& info = Config::DeviceInfoCache::Snapshot();
    EXPECT_EQ(info.OsName, "Android");
    EXPECT_EQ(info.FirstInstallTime, 1704067200000);
    // The snapshot was already taken above, so a later change on the native side must not show in
    // it.
    Platform::Mediation::NativeMediation::SetAppInfo({.osName = "changed"});
    EXPECT_EQ(Config::DeviceInfoCache::Snapshot().OsName, "Android");  // read once
    engine_.reset();
    Start({.identifier = "com.EngineTestRunner.EngineTestRunner"});
    EXPECT_TRUE(MediationController::Instance().DebugPackage());
}

// Factories are registered with the fallback third and CsMaxV7 after it. Since 1032 still finds
// CsMaxV7, the choice can't be a plain walk through the factories in registration order that stops
// at the fallback.
TEST_F(MediationTest, StrategiesComeInTheirOrderWithBiddingNonBiddingAsFallback) {
    Start();
    auto& controller = MediationController::Instance();
    // With no factory registered, not even the fallback exists, and the request must fail instead
    // of returning null.
    EXPECT_THROW(controller.CreateStrategy({nullptr, nullptr, 1024}), std::logic_error);
    for (const auto kind : {Core::ConcurrencyKind::Parallel, Core::ConcurrencyKind::CsV10,
                            Core::ConcurrencyKind::BiddingNonBidding, Core::ConcurrencyKind::CsMaxV7}) {
        // The kind is captured by value because the factory is called after the loop has moved on.
        controller.RegisterStrategyFactory(
            {kind, [kind](const Core::StrategyRequest&) { return std::make_shared<Request::IRequestStrategy>(kind); }});
    }
    // The first two request members are null, so the concurrent number alone has to decide the
    // kind.
    const auto kindFor = [&](std::int32_t concurrent) { return controller.CreateStrategy({nullptr, nullptr, concurrent})->kind; };
    EXPECT_EQ(kindFor(1033), Core::ConcurrencyKind::Parallel);
    EXPECT_EQ(kindFor(1026), Core::ConcurrencyKind::CsV10);
    EXPECT_EQ(kindFor(1032), Core::ConcurrencyKind::CsMaxV7);
    EXPECT_EQ(kindFor(1031), Core::ConcurrencyKind::BiddingNonBidding);
    EXPECT_EQ(kindFor(1028), Core::ConcurrencyKind::BiddingNonBidding);  // no CsV11 factory
    EXPECT_EQ(kindFor(9999), Core::ConcurrencyKind::BiddingNonBidding);
}

// Clients are made once and shared: two Get() calls must return the same pointer, so state kept in
// a client is seen by whoever asks for that network.
TEST_F(MediationTest, TheRegistryMakesOneClientPerNetwork) {
    Start();
    using Clients::PlatformRegistry;
    EXPECT_EQ(PlatformRegistry::Get(Api::Platform::Admob), PlatformRegistry::Get(Api::Platform::Admob));
    EXPECT_NE(dynamic_cast<Clients::ApplovinPlatformClient*>(PlatformRegistry::Get(Api::Platform::Applovin).get()),
              nullptr);
    try {
        PlatformRegistry::Get(Api::Platform::CoreFramework);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Dot support for platform CoreFramework");
    }
    // False and an exception mean different things. Facebook is a known network without a platform
    // configuration, while CoreFramework has no entry to read the answer from.
    EXPECT_FALSE(PlatformRegistry::HasPlatformConfiguration(Api::Platform::Facebook));
    EXPECT_TRUE(PlatformRegistry::HasPlatformConfiguration(Api::Platform::Adx));
    try {
        PlatformRegistry::HasPlatformConfiguration(Api::Platform::CoreFramework);
        ADD_FAILURE();
    } catch (const Clients::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "Don't found PlatformConfiguration Annotation for platform CoreFramework");
    }
    EXPECT_EQ(PlatformRegistry::TestAppIdOf(Api::Platform::Admob), "ca-app-pub-3940256099942544~3347511713");
    // A network without a test app id gives an empty optional, and so does CoreFramework: unlike
    // the two calls above, this one doesn't throw for it.
    EXPECT_EQ(PlatformRegistry::TestAppIdOf(Api::Platform::Aps), std::nullopt);
    EXPECT_EQ(PlatformRegistry::TestAppIdOf(Api::Platform::CoreFramework), std::nullopt);
}

// In the editor even CoreFramework gets a client, where a device throws. The test app ids don't
// follow that switch and stay the ones of the device clients.
TEST_F(MediationTest, TheEditorGetsEditorClientsButDeviceTestAppIds) {
    Start({.platform = Engine::RuntimePlatform::Editor, .editor = true});
    using Clients::PlatformRegistry;
    EXPECT_NE(dynamic_cast<Clients::EditorPlatformClient*>(PlatformRegistry::Get(Api::Platform::CoreFramework).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<Clients::EditorPlatformClient*>(PlatformRegistry::Get(Api::Platform::Admob).get()), nullptr);
    EXPECT_EQ(PlatformRegistry::TestAppIdOf(Api::Platform::Admob), "ca-app-pub-3940256099942544~3347511713");
}

// The networks build test ids in different ways. Facebook puts a format code before the unit id,
// so "123" for Reward ends in "#123". AdMob answers with Google's public sample unit for the
// format. AppLovin derives 16 hexadecimal digits, and Aps returns the id it was given.
TEST_F(MediationTest, TestUnitIdsPerNetwork) {
    Start();
    using Api::AdFormat;
    Clients::FacebookPlatformClient facebook;
    EXPECT_EQ(facebook.GetTestUnitId(AdFormat::Reward, "123"), "VID_HD_9_16_39S_APP_INSTALL#123");
    EXPECT_EQ(facebook.GetTestUnitId(AdFormat::Banner, "1"), "IMG_16_9_APP_INSTALL#1");
    // An unknown format is refused rather than mapped to some default code.
    EXPECT_THROW(facebook.GetTestUnitId(AdFormat::UnKnown, "1"), std::out_of_range);
    Clients::AdmobPlatformClient admob;
    EXPECT_EQ(admob.GetTestUnitId(AdFormat::Interstitial, "x"), "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(admob.GetTestUnitId(AdFormat::Banner, "x"), "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(admob.GetTestUnitId(AdFormat::Reward, "x"), "ca-app-pub-3940256099942544/5224354917");
    Clients::ApplovinPlatformClient max;
    const std::string first = max.GetTestUnitId(AdFormat::Interstitial, "x");
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
    // A new client object must give the same id, so it can't come from a random source or from
    // state kept in the client.
    EXPECT_EQ(Clients::ApplovinPlatformClient().GetTestUnitId(AdFormat::Interstitial, "x"), first);
    EXPECT_NE(max.GetTestUnitId(AdFormat::Reward, "x"), first);
    EXPECT_EQ(Clients::ApsPlatformClient().GetTestUnitId(AdFormat::Reward, "aps"), "aps");
}

// The size is checked before a client is made: 320x100 throws and names the size, while a medium
// rectangle passes the check.
TEST_F(MediationTest, ABannerOfAnOddSizeIsRefusedBeforeAnyClient) {
    Start();
    Clients::AdmobPlatformClient admob;
    Clients::ClientRequest request;
    request.Format = Api::AdFormat::Banner;
    request.BannerSize = Core::AdSize(320, 100);
    try {
        admob.CreateClient(request);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Do not support 320x100");
    }
    request.BannerSize = Core::AdSize::MediumRectangle();
    EXPECT_EQ(admob.CreateClient(request), nullptr);  // the banner clients join with the loaders
}

// Parse() takes a flag, the file's text and a second flag. With the first one false it throws the
// missing-file message. The second decides what blank text means: an exception when true, empty
// settings when false.
TEST_F(MediationTest, SettingsFileTable) {
    Start();
    using Config::MediationSettings;
    // Fields absent from the file take their defaults, here eight usage descriptions and no
    // platforms. An app id without a system prefix serves both systems.
    const auto onlyAppId = MediationSettings::Parse(true, R"({"appId":"7"})", true);
    EXPECT_EQ(onlyAppId->userTrackingUsageDescriptions.size(), 8u);
    EXPECT_EQ(onlyAppId->userTrackingUsageDescriptions[1].content, "我们使用设备信息来提供个性化的广告和内容。");
    EXPECT_EQ(onlyAppId->userTrackingUsageDescriptions[3].language, Config::UsageLanguage::Fr);
    EXPECT_TRUE(onlyAppId->localizeUserTrackingUsageDescriptionSetting);
    EXPECT_TRUE(onlyAppId->platforms.empty());
    EXPECT_EQ(onlyAppId->GetAppId(Core::NativePlatform::Android), "7");
    EXPECT_EQ(onlyAppId->GetAppId(Core::NativePlatform::IOS), "7");

    // The id is split at "~", with "a-" marking the Android part and "i-" the iOS part. A platform
    // is enabled for a system when it has a version name for it, and the entry with platformId 0
    // is left out. That leaves one for Android, the third entry, and one for iOS, the first.
    const auto perSystem = MediationSettings::Parse(true, R"({"appId":"a-111~i-222","platforms":[
        {"platformId":50002,"iosVersionName":"1"},{"platformId":0,"androidVersionName":"1"},
        {"platformId":50002,"androidVersionName":"2","metaKeys":{"android":"second"}}]})", true);
    EXPECT_EQ(perSystem->GetAppId(Core::NativePlatform::Android), "111");
    EXPECT_EQ(perSystem->GetAppId(Core::NativePlatform::IOS), "222");
    EXPECT_EQ(perSystem->GetEnabledPlatforms(Core::NativePlatform::Android).size(), 1u);
    EXPECT_EQ(perSystem->GetEnabledPlatforms(Core::NativePlatform::IOS).size(), 1u);
    EXPECT_EQ(perSystem->GetPlatform(Api::Platform::Admob).iosVersionName, "1");  // the first of two
    // A network that isn't in the list gives an entry marked CoreFramework instead of an
    // exception, so callers have to look at platformId.
    EXPECT_EQ(perSystem->GetPlatform(Api::Platform::Aps).platformId, Api::Platform::CoreFramework);

    try {
        // Only an iOS part is present. Asking for the Android id throws instead of handing over
        // the iOS one.
        MediationSettings::Parse(true, R"({"appId":"i-1"})", true)->GetAppId(Core::NativePlatform::Android);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "请在Mediation配置面板配置 Android AppId");
    }
    try {
        MediationSettings::Parse(false, "", true);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), MediationSettings::MissingMessage);
    }
    EXPECT_THROW(MediationSettings::Parse(true, " \t", true), std::runtime_error);
    EXPECT_TRUE(MediationSettings::Parse(true, " \t", false)->appId.empty());
    // The false flag forgives blank text only; text that is broken JSON still throws.
    EXPECT_THROW(MediationSettings::Parse(true, "{", false), Engine::JsonException);
    EXPECT_EQ(MediationSettings::Load(true)->appId, "a-111~i-222");  // the test's resource
}

TEST_F(MediationTest, BannerMarginsAndNativeFacts) {
    Start();
    using Config::MediationPrefs;
    // Nothing is stored yet for this size, which reads as zero margins and not as an error.
    EXPECT_EQ(MediationPrefs::GetVerticalMargins(Core::AdSize::Banner()), std::make_pair(0, 0));
    MediationPrefs::SetVerticalMargins(Core::AdSize::Banner(), 12, 34);
    // The key is width and height, and the value holds four numbers with the two vertical margins
    // in second and fourth place. Code that reads the store natively depends on these positions.
    EXPECT_EQ(Platform::Mediation::NativeMediation::StoreGet("banner_margins", "320_50"), "0,12,0,34");
    EXPECT_EQ(MediationPrefs::GetVerticalMargins(Core::AdSize::Banner()), std::make_pair(12, 34));
    Platform::Mediation::NativeMediation::StoreSet("banner_margins", "728_90", "0,x");
    // Stored text that isn't a number throws, in contrast to the missing entry above.
    EXPECT_THROW(MediationPrefs::GetVerticalMargins(Core::AdSize::Leaderboard()), std::invalid_argument);
    // Here a missing entry does throw: no default time is made up.
    EXPECT_THROW(MediationPrefs::AppResumedTimeSeconds(), std::invalid_argument);
    Platform::Mediation::NativeMediation::StoreSet("configuration", "app_resumed_time", "1704067205999");
    // The store holds milliseconds and the result is in whole seconds, cut off and not rounded:
    // 1704067205999 gives 1704067205.
    EXPECT_EQ(MediationPrefs::AppResumedTimeSeconds(), 1704067205);
    // Reading ignores letter case, so "TRUE" counts as well as the "True" that the entry object
    // writes.
    Platform::Mediation::NativeMediation::StoreSet("configuration", "adaptive_banner", "TRUE");
    EXPECT_TRUE(MediationPrefs::IsAdaptiveBanner());
    MediationPrefs::SetIosAttAllowed(false);
    EXPECT_EQ(Platform::Mediation::NativeMediation::StoreGet("configuration", "key_ios_att_allowed"), "False");
    EXPECT_EQ(MediationPrefs::DeviceInfoText(), std::nullopt);
}

}  // namespace
}  // namespace mediation_test
