/*
 * Checks the remote-config settings object and the helpers that turn hours into ticks and write
 * time spans and dates as text. The settings feed their expiration hours through the same tick
 * arithmetic, so the first test sees the results combined, and the later ones try the helpers
 * alone at their limits.
 */
#include "Sorvex/RemoteConfig/Setting/RemoteConfigSetting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "Sorvex/RemoteConfig/TimeText.h"

using Sorvex::RemoteConfig::Setting::ConfigValue;
using Sorvex::RemoteConfig::Setting::RemoteConfigSetting;
namespace Text = Sorvex::RemoteConfig::detail;

namespace {

// Ticks in one second; a tick is 100 nanoseconds.
constexpr std::int64_t Second = 10'000'000;

TEST(RemoteConfigSetting, DefaultsAndText) {
    RemoteConfigSetting settings;
    EXPECT_TRUE(settings.FirebaseEnable);
    EXPECT_FALSE(settings.ForceUseLocalValue);
    EXPECT_EQ(settings.CacheExpirationTimeSpan().count(), 6 * 3600 * Second);
    EXPECT_EQ(settings.ToString(),
              "AutoInit: True\n Enable: True\nLogLevel: -2\n Debug: False\nFirebaseEnable: True\n "
              "CacheExpiration: 6\n"
              " CacheExpirationTimeSpan: 06:00:00\n ConfigList: \n");

    // The time span follows the current hours: 0.5 prints as 00:30:00. List entries are joined by
    // line breaks with none after the last.
    settings.CacheExpiration = 0.5;
    settings.ConfigList = {ConfigValue::OfString("a", "x"), ConfigValue::OfBool("b", false)};
    EXPECT_EQ(settings.ToString(),
              "AutoInit: True\n Enable: True\nLogLevel: -2\n Debug: False\nFirebaseEnable: True\n "
              "CacheExpiration: 0.5\n"
              " CacheExpirationTimeSpan: 00:30:00\n ConfigList: \na = x\nb = False");
}

// Hours are multiplied by 3600 * 10,000,000 ticks and the fraction is cut off: 1.5 gives
// 54,000,000,000.
TEST(RemoteConfigSetting, CacheExpirationHoursBecomeTicksTruncated) {
    const struct {
        double hours;
        std::int64_t ticks;
    } cases[] = {
        {6, 6 * 3600 * Second},
        {0, 0},
        {1.5, 5400 * Second},
        {-0.25, -900 * Second},
        {1e-12, 0},  // 0.0036 ticks
        {2.5e5, 250'000LL * 3600 * Second},
        {76.377462, 2'749'588'632'000},  // one multiplication by the ticks of an hour, not two
    };
    for (const auto& c : cases) EXPECT_EQ(Text::TicksFromHours(c.hours), c.ticks) << c.hours;
    EXPECT_THROW(Text::TicksFromHours(std::nan("")), std::invalid_argument);
    // 3e8 hours would be 1.08e19 ticks, above the 64-bit limit of about 9.22e18. Infinity counts
    // as overflow too, while NaN has an exception type of its own.
    EXPECT_THROW(Text::TicksFromHours(3e8), std::overflow_error);
    EXPECT_THROW(Text::TicksFromHours(-3e8), std::overflow_error);
    EXPECT_THROW(Text::TicksFromHours(std::numeric_limits<double>::infinity()), std::overflow_error);
}

TEST(RemoteConfigSetting, TimeTextsAreThoseOfTheInvariantCulture) {
    const struct {
        std::int64_t ticks;
        const char* text;
    } spans[] = {
        {0, "00:00:00"},
        {6 * 3600 * Second, "06:00:00"},
        {30 * 3600 * Second, "1.06:00:00"},
        {(93784 * Second) + 5'000'000, "1.02:03:04.5000000"},
        {1, "00:00:00.0000001"},
        {-5400 * Second, "-01:30:00"},
        {std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
        {std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"},
    };
    for (const auto& c : spans) EXPECT_EQ(Text::FormatTimeSpan(c.ticks), c.text) << c.ticks;

    using namespace std::chrono;
    const struct {
        sys_time<milliseconds> time;
        const char* text;
    } times[] = {
        {sys_days{2024y / 1 / 1}, "01/01/2024 00:00:00"},
        {sys_days{2024y / 1 / 1} + 13h + 5min + 9s + 999ms, "01/01/2024 13:05:09"},
        {sys_days{1999y / 12 / 31} + 23h + 59min + 59s, "12/31/1999 23:59:59"},
        {sys_days{1970y / 1 / 1}, "01/01/1970 00:00:00"},
        {sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms, "12/31/1969 23:59:59"},
    };
    for (const auto& c : times)
        EXPECT_EQ(Text::FormatDateTime(time_point_cast<system_clock::duration>(c.time)), c.text);
}

}  // namespace
