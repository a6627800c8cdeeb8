/*
 * Checks which configuration the mediation controller applies at start-up and what it stores,
 * reports and hands to the native side as a result. A table of cases writes an optional cache
 * file, runs InitializeAsync for some frames and compares the controller's state, its groups and
 * the logged exceptions. The remaining tests follow the same path to the first-open event, the
 * network app keys and the stored AppLovin placement ids. Start() has to come first, and a cache
 * file has to be written before InitializeAsync is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MediationTestKit.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "MorrowMediation/Config/MediationKeyStore.h"
#include "MorrowMediation/Config/MediationPrefs.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Platform/Mediation/NativeMediation.h"
#include "Support/File.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Config;
using MorrowMediation::Api::AdFormat;
using MorrowMediation::Api::Platform;
using MorrowMediation::Core::MediationController;
using MorrowMediation::Core::MediationInitState;

// The MAX unit (50027) stands before the AdMob one (50002) on purpose for the tests below: the
// network start order expected later is the reverse, so it can't come from this list's order.
constexpr const char* Cached =
    R"({"status":"ok","data":{"app_id":"111","controller":[
        {"app_placement_id":"cached_inter","ad_style":"1","concurrent":1024,
         "ad":[{"platform_id":50027,"placement_app_id":"max-app","placement_id":"max-inter"},
               {"platform_id":50002,"placement_app_id":"ca-app","placement_id":"ca-inter"}]}],
        "config_global":{"adx_switch":"on"}}})";

// The defaults describe the run without a cache, where the default configuration is applied, so a
// row states only what differs from that. Designated initializers must name the fields in the
// order declared here, so moving a field means reordering the rows that use it.
struct CoreCase {
    const char* name;
    // Null stands for a missing default file and "" for one that exists but has no content; the
    // two fail with different messages.
    const char* defaultConfiguration = DefaultConfiguration();
    // Without a value no cache file is written, which differs from a cache whose text is bad.
    std::optional<std::string> cache;
    MediationInitState state = MediationInitState::Initialized;
    const char* placement = "reward_main";  // the applied group; null when none is applied
    // Compared only when a placement is expected, so the failing rows leave it at NONE without
    // meaning anything by it.
    SwitchState adx = SwitchState::NONE;
    const char* failure = nullptr;          // the core step's message on the sink
    bool cacheRemoved = false;              // a cache that did not parse is gone
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CoreCase. The tests themselves are called Case0, Case1 and so on, and this is what puts the
// readable name into a failure.
void PrintTo(const CoreCase& c, std::ostream* out) {
    *out << c.name;
}

class CoreStepTable : public MediationTest, public ::testing::WithParamInterface<CoreCase> {};

TEST_P(CoreStepTable, AppliesTheCacheOrTheDefault) {
    const CoreCase& c = GetParam();
    EngineSetup setup;
    setup.defaultConfiguration = c.defaultConfiguration;
    Start(setup);
    const auto cachePath = folder_.path() / "persistent" / "_cache_m";
    if (c.cache) Support::File::WriteAtomic(cachePath, *c.cache);

    // The callback must run exactly once in the failing rows too: completion says that the
    // start-up ended, not that it succeeded. The state tells the two apart.
    int completions = 0;
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync([&] { ++completions; });
    Step(30);

    MediationController& controller = MediationController::Instance();
    EXPECT_EQ(controller.State(), c.state);
    EXPECT_EQ(completions, 1);
    const auto& groups = controller.DefaultAdService()->UnitGroups();
    // A failed start leaves the list empty rather than partly filled.
    if (c.placement == nullptr) {
        EXPECT_TRUE(groups.empty());
    } else {
        // A fatal check, because the lines after it index the first group.
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].PlacementId(), c.placement);
        EXPECT_EQ(controller.DefaultAdService()->GetGlobal().AdxSwitch(), c.adx);
        // Networks carry their position in the group, counted from 0. The cached group has two
        // units and so must give 0 and 1.
        for (std::size_t i = 0; i < groups[0].Networks().size(); ++i) {
            EXPECT_EQ(groups[0].Networks()[i].OrderIndex(), static_cast<int>(i));
        }
    }
    // A cache that can't be used is not an error: the torn and garbage rows fall back to the
    // default and must leave the sink empty.
    if (c.failure == nullptr) {
        EXPECT_TRUE(Exceptions().empty());
    } else {
        ASSERT_EQ(Exceptions().size(), 1u);
        // The message is searched for as a part of the logged text, so the sink may add words
        // around it.
        EXPECT_NE(Exceptions()[0].text.find(c.failure), std::string::npos) << Exceptions()[0].text;
    }
    if (c.cacheRemoved) {
        EXPECT_FALSE(std::filesystem::exists(cachePath));
    }
}

// The first 60 characters end just after the opening bracket of "controller", before the first
// group. The text therefore starts as valid JSON and breaks off inside an array.
const std::string Torn = std::string(Cached).substr(0, 60);

// The rows form three sets. A cache with groups wins, and its switch value ON is kept. A cache
// that lacks groups or data, or does not parse, gives way to the default. With no cache, a bad
// default ends in InitializeFailed. The last row uses app 112 while the test settings give 111 for
// Android, so the default is refused although it parses. The generated names use the index because
// GoogleTest allows no spaces or punctuation in them.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoreStepTable,
    ::testing::Values(
        CoreCase{.name = "no cache: the default, its switch forced to NONE"},
        CoreCase{.name = "a cache with groups", .cache = Cached, .placement = "cached_inter", .adx = SwitchState::ON},
        CoreCase{.name = "a cached empty group list counts as none",
                 .cache = R"({"status":"ok","data":{"app_id":"111","controller":[]}})"},
        CoreCase{.name = "a cache without data", .cache = R"({"status":"ok"})"},
        CoreCase{.name = "a torn cache is removed", .cache = Torn, .cacheRemoved = true},
        CoreCase{.name = "a garbage cache is removed", .cache = "\x01garbage", .cacheRemoved = true},
        CoreCase{.name = "default missing",
                 .defaultConfiguration = nullptr,
                 .state = MediationInitState::InitializeFailed,
                 .placement = nullptr,
                 .failure = "Assets/AdMediation/Resources/mediation_default_controller_android.json does not exist, "
                            "please use the menu of Mediation/导入缺省配置 to import it"},
        CoreCase{.name = "default empty",
                 .defaultConfiguration = "",
                 .state = MediationInitState::InitializeFailed,
                 .placement = nullptr,
                 .failure = "Default mediation config file's content is null!"},
        CoreCase{.name = "default without data",
                 .defaultConfiguration = R"({"status":"ok"})",
                 .state = MediationInitState::InitializeFailed,
                 .placement = nullptr,
                 .failure = "Default mediation config file parse failed!"},
        CoreCase{.name = "default of another app",
                 .defaultConfiguration = R"({"status":"ok","data":{"app_id":"112","controller":[]}})",
                 .state = MediationInitState::InitializeFailed,
                 .placement = nullptr,
                 .failure = "Default mediation config file's appId is not matched settings file!"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Two engines run over the same folder, as two launches of one installation would. The first
// launch must store the time and report it; the second must find it stored, stay quiet and leave
// the value unchanged.
TEST_F(MediationTest, FirstOpenIsStoredAndReportedOnce) {
    Start();
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    Step(20);
    // Start-up may raise other events as well, so the list is filtered by name before counting.
    std::vector<Event> fot;
    for (const Event& event : events_) {
        if (event.name == "lib_ad_fot") fot.push_back(event);
    }
    ASSERT_EQ(fot.size(), 1u);
    ASSERT_EQ(fot[0].parameters.size(), 2u);
    EXPECT_EQ(fot[0].parameters[0].Key, "first_install_time");
    // std::get throws if the variant holds another type, so this also fixes the parameter as a
    // 64-bit integer.
    EXPECT_EQ(std::get<std::int64_t>(fot[0].parameters[0].Value), 1704067200000);
    EXPECT_EQ(fot[0].parameters[1].Key, "first_open_time");
    const std::int64_t openTime = std::get<std::int64_t>(fot[0].parameters[1].Value);
    EXPECT_EQ(MediationKeyStore::GetFirstOpenTime(), openTime);
    EXPECT_FALSE(MediationKeyStore::IsFirstOpen());

    // The old engine goes before the new one starts, and the recorded events are cleared so that
    // the first launch's report can't be mistaken for one from the second.
    engine_.reset();
    events_.clear();
    Start();
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    Step(20);
    EXPECT_FALSE(MediationController::Instance().FirstOpen());
    for (const Event& event : events_) EXPECT_NE(event.name, "lib_ad_fot");
    EXPECT_EQ(MediationKeyStore::GetFirstOpenTime(), openTime);
}

// Follows the app keys from the cached configuration to the native InitializeNetwork calls. AdMob
// is expected first although the cache lists MAX before it.
TEST_F(MediationTest, TheAppliedConfigurationNamesTheNetworkAppKey) {
    Start();
    Support::File::WriteAtomic(folder_.path() / "persistent" / "_cache_m", Cached);
    MorrowMediation::Api::MorrowMediation::Instance().InitializeAsync(nullptr);
    Step(20);
    const auto starts = ::Platform::Mediation::NativeMediation::Journal().Entries("InitializeNetwork");
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].args["appKey"], "ca-app");    // from the configuration
    EXPECT_EQ(starts[1].args["appKey"], "max-app");
    EXPECT_EQ(starts[2].args["appKey"], "aps-key");   // none configured: the settings' key
    // The group's ad_style "1" puts max-inter under Interstitial. Formats without a unit are
    // written as empty arrays, not left out.
    EXPECT_EQ(::Platform::Mediation::NativeMediation::StoreGet("configuration", "key_applovin_placement_ids"),
              R"({"Banner":[],"Interstitial":["max-inter"],"Reward":[]})");
}

// Fills only the fields that the placement map tests need; the others keep their defaults.
UnitGroupConfig Group(const char* id, const char* style, std::vector<std::pair<int, const char*>> units) {
    UnitGroupConfig group;
    group.app_placement_id = id;
    group.ad_style = style;
    for (const auto& [platform, unit] : units) {
        NetworkPlacement placement;
        placement.platform_id = platform;
        placement.placement_id = unit;
        group.ad.push_back(placement);
    }
    return group;
}

// For AppLovin, r1 offers m1 twice and r2 offers m2 and then m1, which leaves m1, m2 in order of
// first appearance. The AdMob units are filtered out by platform, and group x is dropped because
// style "9" matches none of the requested formats.
TEST_F(MediationTest, PlacementIdMapKeepsEachUnitOnceAndEveryFormat) {
    Start();
    const std::vector<UnitGroupConfig> groups = {
        Group("r1", "3", {{50027, "m1"}, {50002, "ca"}, {50027, "m1"}}),
        Group("r2", "3", {{50027, "m2"}, {50027, "m1"}}),
        Group("x", "9", {{50027, "other"}}),
        Group("b", "2", {{50002, "ca-b"}}),
    };
    const std::vector<AdFormat> formats = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Reward};
    const auto map = MediationPrefs::BuildPlacementIdMap(groups, Platform::Applovin, formats);
    // One entry per requested format, in the order requested, even where no unit was found.
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].first, AdFormat::Banner);
    EXPECT_TRUE(map[0].second.empty());
    EXPECT_TRUE(map[1].second.empty());
    EXPECT_EQ(map[2].second, (std::vector<std::string>{"m1", "m2"}));
    MediationPrefs::SaveApplovinPlacementIds(groups);
    EXPECT_EQ(::Platform::Mediation::NativeMediation::StoreGet("configuration", "key_applovin_placement_ids"),
              R"({"Banner":[],"Interstitial":[],"Reward":["m1","m2"]})");
    EXPECT_TRUE(HasLine(R"(初始化 Applovin 平台信息: {"Banner":[],"Interstitial":[],"Reward":["m1","m2"]})"));
}

TEST_F(MediationTest, InTestModeThePlacementIdMapAddsTheTestIds) {
    // The identifier ending in ".test" is what turns test mode on.
    Start({.identifier = "com.sorvex.demo.test"});
    const std::vector<UnitGroupConfig> groups = {Group("r1", "3", {{50027, "m1"}})};
    const auto map = MediationPrefs::BuildPlacementIdMap(groups, Platform::Applovin,
                                                         {AdFormat::Interstitial, AdFormat::Reward});
    ASSERT_EQ(map.size(), 2u);
    // Interstitial: the test id of the empty id only; Reward: m1, its test id, the empty id's.
    ASSERT_EQ(map[0].second.size(), 1u);
    ASSERT_EQ(map[1].second.size(), 3u);
    // The real id stays first and the test ids are added after it.
    EXPECT_EQ(map[1].second[0], "m1");
    EXPECT_EQ(map[1].second[1].size(), 16u);
    EXPECT_NE(map[1].second[1], map[1].second[2]);
    // The same keys give the same test ids again.
    EXPECT_EQ(MediationPrefs::BuildPlacementIdMap(groups, Platform::Applovin, {AdFormat::Reward})[0].second,
              map[1].second);
}

}  // namespace
}  // namespace mediation_test
