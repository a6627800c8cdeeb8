/*
 * Does calendar work in local time: jumps to a weekday, cron times around a moment, the current
 * time by the engine clock and a compact text stamp.
 */
#include "Game/Time/TimeUtils.h"

#include <cstdio>
#include <ctime>

#include "Engine/Clock.h"
#include "Game/GameTexts.h"

namespace Game {

using namespace std::chrono;

TimeUtils::LocalTime TimeUtils::getNextDayOfWeek(LocalTime date, int dayOfWeek, int weeks) {
    // Sunday is 0 here. From Wednesday (3) to Monday (1), d is -2 + 7 = 5. The same weekday gives
    // 0, so with weeks at 0 the date itself comes back, time of day included.
    const int weekday = static_cast<int>(std::chrono::weekday{floor<days>(date)}.c_encoding());
    int d = dayOfWeek - weekday;
    if (weekday > dayOfWeek) d += 7;
    return date + days(d + 7LL * weeks);  // 64 bits: 7 x weeks may pass what an int holds
}

CronExpression TimeUtils::createCronExpression(std::string_view text) {
    return CronExpression::parse(text);
}

std::optional<TimeUtils::LocalTime> TimeUtils::getNextCronTime(const CronExpression& cron, LocalTime time) {
    return cron.next(time);
}

std::optional<TimeUtils::LocalTime> TimeUtils::getPrevCronTime(const CronExpression& cron, LocalTime time) {
    return cron.prev(time);
}

std::optional<TimeUtils::LocalTime> TimeUtils::getNextCronTime(std::string_view cron, LocalTime time) {
    return createCronExpression(cron).next(time);
}

std::optional<TimeUtils::LocalTime> TimeUtils::getPrevCronTime(std::string_view cron, LocalTime time) {
    return createCronExpression(cron).prev(time);
}

TimeUtils::LocalTime TimeUtils::localNow() {
    const std::time_t utc =
        static_cast<std::time_t>(Engine::Clock::UtcNowTicks() / Engine::Clock::TicksPerSecond);
    std::tm local{};
    localtime_r(&utc, &local);
    // A tm counts years from 1900 and months from 0, while chrono wants the full year and months
    // from 1.
    const local_days day = local_days(year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday);
    return LocalTime(day) + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

std::string TimeUtils::timeStampTextOf(LocalTime time) {
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const int y = static_cast<int>(date.year());
    const long dayOfYear = (day - local_days(date.year() / January / 1)).count();
    const long secondOfDay = static_cast<long>((time - day).count());
    // Every year gets 366 days, so years within the 25-year cycle cannot overlap; the second
    // remainder keeps negative years in 0 to 24. For 1 January 2026, 00:01:00, 2026 % 25 is 1, so
    // the value is 366 * 86400 + 60 = 31622460, printed as 031622460. It stays below 790560000, so
    // nine digits are enough.
    const long value = ((((y % 25) + 25) % 25) * 366L + dayOfYear) * 86400L + secondOfDay;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", value);
    return std::string(Texts::TimeStampPrefix) + digits;
}

std::string TimeUtils::getTimeStampText() {
    return timeStampTextOf(localNow());
}

}  // namespace Game
