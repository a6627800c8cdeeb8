/*
 * Checks calendar arithmetic against tables of fixed local times: the next weekday, the next and
 * previous match of a cron text, and a compact time stamp. Two helpers build the times and print
 * them, so that a failed comparison shows dates.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Game/Time/TimeUtils.h"

using namespace Game;
using namespace std::chrono;

namespace {

// Builds a local time with no zone attached, so the results do not depend on the machine's time
// zone.
TimeUtils::LocalTime At(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return TimeUtils::LocalTime(local_days(year(y) / m / d)) + hours(hh) + minutes(mm) + seconds(ss);
}

// Prints to the minute and cuts off seconds, so two times that differ only in seconds compare
// equal here. An absent time becomes "none" and can be compared like the others.
std::string Text(std::optional<TimeUtils::LocalTime> time) {
    if (!time) return "none";
    const auto day = floor<days>(*time);
    const year_month_day date{day};
    const auto minute = duration_cast<minutes>(*time - day).count();
    char out[64];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u %02ld:%02ld", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(minute / 60), static_cast<long>(minute % 60));
    return out;
}

}  // namespace

TEST(TimeUtils, NextDayOfWeek) {
    // 2024-05-15 is a Wednesday (3).
    const auto wednesday = At(2024, 5, 15, 13, 30);
    // The expected day is the distance forward to the weekday, 0 to 6 days, plus 7 per week. From
    // Wednesday (3) to Saturday (6) with two weeks that is 3 + 14 = 17 days, so 15 May becomes 1
    // June.
    const struct {
        int dayOfWeek, weeks;
        TimeUtils::LocalTime expected;
    } cases[] = {
        {3, 0, wednesday},  // same weekday: the date itself
        {3, 1, At(2024, 5, 22, 13, 30)},
        {5, 0, At(2024, 5, 17, 13, 30)},  // later in the week
        {1, 0, At(2024, 5, 20, 13, 30)},  // earlier: next week's
        {0, 0, At(2024, 5, 19, 13, 30)},  // Sunday
        {6, 2, At(2024, 6, 1, 13, 30)},   // Saturday, two weeks on
        {2, 2, At(2024, 6, 4, 13, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(TimeUtils::getNextDayOfWeek(wednesday, c.dayOfWeek, c.weeks)), Text(c.expected))
            << c.dayOfWeek << "/" << c.weeks;
    }
    // Weeks beyond what 7 x weeks holds in 32 bits are counted in 64 bits.
    EXPECT_EQ(TimeUtils::getNextDayOfWeek(wednesday, 3, 400'000'000) - wednesday, days(2'800'000'000LL));
}

TEST(TimeUtils, CronNextAndPrevious) {
    // When both day fields are restricted, either one is enough: "0 0 13 * 5" from 1 September
    // 2024 gives Friday the 6th, while needing both would give Friday the 13th. Weekdays 0 and 7
    // both mean Sunday.
    const struct {
        const char* cron;
        TimeUtils::LocalTime from, next, prev;
    } cases[] = {
        {"0 0 1 * *", At(2024, 1, 31, 12), At(2024, 2, 1), At(2024, 1, 1)},  // month end
        {"30 23 31 * *", At(2024, 4, 1), At(2024, 5, 31, 23, 30),
         At(2024, 3, 31, 23, 30)},                                                  // skips 30-day months
        {"0 12 29 2 *", At(2024, 3, 1), At(2028, 2, 29, 12), At(2024, 2, 29, 12)},  // leap days
        {"*/15 * * * *", At(2024, 12, 31, 23, 59, 30), At(2025, 1, 1), At(2024, 12, 31, 23, 45)},
        {"5,10-12 8 * * 1-5", At(2024, 5, 17, 8, 11), At(2024, 5, 17, 8, 12), At(2024, 5, 17, 8, 10)},
        {"0 9 * * 0", At(2024, 5, 15), At(2024, 5, 19, 9), At(2024, 5, 12, 9)},
        {"0 9 * * 7", At(2024, 5, 15), At(2024, 5, 19, 9), At(2024, 5, 12, 9)},
        {"0 0 13 * 5", At(2024, 9, 1), At(2024, 9, 6), At(2024, 8, 30)},  // both day fields: either
        {"0 10 * * *", At(2024, 5, 15, 10), At(2024, 5, 16, 10),
         At(2024, 5, 14, 10)},  // strictly after/before
        // A step past the field's range takes only the start, without counting beyond it.
        {"7/2147483647 10 * * *", At(2024, 5, 15, 12), At(2024, 5, 16, 10, 7), At(2024, 5, 15, 10, 7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(TimeUtils::getNextCronTime(c.cron, c.from)), Text(c.next)) << c.cron;
        EXPECT_EQ(Text(TimeUtils::getPrevCronTime(c.cron, c.from)), Text(c.prev)) << c.cron;
    }
    // 31 February never comes, so the search has to give up with an empty result instead of
    // running on.
    EXPECT_EQ(TimeUtils::getNextCronTime("0 0 31 2 *", At(2024, 1, 1)), std::nullopt);
}

// Covers a wrong number of fields, values just outside each field's range, a zero step, a reversed
// range, a letter and an empty list entry.
TEST(TimeUtils, BadCronTextsAreRefusedByField) {
    for (const char* text :
         {"", "* * * *", "* * * * * *", "60 * * * *", "* 24 * * *", "* * 0 * *", "* * * 13 *", "* * * * 8",
          "*/0 * * * *", "5-1 * * * *", "a * * * *", "1,,2 * * * *"}) {
        EXPECT_THROW(TimeUtils::createCronExpression(text), std::invalid_argument) << text;
    }
}

// The number is ((year % 25) x 366 + day of year) x 86400 + second of day. Here that is 8785 x
// 86400 + 3723 = 759027723, with 01:02:03 being second 3723.
TEST(TimeUtils, TimeStampTextCombinesTheFields) {
    // 2024: 2024 % 25 = 24; 2 January is day 1 of the year.
    EXPECT_EQ(TimeUtils::timeStampTextOf(At(2024, 1, 2, 1, 2, 3)),
              "T" + std::to_string((24 * 366L + 1) * 86400 + 3723));
    // 2025 % 25 is 0 and 1 January is day 0, so everything is zero and the text shows the padding
    // to nine digits.
    EXPECT_EQ(TimeUtils::timeStampTextOf(At(2025, 1, 1)), "T000000000");
}
