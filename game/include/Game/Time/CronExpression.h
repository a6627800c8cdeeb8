#pragma once

#include <bitset>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

// A cron expression of the five standard fields: minute (0-59), hour (0-23), day of the month (1-31),
// month (1-12) and day of the week (0-7, 0 and 7 both Sunday). Each field is "*" or a comma list of
// numbers and ranges "a-b", any of them (and "*") with a step "/n". As in cron, when both day fields
// are restricted a day matches either of them. Times are local wall-clock times, to the minute.
class CronExpression {
public:
    using LocalTime = std::chrono::local_seconds;

    // std::invalid_argument naming the field when the text is not such an expression.
    static CronExpression parse(std::string_view text);

    // The first matching minute after `time`; nothing when none comes within 28 years.
    std::optional<LocalTime> next(LocalTime time) const;
    // The last matching minute before `time`; nothing when none came within 28 years.
    std::optional<LocalTime> prev(LocalTime time) const;

    const std::string& text() const noexcept { return _text; }

private:
    bool dayMatches(std::chrono::local_days day) const;

    std::string _text;
    std::bitset<60> _minutes;
    std::bitset<24> _hours;
    std::bitset<32> _daysOfMonth;
    std::bitset<13> _months;
    std::bitset<7> _daysOfWeek;
    bool _domRestricted = false;
    bool _dowRestricted = false;
};

}  // namespace Game
