#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Game/Time/CronExpression.h"

namespace Game {

// Date utilities of the game, on local wall-clock times.
class TimeUtils {
public:
    using LocalTime = std::chrono::local_seconds;

    // The date `weeks` weeks after the next `dayOfWeek` (Sunday 0 ... Saturday 6) on or after `date`;
    // the same weekday with weeks 0 gives the date itself.
    static LocalTime getNextDayOfWeek(LocalTime date, int dayOfWeek, int weeks);

    // std::invalid_argument when the text is not a cron expression.
    static CronExpression createCronExpression(std::string_view text);
    static std::optional<LocalTime> getNextCronTime(const CronExpression& cron, LocalTime time);
    static std::optional<LocalTime> getPrevCronTime(const CronExpression& cron, LocalTime time);
    static std::optional<LocalTime> getNextCronTime(std::string_view cron, LocalTime time);
    static std::optional<LocalTime> getPrevCronTime(std::string_view cron, LocalTime time);

    // The engine's wall clock as local time.
    static LocalTime localNow();
    // A short stamp of the current local time: the prefix and nine digits counting the seconds since
    // the start of a 25-year cycle ((year mod 25) * 366 + day of the year) * 86400 + seconds of the day.
    static std::string getTimeStampText();
    static std::string timeStampTextOf(LocalTime time);
};

}  // namespace Game
