#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>
#include <vector>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Config/ConfigResponse.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Config;
using MorrowMediation::Api::AdFormat;
using MorrowMediation::Api::Platform;

TEST(ConfigModelTest, AdStyleReadsExactlyOneOfThreeCodes) {
    struct Row {
        const char* json;
        AdFormat format;
    };
    const Row rows[] = {
        {R"({"ad_style":"2"})", AdFormat::Banner},      {R"({"ad_style":"1"})", AdFormat::Interstitial},
        {R"({"ad_style":"3"})", AdFormat::Reward},      {R"({"ad_style":"4"})", AdFormat::UnKnown},
        {R"({"ad_style":""})", AdFormat::UnKnown},      {R"({})", AdFormat::UnKnown},
        {R"({"ad_style":" 2"})", AdFormat::UnKnown},    {R"({"ad_style":2})", AdFormat::UnKnown},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Engine::JsonUtility::FromJson<UnitGroupConfig>(row.json).AdFormat(), row.format) << row.json;
    }
}

// A locale whose decimal mark is a comma, as on many phones.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
};

TEST(ConfigModelTest, CsValueIsReadTheSameUnderEveryLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    struct Row {
        const char* value;
        double expected;
    };
    const Row rows[] = {{"1.5", 1.5}, {"abc", -1}, {"", -1}, {"  2.25 ", 2.25}, {"-3", -3}};
    for (const Row& row : rows) {
        CsIdValue entry{"unit", row.value};
        EXPECT_DOUBLE_EQ(entry.Value(), row.expected) << row.value;
    }
    EXPECT_DOUBLE_EQ(Engine::JsonUtility::FromJson<CsIdValue>(R"({"id":"u"})").Value(), -1);
    std::locale::global(previous);
}

TEST(ConfigModelTest, MissingGlobalGivesEmptyTablesAndSwitchNone) {
    const auto response = ConfigResponse::Parse(R"({"status":"ok","data":{"app_id":"a","controller":[]}})");
    ASSERT_TRUE(response && response->Data());
    const ConfigGlobal& global = response->Data()->Global();
    EXPECT_TRUE(global.CsIdValues().empty());
    EXPECT_TRUE(global.ApsMappings().empty());
    EXPECT_EQ(global.AdxSwitch(), SwitchState::NONE);
}

TEST(ConfigModelTest, AdxSwitchIsCaseSensitiveAndWrittenInCapitals) {
    struct Row {
        const char* text;
        SwitchState state;
    };
    const Row rows[] = {{"on", SwitchState::ON}, {"off", SwitchState::OFF}, {"ON", SwitchState::NONE},
                        {"", SwitchState::NONE}, {"Off", SwitchState::NONE}};
    for (const Row& row : rows) {
        ConfigGlobal global;
        global.adx_switch = row.text;
        EXPECT_EQ(global.AdxSwitch(), row.state) << row.text;
    }
    ConfigGlobal global;
    global.adx_switch = "on";
    global.SetAdxSwitch(SwitchState::NONE);
    EXPECT_EQ(global.adx_switch, "NONE");
    EXPECT_EQ(Engine::JsonUtility::ToJson(global), R"({"cs_id_value":[],"applovin_2_aps_mapping":[],"adx_switch":"NONE"})");
}

TEST(ConfigModelTest, FullDocumentReadsEveryFieldAndKeepsOrderIndexOutOfTheText) {
    const char* text = R"({"status":"fail","errno":3,"extra":1,"data":{"app_id":"a-1","ip_country":"DE",
        "controller":[{"app_placement_id":"p1","ad_style":"3","concurrent":1031,"timeout":9000,"conf_id":"c7",
        "ad":[{"platform_id":50027,"placement_app_id":"max","placement_id":"u1",
               "extra_data":{"ecpm":2.5,"monitorSuccess":true,"showSuccess":true}}]}],
        "config_global":{"cs_id_value":[{"id":"u1","value":"0.7"}],
                         "applovin_2_aps_mapping":[{"unit_id":"u1","aps_unit_id":"aps1"}],"adx_switch":"off"}}})";
    const auto response = ConfigResponse::Parse(text);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status(), "fail");
    EXPECT_EQ(response->Errno(), 3);
    const ConfigData& data = *response->Data();
    EXPECT_EQ(data.AppId(), "a-1");
    EXPECT_EQ(data.IpCountry(), "DE");
    ASSERT_EQ(data.Controller().size(), 1u);
    const UnitGroupConfig& group = data.Controller()[0];
    EXPECT_EQ(group.PlacementId(), "p1");
    EXPECT_EQ(group.Kind(), MorrowMediation::Core::ConcurrencyKind::CsMaxV6);
    EXPECT_EQ(group.Timeout(), 9000);
    EXPECT_EQ(group.ConfId(), "c7");
    ASSERT_EQ(group.Networks().size(), 1u);
    EXPECT_EQ(group.Networks()[0].Platform(), Platform::Applovin);
    EXPECT_FLOAT_EQ(group.Networks()[0].Stats().ecpm, 2.5f);
    EXPECT_TRUE(group.Networks()[0].Stats().monitorSuccess);
    EXPECT_EQ(data.Global().ApsMappings()[0].ApsUnitId(), "aps1");
    EXPECT_DOUBLE_EQ(data.Global().CsIdValues()[0].Value(), 0.7);
    EXPECT_EQ(data.Global().AdxSwitch(), SwitchState::OFF);

    NetworkPlacement unit = group.Networks()[0];
    unit.SetOrderIndex(4);
    EXPECT_EQ(Engine::JsonUtility::ToJson(unit).find("OrderIndex"), std::string::npos);
    EXPECT_EQ(group.ToString(),
              "timeout: 9000, PlacementId: p1, Mediums: [platform_id: 50027, placement_app_id: max, placement_id: u1, "
              "extra_data: ecpm: 2.5], Concurrent: CsMaxV6, ConfId: c7, AdFormat: Reward");
}

TEST(ConfigModelTest, EmptyTextHoldsNoDocumentAndBrokenTextRaises) {
    EXPECT_FALSE(ConfigResponse::Parse("  "));
    EXPECT_FALSE(ConfigResponse::Parse(R"({"status":"ok"})")->Data());
    EXPECT_FALSE(ConfigResponse::Parse(R"({"status":"ok","data":null})")->Data());
    EXPECT_THROW(ConfigResponse::Parse(R"({"status":"ok","data":{)"), Engine::JsonException);
    EXPECT_THROW(ConfigResponse::Parse("[1]"), Engine::JsonException);
}

TEST(ConfigModelTest, CompareToSortsHighestPriceFirstAndAdxTwinKeepsTheRest) {
    std::vector<NetworkPlacement> units(3);
    const float prices[] = {2.0f, 0.1f, 3.5f};
    for (int i = 0; i < 3; ++i) units[i].extra_data.ecpm = prices[i];
    std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    EXPECT_FLOAT_EQ(units[0].Stats().ecpm, 3.5f);
    EXPECT_FLOAT_EQ(units[1].Stats().ecpm, 2.0f);
    EXPECT_FLOAT_EQ(units[2].Stats().ecpm, 0.1f);

    NetworkPlacement admob;
    admob.SetPlatform(Platform::Admob);
    admob.placement_id = "ca-1";
    admob.extra_data.monitorSuccess = true;
    admob.SetOrderIndex(3);
    const NetworkPlacement twin = admob.AsAdxPlacement();
    EXPECT_EQ(twin.Platform(), Platform::Adx);
    EXPECT_EQ(twin.OrderIndex(), 0);
    EXPECT_EQ(twin.PlacementId(), "ca-1");
    EXPECT_TRUE(twin.Stats().monitorSuccess);  // the monitor is off

    UnitGroupConfig group;
    group.app_placement_id = "p";
    group.timeout = 5;
    const UnitGroupConfig copy = group.WithNetworks({admob});
    EXPECT_EQ(copy.PlacementId(), "p");
    EXPECT_EQ(copy.Timeout(), 5);
    EXPECT_EQ(copy.Networks().size(), 1u);
    EXPECT_TRUE(UnitGroupConfig{}.IsEmpty());
    EXPECT_FALSE(group.IsEmpty());
}

}  // namespace
}  // namespace mediation_test
