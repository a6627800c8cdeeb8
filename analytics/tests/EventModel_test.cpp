/*
 * Checks the data side of analytics without sending an event: how parameters and events keep their
 * kind and print, how parameters turn into Firebase ones, when privacy counts as processed, when
 * settings are valid, and how query strings are split. Plain TESTs need no environment. Those that
 * read the console or the provided settings run on AnalyticsTest, where a test's own changes must
 * come before the call that reads them.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AnalyticsFixture.h"
#include "Platform/Firebase/Parameter.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/EventInfo.h"
#include "Sorvex/Analysis/EventToken.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"
#include "Sorvex/Analysis/Utils/HttpUtils.h"

namespace AnalyticsTests {
namespace {

namespace A = Sorvex::Analysis;
using A::EventParameter;

// Has nothing but ToString(), so it can enter a parameter only as text: the "obj" row expects kind
// String and the value "described".
struct Described {
    std::string ToString() const { return "described"; }
};

TEST(EventModelTest, ParameterConversionsKeepTheThreeKinds) {
    const std::optional<std::string> absent;
    const char* nullText = nullptr;
    // The expected text doubles as the failure label, so a kind mismatch names its row.
    struct Case {
        EventParameter parameter;
        std::string_view type;
        std::string text;
    };
    // Braced rows pass name and value directly, pair rows go through the conversion from
    // std::pair. Integers widen to Int64 and float to Double, which is why 0.1f prints as
    // 0.10000000149011612, the exact float seen as a double. Everything else becomes String: a
    // missing value, a null pointer and an empty FormatDecimal print "null", and true prints
    // "True". A default parameter has an empty name and the kind None.
    const Case cases[] = {
        {{"i", 3}, "Int64", "i(Int64): 3"},
        {{"d", 0.5}, "Double", "d(Double): 0.5"},
        {{"s", "x"}, "String", "s(String): x"},
        {{"absent", absent}, "String", "absent(String): null"},
        {{"nullText", nullText}, "String", "nullText(String): null"},
        {std::pair<std::string, int>("i32", 7), "Int64", "i32(Int64): 7"},
        {std::pair<std::string, float>("single", 0.1f), "Double", "single(Double): 0.10000000149011612"},
        {std::pair<std::string, std::nullptr_t>("none", nullptr), "String", "none(String): null"},
        {std::pair<std::string, A::FormatDecimal>("dec", A::FormatDecimal()), "String", "dec(String): null"},
        {std::pair<std::string, A::FormatDecimal>("dec2", A::FormatDecimal(1.5, 2)), "String", "dec2(String): 1.50"},
        {std::pair<std::string, Described>("obj", Described{}), "String", "obj(String): described"},
        {std::pair<std::string, bool>("flag", true), "String", "flag(String): True"},
        {{"tiny", 1e-5}, "Double", "tiny(Double): 1E-05"},
        {EventParameter(), "None", "(None): "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.parameter.TypeName(), c.type) << c.text;
        EXPECT_EQ(c.parameter.ToString(), c.text);
    }
}

TEST(EventModelTest, FormatDecimalAndTextForms) {
    // The second argument is the number of decimals: 0 drops the point altogether, 3 pads 2.0 to
    // "2.000".
    EXPECT_EQ(A::FormatDecimal(2.0, 0).ToString(), "2");
    EXPECT_EQ(A::FormatDecimal(2.0, 3).ToString(), "2.000");
    EXPECT_EQ(A::FormatDecimalExtension::ToFormatDecimal(1.5f, 2).ToString(), "1.50");
    EXPECT_EQ(A::EventInfo("level_end", false, {{"level", 3}}).ToString(), "level_end => {level(Int64): 3}");
    EXPECT_EQ(A::EventInfo("empty", false, {}).ToString(), "empty => {}");
    // Parameters are joined by a comma without a space, and the flag, true here, leaves no trace
    // in the text.
    EXPECT_EQ(A::EventInfo("two", true, {{"a", 1}, {"b", "x"}}).ToString(), "two => {a(Int64): 1,b(String): x}");
    EXPECT_EQ(A::EventToken("t", "n").ToString(), "[Token:t，EventName:n]");
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F in one suite and this test
// needs the fixture's console.
class FirebaseConversionTest : public AnalyticsTest {};

TEST_F(FirebaseConversionTest, UnexpectedKindsBecomeUnsupportedWithOneWarning) {
    EventParameter flag("flag", 1);
    // Writing Value directly bypasses the constructors, which would have turned a bool into String
    // text, and so leaves a kind the conversion does not expect.
    flag.Value = true;
    const Platform::Firebase::Parameter converted = flag.ToFirebaseParameter();
    EXPECT_EQ(std::get<std::string>(converted.Data), "Unsupported");
    EXPECT_TRUE(console().Contains(Engine::LogType::Warning,
                                   "Firebase.Analytics.Parameter 遇到了预期外的参数 => flag:True"));
    EXPECT_EQ(std::get<std::int64_t>(EventParameter("i", 4).ToFirebaseParameter().Data), 4);
    EXPECT_EQ(std::get<double>(EventParameter("d", 0.25).ToFirebaseParameter().Data), 0.25);
    EXPECT_EQ(std::get<std::string>(EventParameter().ToFirebaseParameter().Data), "null");
    // Four conversions and one warning: the integer, the double and the empty parameter, which
    // becomes "null", log none.
    EXPECT_EQ(console().Lines(Engine::LogType::Warning).size(), 1u);
}

// Privacy state held in plain fields that the test sets itself. The setter is ignored and refusal
// stays false, so only the two versions can change the result.
struct FakePrivacy : A::IPrivacy {
    float agreed = 0, current = 1;
    bool PrivacyIsRefused() const override { return false; }
    void SetPrivacyIsRefused(bool) override {}
    float PrivacyAgreedVersion() const override { return agreed; }
    float PrivacyVersion() const override { return current; }
    A::IPrivacyWeb* LoadPrivacyWeb() override { return nullptr; }
    A::IPrivacyWeb* OpenPrivacyWeb(A::PrivacyAgreementType) override { return nullptr; }
    void ReleasePrivacyWeb() override {}
};

// The rule is agreed >= current: with current at 1, agreed 0 is unanswered, 1 just covers it, and
// 2 covers it with room to spare.
TEST(EventModelTest, PrivacyIsProcessedWhenTheAgreedVersionCoversTheCurrentOne) {
    FakePrivacy privacy;
    EXPECT_FALSE(A::AnalysisExtension::PrivacyIsProcessed(privacy));
    privacy.agreed = 1;
    EXPECT_TRUE(A::AnalysisExtension::PrivacyIsProcessed(privacy));
    privacy.agreed = 2;
    EXPECT_TRUE(A::AnalysisExtension::PrivacyIsProcessed(privacy));
}

using SettingsTest = AnalyticsTest;

TEST_F(SettingsTest, ValidityOfTheRecords) {
    namespace S = A::Setting;
    S::AdjustSetting adjust;
    // Blanks alone count as no token.
    adjust.AppToken = "   ";
    EXPECT_FALSE(adjust.IsValid());
    adjust.AppToken = "abc123def456";
    EXPECT_TRUE(adjust.IsValid());

    S::AppsFlyerSetting appsFlyer;
    EXPECT_FALSE(appsFlyer.IsValid());
    appsFlyer.DevKey = "key";
    EXPECT_TRUE(appsFlyer.IsValid());  // Android: no app id needed

    auto settings = Foundation::Settings::AnalysisSettingProvider::Provide();
    EXPECT_TRUE(settings->IsValid());
    // One vendor's missing record makes the whole settings object invalid.
    settings->AppsFlyerSetting.reset();
    EXPECT_FALSE(settings->IsValid());
    // Checked before the Facebook ids change, so that the error found below must come from that
    // change.
    EXPECT_FALSE(console().ContainsText(Engine::LogType::Error, "Facebook"));
    Platform::Facebook::FB::SetSettings({{"123", "0"}, "token"});
    EXPECT_FALSE(Foundation::Settings::AnalysisSettingProvider::Provide()->IsValid());
    EXPECT_TRUE(console().Contains(Engine::LogType::Error, "Facebook SDK has invalidate appId."));
}

TEST_F(SettingsTest, TextFormsMaskTheSecrets) {
    namespace S = A::Setting;
    EXPECT_EQ((S::ConfigKeyValue{"e", S::TickType::FirstSendTime, 24}.ToString()), "Key：e Util FirstSendTime 24 hours.");
    // A missing key prints as nothing after the label, not as "null".
    EXPECT_EQ((S::ConfigKeyValue{std::nullopt, S::TickType::FirstOpenTime, 1}.ToString()), "Key： Util FirstOpenTime 1 hours.");
    auto settings = Foundation::Settings::AnalysisSettingProvider::Provide();
    // The entry is added before ToString() so that the periodic list has something to print.
    settings->PeriodicReportConfiguration->push_back({"e", S::TickType::LastUpdateTime, 2});
    const std::string text = settings->ToString();
    EXPECT_EQ(text.find("fakeadjust00"), std::string::npos);
    EXPECT_EQ(text.find("FakeAppsFlyerDevKey000"), std::string::npos);
    EXPECT_EQ(text.find("fakefacebookclienttoken"), std::string::npos);
    // The mask keeps the first two characters and puts four stars after them, whatever the length:
    // "fakeadjust00" gives "fa****".
    EXPECT_NE(text.find("AppToken: fa****"), std::string::npos);
    EXPECT_NE(text.find("Key：e Util LastUpdateTime 2 hours."), std::string::npos);
    EXPECT_NE(text.find("extraCampaigns: []"), std::string::npos);
    S::AppsFlyerSetting appsFlyer;
    EXPECT_EQ(appsFlyer.ToString(), "LogLevel: None, DevKey: 未配置, AppId: 未配置");
    S::FirebaseSetting firebase;
    // A list that was never set prints "null", while the empty one in the provided settings above
    // prints "[]". The leading space belongs to the text.
    EXPECT_EQ(firebase.ToString(), " LogLevel: All,extraCampaigns: null");
}

TEST(HttpUtilsTest, ParsesQueryStrings) {
    using A::Utils::HttpUtils;
    // One input covers the rules: the leading "?" is dropped, "%20" and "+" both become spaces, a
    // part without "=" has no key and becomes the value, the repeated "a" stays as a second entry
    // in its place, and "%zz", which is not hexadecimal, is kept as written.
    const auto parsed = HttpUtils::ParseQueryString("?a=1&b=x%20y+z&flag&a=2&bad=%zz");
    ASSERT_EQ(parsed.size(), 5u);
    EXPECT_EQ(parsed[0], (std::pair<std::optional<std::string>, std::string>("a", "1")));
    EXPECT_EQ(parsed[1].second, "x y z");
    EXPECT_FALSE(parsed[2].first.has_value());
    EXPECT_EQ(parsed[2].second, "flag");
    EXPECT_EQ(parsed[3].second, "2");
    EXPECT_EQ(parsed[4].second, "%zz");
    EXPECT_TRUE(HttpUtils::ParseQueryString("").empty());
}

}  // namespace
}  // namespace AnalyticsTests
