/*
 * Exercises the public entry point that a game calls: revenue broadcasts, device and banner facts,
 * the privacy form and the log switch. A raised revenue passes through the test-mode floor, is
 * logged and then reaches the subscribers as an AdInfo. The banner settings go through the native
 * store and the form through the consent answers, so the tests set those and read the result back
 * through the entry object. Start() comes first in each test, since it fixes the identifier,
 * platform and build kind that decide the behaviour.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "Engine/Screen.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Core/ConsentManager.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/NativeMediation.h"

namespace mediation_test {
namespace {

using MorrowMediation::Api::AdFormat;
using MorrowMediation::Api::AdInfo;
using MorrowMediation::Api::AdValue;
using MorrowMediation::Clients::AdNetworkInfo;
using Entry = MorrowMediation::Api::MorrowMediation;

// One revenue report: the amount passed in, the amount subscribers must see, and the log line
// expected for it.
struct RevenueCase {
    bool testMode;
    std::int64_t value;
    std::int64_t raised;
    const char* line;  // null: no line
};

// The rows sit around the floor of 100000. In test mode 0 is raised to it, 100000 stays, and
// 100001 passes unchanged. Outside test mode even 5 is left alone and no line is logged.
TEST_F(MediationTest, TestModeRaisesSmallRevenueToTheFloor) {
    const std::vector<RevenueCase> cases = {
        {true, 0, 100000, "Uac broadcast => adFormat:Reward,platform:Admob,value:100000,originValue:0"},
        {true, 100000, 100000, "Uac broadcast => adFormat:Reward,platform:Admob,value:100000,originValue:100000"},
        {true, 100001, 100001, "Uac broadcast => adFormat:Reward,platform:Admob,value:100001,originValue:100001"},
        {false, 5, 5, nullptr},
    };
    for (const auto& c : cases) {
        Start({.identifier = c.testMode ? "com.sorvex.demo.test" : "com.sorvex.demo"});
        std::vector<AdInfo> seen;
        Entry::Instance().SubscribeAdRevenuePaid([&](const AdInfo& info) { seen.push_back(info); });
        AdValue value(c.value, "USD");
        Entry::Instance().RaiseAdRevenuePaid("unit-1", AdFormat::Reward, 50002, value, std::nullopt);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].AdValue.Value, c.raised);
        EXPECT_EQ(value.Value, c.raised);  // in the caller's object
        // No network details were passed, so the id falls back to the platform that raised the
        // revenue.
        EXPECT_EQ(seen[0].NetworkId, 50002);
        EXPECT_EQ(seen[0].UnitId, "unit-1");
        if (c.line != nullptr) {
            // Comparing the whole list also shows that nothing else was logged.
            EXPECT_EQ(MediationLines(), std::vector<std::string>{c.line});
        } else {
            EXPECT_TRUE(MediationLines().empty());
        }
        // The handler refers to this row's seen, so it must not outlive the iteration. The next
        // row starts an engine of its own.
        engine_.reset();
    }
}

// AppLovin can serve an ad from another network. An id of -1 means that none is known, and the
// platform's 50027 is kept; 50002 replaces it in NetworkId.
TEST_F(MediationTest, AppLovinRevenueTakesTheServingNetworkId) {
    Start({.identifier = "com.sorvex.demo.test"});
    std::vector<AdInfo> seen;
    Entry::Instance().SubscribeAdRevenuePaid([&](const AdInfo& info) { seen.push_back(info); });
    AdValue first(2500000, "USD");
    Entry::Instance().RaiseAdRevenuePaid("max-unit", AdFormat::Interstitial, 50027, first,
                                         AdNetworkInfo{"home", -1, "AppLovin", "max-placement"});
    AdValue second(7, "USD");
    Entry::Instance().RaiseAdRevenuePaid("max-unit", AdFormat::Interstitial, 50027, second,
                                         AdNetworkInfo{"home", 50002, "Google AdMob", "ca-app-pub-x"});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].NetworkId, 50027);
    EXPECT_EQ(seen[1].NetworkId, 50002);
    EXPECT_EQ(seen[1].PlacementName, "home");
    EXPECT_EQ(seen[1].NetworkName, "Google AdMob");
    EXPECT_EQ(seen[1].NetworkPlacement, "ca-app-pub-x");
    // Platform still names AppLovin while NetworkId names the network that served the ad. The
    // amount is 100000 because the 7 passed in was below the test-mode floor.
    EXPECT_EQ(seen[1].ToString(),
              "AdInfo => AdFormat: Interstitial, Platform: 50027, UnitId: max-unit, AdValue: Value: 100000, "
              "CurrencyCode: USD, PlacementName: home, NetworkId: 50002, NetworkName: Google AdMob, "
              "NetworkPlacement: ca-app-pub-x");
    // Index 1 is the second broadcast. The network fields follow the amounts when details were
    // passed; the rows above without details end at originValue.
    EXPECT_EQ(MediationLines()[1],
              "Uac broadcast => adFormat:Interstitial,platform:Applovin,value:100000,originValue:7,"
              "networkId:50002,networkName:Google AdMob,networkPlacement:ca-app-pub-x,PlacementName:home");
}

// The floor and the log line don't depend on a listener. Platform 50099 has no name, so the line
// prints the number.
TEST_F(MediationTest, WithoutSubscribersTheFloorAndLineStillApply) {
    Start({.identifier = "com.sorvex.demo.test"});
    AdValue value(0, "USD");
    Entry::Instance().RaiseAdRevenuePaid("u", AdFormat::Banner, 50099, value, std::nullopt);
    EXPECT_EQ(value.Value, 100000);
    EXPECT_EQ(MediationLines(),
              std::vector<std::string>{"Uac broadcast => adFormat:Banner,platform:50099,value:100000,originValue:0"});
}

// The throwing handler comes first, so later can only count if the exception is caught per
// handler. Once the token is unsubscribed, the second broadcast adds to later but not to the
// exceptions.
TEST_F(MediationTest, AThrowingRevenueHandlerLeavesTheLaterOnes) {
    Start();
    int later = 0;
    const auto token = Entry::Instance().SubscribeAdRevenuePaid([](const AdInfo&) { throw std::runtime_error("game bug"); });
    Entry::Instance().SubscribeAdRevenuePaid([&](const AdInfo&) { ++later; });
    AdValue value(1, "USD");
    Entry::Instance().RaiseAdRevenuePaid("u", AdFormat::Banner, 50002, value, std::nullopt);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(Exceptions().size(), 1u);
    EXPECT_TRUE(Entry::Instance().UnsubscribeAdRevenuePaid(token));
    Entry::Instance().RaiseAdRevenuePaid("u", AdFormat::Banner, 50002, value, std::nullopt);
    EXPECT_EQ(later, 2);
    EXPECT_EQ(Exceptions().size(), 1u);
}

// The short side in pixels is divided by dpi / 160. 1200 / (320 / 160) = 600 counts as a pad,
// while 1080 / (480 / 160) = 360 does not.
TEST_F(MediationTest, IsPadFollowsTheShortSideInDensityIndependentPixels) {
    Start();
    Engine::Screen::SetResolution(1200, 1920);
    Engine::Screen::SetDpi(320);
    EXPECT_TRUE(Entry::Instance().IsPadDevice());
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Screen::SetDpi(480);
    EXPECT_FALSE(Entry::Instance().IsPadDevice());
}

TEST_F(MediationTest, AdaptiveBannerIsKeptInTheNativeStore) {
    Start();
    auto& entry = Entry::Instance();
    EXPECT_FALSE(entry.AdaptiveBanner());
    entry.SetAdaptiveBanner(true);
    EXPECT_TRUE(entry.AdaptiveBanner());
    // The flag is stored as the text "True", the form that the native side holds.
    EXPECT_EQ(Platform::Mediation::NativeMediation::StoreGet("configuration", "adaptive_banner"), "True");
    // Turning the adaptive banner on doesn't set a height: it reads as 0 until one is stored.
    EXPECT_EQ(entry.GetAdaptiveBannerHeightInPx(), 0);
    Platform::Mediation::NativeMediation::StoreSet("configuration", "adaptive_banner_height_in_px", "144");
    EXPECT_EQ(entry.GetAdaptiveBannerHeightInPx(), 144);

    // The store is a file: a new engine over the same folder reads it back.
    engine_.reset();
    Start();
    EXPECT_TRUE(Entry::Instance().AdaptiveBanner());
}

// In the editor the height is computed from the screen, so nothing is put into the store first.
// The numbers are chosen to land on a half: 440 / 160 x 50 = 137.5, which must round up to 138.
TEST_F(MediationTest, TheEditorComputesTheAdaptiveBannerHeight) {
    Start({.platform = Engine::RuntimePlatform::Editor, .editor = true});
    Engine::Screen::SetResolution(1080, 1920);
    Engine::Screen::SetDpi(440);
    // truncate(440 / 160 x 50 + 0.5) = 138, x 1920 / 1920.
    EXPECT_EQ(Entry::Instance().GetAdaptiveBannerHeightInPx(), 138);
}

TEST_F(MediationTest, PrivacyOptionsFormReportsItsResult) {
    Start();
    auto& entry = Entry::Instance();
    EXPECT_TRUE(entry.UmpPrivacyOptionsRequired());
    entry.ShowUmpPrivacyOptionsForm();  // the editors' form never reports
    EXPECT_EQ(MediationLines(), std::vector<std::string>{"Showing privacy options form."});

    // The answers stand in for the consent form's outcome and must be set before the form is
    // shown. This time the form reports back, with an error.
    MorrowMediation::Core::ConsentAnswers answers;
    answers.privacyFormReports = true;
    answers.privacyFormError = MorrowMediation::Core::FormError{3, "dismissed"};
    MorrowMediation::Core::ConsentManager::SetAnswers(answers);
    entry.ShowUmpPrivacyOptionsForm();
    // Only the last line is compared, because the lines logged by the earlier call are still in
    // the list.
    EXPECT_EQ(MediationLines().back(), "Ump ShowPrivacyOptionsForm 结果：errorCode=3 errorMsg=dismissed");
}

// A build without debug starts with the log silent, and SetDebugMode turns it on while running.
// One line at the end, not two, shows that the message from the silent call was dropped and not
// held back for later.
TEST_F(MediationTest, SetDebugModeSwitchesTheLog) {
    Start({.debugBuild = false});
    auto& entry = Entry::Instance();
    AdValue value(1, "USD");
    entry.ShowUmpPrivacyOptionsForm();
    EXPECT_TRUE(MediationLines().empty());
    entry.SetDebugMode(true);
    entry.ShowUmpPrivacyOptionsForm();
    EXPECT_EQ(MediationLines().size(), 1u);
}

}  // namespace
}  // namespace mediation_test
