/*
 * Compares the mediation core's small value types and helpers with literal results: app id
 * parsing, sizes, errors and outcomes, text forms, collection helpers, time conversion, stored
 * preferences and the hold on interstitials after a resume. The plain TEST cases build their
 * inputs in place and start no engine. The MediationTest cases call Start first, because language,
 * network type, clock and stored values come from the engine it sets up. The clock there stands
 * still until a test advances it, which lets times be compared to the millisecond.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/JsonUtility.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Api/AdInfo.h"
#include "MorrowMediation/Api/Platform.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/AdError.h"
#include "MorrowMediation/Core/AdFailure.h"
#include "MorrowMediation/Core/AdFormatNames.h"
#include "MorrowMediation/Core/AdSize.h"
#include "MorrowMediation/Core/AppIdParser.h"
#include "MorrowMediation/Core/BackgroundTriggerCheck.h"
#include "MorrowMediation/Core/ClientOutcome.h"
#include "MorrowMediation/Core/CollectionUtils.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/LanguageCodes.h"
#include "MorrowMediation/Core/LocalPrefs.h"
#include "MorrowMediation/Core/MediationUtils.h"
#include "MorrowMediation/Core/NetworkTypeNames.h"
#include "MorrowMediation/Core/RequestOutcome.h"
#include "Platform/Mediation/NativeMediation.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Core;
using MorrowMediation::Api::AdFormat;

// An id text is either a bare number, which serves both systems, or pieces split by '~' that each
// carry a system mark, '-' and the id. For "a-1~i-2" Android gets "1" and iOS "2". The mark ':'
// also counts for Android, as ":-9" gives "9". Empty pieces and pieces without '-' are passed
// over, so "a123~:-7" gives "7". When nothing fits, the result is an empty string, not an
// exception.
TEST(AppIdParserTest, ParsesThePieceOfEachSystem) {
    struct Row {
        const char* text;
        NativePlatform platform;
        const char* id;
    };
    const std::vector<Row> rows = {
        {"123", NativePlatform::Android, "123"},       {"123", NativePlatform::IOS, "123"},
        {"a-1~i-2", NativePlatform::Android, "1"},     {"a-1~i-2", NativePlatform::IOS, "2"},
        {":-9~i-2", NativePlatform::Android, "9"},     {":-9~i-2", NativePlatform::IOS, "2"},
        {"w-5", NativePlatform::Android, ""},          {"a123", NativePlatform::Android, ""},
        {"a123~:-7", NativePlatform::Android, "7"},    {"  ", NativePlatform::Android, ""},
        {"~~a-4", NativePlatform::Android, "4"},       {"a-", NativePlatform::Android, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AppIdParser::Parse(row.platform, row.text), row.id) << row.text;
    }
    // A platform value outside the enum throws, even though the text itself is well formed.
    EXPECT_THROW(AppIdParser::Parse(static_cast<NativePlatform>(2), "a-1"), std::out_of_range);
    // Build drops blank ids: the iOS entry " " leaves no piece behind, and the later iOS entry "2"
    // is the one written.
    EXPECT_EQ(AppIdParser::Build({{NativePlatform::Android, "1"}, {NativePlatform::IOS, " "}, {NativePlatform::IOS, "2"}}),
              "a-1~i-2");
}

TEST(AdSizeTest, EqualityHashAndClasses) {
    // Adds nothing to its base, so a failed comparison can come from the type alone.
    struct Other : AdSize {
        using AdSize::AdSize;
    };
    EXPECT_EQ(AdSize(320, 50), AdSize::Banner());
    // Equal numbers are not enough: Equals also compares the class of both objects.
    EXPECT_FALSE(AdSize(320, 50).Equals(Other(320, 50)));
    EXPECT_TRUE(SizeEquals(nullptr, nullptr));
    EXPECT_FALSE(SizeEquals(&AdSize::Banner(), nullptr));
    // Traced: 320 ^ 781 is 589, times 11 is 6479, and 6479 ^ 50 gives 6525.
    EXPECT_EQ(AdSize(320, 50).GetHashCode(), ((320 ^ 781) * 11) ^ 50);
    // The product no longer fits 32 bits here. The expected value is computed unsigned, where
    // wrapping is defined, and converted back, so the hash has to wrap the same way: the result is
    // 2147475047.
    EXPECT_EQ(AdSize(0x7FFFFFFF, 1).GetHashCode(), static_cast<std::int32_t>((0x7FFFFFFFu ^ 781u) * 11u ^ 1u));
    EXPECT_TRUE(AdSize(728, 90).IsBannerOrLeaderboard());
    EXPECT_TRUE(AdSize(300, 250).IsMediumRectangle());
    EXPECT_FALSE(AdSize(320, 100).IsStandard());
    EXPECT_EQ(AdSize(320, 100).ToString(), "320x100");
}

TEST(ErrorTest, CodesMessagesAndTextForms) {
    EXPECT_EQ(AdClientResult(40003).Message(), "ByCancelWithUser");
    EXPECT_EQ(AdClientResult(40003).ToString(), "40003:<ByCancelWithUser>");
    // A code without a known name uses its own digits as the message.
    EXPECT_EQ(AdClientResult(12345).Message(), "12345");
    EXPECT_EQ(AdClientResult::Destroyed().ToString(), "-1:<destroyed>");
    EXPECT_EQ(AdClientResult::CreateFailure().Message(), "ad client create failure");
    EXPECT_EQ(AdFailure(-1, "未等待到获取奖励").ToString(), "-1:<未等待到获取奖励>");
    EXPECT_EQ(AdFailure(50000).Message(), "DelayOrMissingCloseCallback");

    const AdError parsed = AdError::FromJson(R"({"code":3,"message":"No fill"})");
    EXPECT_EQ(parsed.Code(), 3);
    EXPECT_EQ(parsed.Message(), "No fill");
    EXPECT_EQ(parsed.ToString(), "code: 3, message: No fill");
    EXPECT_EQ(AdError(AdClientResult(40001)).Message(), "ByTimeout");
    // Valid JSON that is not an object is refused with the same exception type as broken JSON, so
    // callers need one catch for both.
    EXPECT_THROW(AdError::FromJson("[1]"), Engine::JsonException);
    EXPECT_THROW(AdError::FromJson("{"), Engine::JsonException);

    // A failed outcome has an error and no client. The message comes from the error code, here
    // 10000.
    const auto failed = RequestOutcome::Failed(AdErrorCode::NotInitMediation, nullptr);
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.Client(), nullptr);
    // ASSERT rather than EXPECT, since the next lines dereference the pointer and must not run
    // when it is null.
    ASSERT_NE(failed.Error(), nullptr);
    EXPECT_EQ(failed.Error()->Code(), 10000);
    EXPECT_EQ(failed.Error()->Message(), "NotInitMediation");
    const auto client = ClientOutcome::Failed(30004);
    EXPECT_EQ(client.Error()->ToString(), "30004:<ByNoCacheWhenTrigger>");
    // Success is told by the missing error: a null client passed to Succeeded does not turn the
    // outcome into a failure.
    EXPECT_EQ(ClientOutcome::Succeeded(nullptr).Error(), nullptr);
}

TEST(ModelTest, TextForms) {
    MorrowMediation::Api::AdInfo info(AdFormat::Banner, 50002, "unit", {12, "USD"});
    // NetworkId was not given above, so this is its default; the name fields default to empty
    // text, as the long form below shows.
    EXPECT_EQ(info.NetworkId, -1);
    EXPECT_EQ(info.AdValue.ToString(), "Value: 12, CurrencyCode: USD");
    EXPECT_EQ(info.ToString(),
              "AdInfo => AdFormat: Banner, Platform: 50002, UnitId: unit, AdValue: Value: 12, CurrencyCode: USD, "
              "PlacementName: , NetworkId: -1, NetworkName: , NetworkPlacement: ");
    EXPECT_EQ(AdFormatNames::Of(AdFormat::Reward), "reward");
    EXPECT_EQ(AdFormatNames::Of(AdFormat::UnKnown), "");
    // A platform value without a name prints as its number.
    EXPECT_EQ(MorrowMediation::Api::ToString(static_cast<MorrowMediation::Api::Platform>(50026)), "50026");
}

TEST(CollectionUtilsTest, SmallHelpers) {
    std::mutex lock;
    std::vector<int> one = {7};
    EXPECT_EQ(CollectionUtils::TakeAt(one, lock, 0), 7);
    EXPECT_TRUE(one.empty());
    std::vector<int> two = {1, 2};
    // Index 2 is one past the end of two elements. The vector must keep both of them after the
    // throw.
    EXPECT_THROW(CollectionUtils::TakeAt(two, lock, 2), std::out_of_range);
    EXPECT_EQ(two.size(), 2u);
    EXPECT_TRUE(lock.try_lock());  // released after the error
    // The try_lock above took the mutex, and destroying a mutex that is still locked is undefined
    // behaviour.
    lock.unlock();

    struct Item {
        int key;
        char name;
    };
    const auto key = [](const Item& item) { return item.key; };
    EXPECT_FALSE(CollectionUtils::MinBy(std::vector<Item>{}, key));
    EXPECT_EQ(CollectionUtils::MinBy(std::vector<Item>{{3, 'a'}, {0, 'b'}, {5, 'c'}}, key)->name, 'c');
    // Keys 2, 1, 1: on a tie the earlier element stays, so 'b' wins over 'c'.
    EXPECT_EQ(CollectionUtils::MinBy(std::vector<Item>{{2, 'a'}, {1, 'b'}, {1, 'c'}}, key)->name, 'b');

    const std::map<std::string, std::any> extras = {{"CallByUser", true}, {"lid", std::string("x")}};
    EXPECT_EQ(CollectionUtils::TryGetAs<bool>(extras, "CallByUser"), true);
    // The key exists but holds a string. A wrong type ends like a missing key, without a
    // bad_any_cast reaching the caller.
    EXPECT_FALSE(CollectionUtils::TryGetAs<bool>(extras, "lid"));
    EXPECT_FALSE(CollectionUtils::TryGetAs<bool>(extras, "missing"));

    struct Record {
        int index = -1;
    };
    std::vector<Record> records(3);
    CollectionUtils::NumberElements(&records, &Record::index);
    EXPECT_EQ(records[2].index, 2);
    // A null list is accepted and ignored. The template arguments are spelled out because nullptr
    // gives the compiler nothing to deduce them from.
    CollectionUtils::NumberElements<Record, int>(nullptr, &Record::index);
}

TEST_F(MediationTest, EngineFactsAndTimes) {
    Start();
    EXPECT_EQ(LanguageCodes::Of("Slovak"), "sk");
    EXPECT_EQ(LanguageCodes::Of("Thai"), "th");
    EXPECT_EQ(LanguageCodes::Of("Hindi"), "en");
    EXPECT_EQ(LanguageCodes::Of("ChineseTraditional"), "zh-HK");
    // Hindi above falls back to "en", but a name outside the known languages throws.
    EXPECT_THROW(LanguageCodes::Of("Unknown"), std::out_of_range);
    EXPECT_EQ(LanguageCodes::Current(), "en");
    EXPECT_EQ(NetworkTypeNames::Current(), "WIFI");
    EXPECT_TRUE(NetworkTypeNames::IsReachable());

    // Halves go to the even neighbour.
    EXPECT_EQ(EpochTime::ToEpochMs(25000), 2);
    // 10000 ticks make one millisecond, so 35000 is 3.5 and goes up to 4, while 25000 is 2.5 and
    // goes down to 2.
    EXPECT_EQ(EpochTime::ToEpochMs(35000), 4);
    EXPECT_EQ(EpochTime::NowMillis(), 1704067200000);
    engine_->AdvanceWallClock(5000);  // 0.5 ms
    EXPECT_EQ(EpochTime::NowMillis(), 1704067200000);
    // Advances add up: 5000 and 10000 ticks are 1.5 ms past the start, which rounds to the even 2.
    // The 0.5 ms before it rounded to 0.
    engine_->AdvanceWallClock(10000);  // 1.5 ms
    EXPECT_EQ(EpochTime::NowMillis(), 1704067200002);

    // Larger than 32 bits can hold, so a value cut down to an int on the way would show.
    LocalPrefs::SetLong("big", 5000000000LL);
    EXPECT_EQ(LocalPrefs::GetLong("big"), 5000000000LL);
    EXPECT_EQ(LocalPrefs::GetLong("absent", -1), -1);
    LocalPrefs::SetBool("flag", true);
    EXPECT_TRUE(LocalPrefs::GetBool("flag"));
    // Bools and ints meet under the same key, and a stored 2 does not read back as true.
    LocalPrefs::SetInt("flag", 2);
    EXPECT_FALSE(LocalPrefs::GetBool("flag"));

    EXPECT_TRUE(MediationUtils::IsCsV10OrV11(1028));
    EXPECT_FALSE(MediationUtils::IsCsV10OrV11(1030));
    EXPECT_EQ(MediationUtils::Colored("x"), "x");  // not the editor
    EXPECT_THROW(MediationUtils::CopyDirectory(folder_.path() / "none", folder_.path() / "copy", true),
                 std::runtime_error);
}

TEST_F(MediationTest, InterstitialTriggersWaitFiveSecondsAfterResume) {
    Start();
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, false));  // no resume time stored
    // Stores a resume time counted back from the current clock, in milliseconds as text: 5 becomes
    // now minus 5000.
    const auto resumedAt = [&](std::int64_t secondsAgo) {
        Platform::Mediation::NativeMediation::StoreSet(
            "configuration", "app_resumed_time", std::to_string(EpochTime::NowMillis() - secondsAgo * 1000));
    };
    // Five seconds is still held and six is let through, so the limit itself belongs to the
    // waiting time.
    resumedAt(5);
    EXPECT_FALSE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, false));
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, true));
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Reward, false));
    resumedAt(6);
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, false));
    // Text that is no number counts like a missing resume time and holds nothing back.
    Platform::Mediation::NativeMediation::StoreSet("configuration", "app_resumed_time", "soon");
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, false));
}

TEST_F(MediationTest, NotOnAndroidInterstitialsAreNeverHeld) {
    Start({.platform = Engine::RuntimePlatform::Editor, .editor = true});
    // A resume at this very moment would hold an interstitial on Android; in the editor it must
    // not.
    Platform::Mediation::NativeMediation::StoreSet("configuration", "app_resumed_time",
                                                   std::to_string(EpochTime::NowMillis()));
    EXPECT_TRUE(BackgroundTriggerCheck::Allows(AdFormat::Interstitial, false));
}

}  // namespace
}  // namespace mediation_test
