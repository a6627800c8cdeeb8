#include "Game/Time/CronExpression.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace Game {

namespace {

using namespace std::chrono;

constexpr int SearchDays = 28 * 366;

int Number(std::string_view text, const char* field) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument(std::string("cron: the ") + field + " field has a bad number \"" +
                                    std::string(text) + "\"");
    }
    return value;
}

// Fills bits [low, high] of one field from its text.
template <std::size_t N>
bool ParseField(std::string_view text, int low, int high, const char* field, std::bitset<N>& bits) {
    if (text.empty()) throw std::invalid_argument(std::string("cron: the ") + field + " field is empty");
    while (true) {
        const auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        int step = 1;
        if (const auto slash = item.find('/'); slash != std::string_view::npos) {
            step = Number(item.substr(slash + 1), field);
            if (step < 1)
                throw std::invalid_argument(std::string("cron: the ") + field + " field has a step below 1");
            item = item.substr(0, slash);
        }
        int from = low;
        int to = high;
        if (item != "*") {
            if (const auto dash = item.find('-'); dash != std::string_view::npos) {
                from = Number(item.substr(0, dash), field);
                to = Number(item.substr(dash + 1), field);
            } else {
                from = Number(item, field);
                to = step > 1 ? high : from;
            }
        }
        if (from < low || to > high || from > to) {
            throw std::invalid_argument(std::string("cron: the ") + field + " field has \"" +
                                        std::string(item) + "\" outside " + std::to_string(low) + "-" +
                                        std::to_string(high));
        }
        for (int v = from;; v += step) {
            bits.set(static_cast<std::size_t>(v));
            if (step > to - v) break;  // the next value is past the range (and may not fit an int)
        }
        if (comma == std::string_view::npos) break;
        text = text.substr(comma + 1);
    }
    return text.front() != '*';
}

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

}  // namespace

CronExpression CronExpression::parse(std::string_view text) {
    const auto fields = Fields(text);
    if (fields.size() != 5) {
        throw std::invalid_argument("cron: five fields expected in \"" + std::string(text) + "\"");
    }
    CronExpression cron;
    cron._text = std::string(text);
    ParseField(fields[0], 0, 59, "minute", cron._minutes);
    ParseField(fields[1], 0, 23, "hour", cron._hours);
    cron._domRestricted = ParseField(fields[2], 1, 31, "day-of-month", cron._daysOfMonth);
    ParseField(fields[3], 1, 12, "month", cron._months);
    std::bitset<8> week;
    cron._dowRestricted = ParseField(fields[4], 0, 7, "day-of-week", week);
    for (std::size_t d = 0; d < 7; ++d) cron._daysOfWeek[d] = week[d];
    if (week[7]) cron._daysOfWeek.set(0);
    return cron;
}

bool CronExpression::dayMatches(local_days day) const {
    const year_month_day date{day};
    if (!_months[static_cast<unsigned>(date.month())]) return false;
    const bool dom = _daysOfMonth[static_cast<unsigned>(date.day())];
    const bool dow = _daysOfWeek[weekday{day}.c_encoding()];
    if (_domRestricted && _dowRestricted) return dom || dow;
    return dom && dow;
}

std::optional<CronExpression::LocalTime> CronExpression::next(LocalTime time) const {
    const auto start = floor<minutes>(time) + minutes(1);
    local_days day = floor<days>(start);
    int fromMinute = static_cast<int>(duration_cast<minutes>(start - day).count());
    for (int i = 0; i < SearchDays; ++i, day += days(1), fromMinute = 0) {
        if (!dayMatches(day)) continue;
        for (int m = fromMinute; m < 24 * 60; ++m) {
            if (_hours[static_cast<std::size_t>(m / 60)] && _minutes[static_cast<std::size_t>(m % 60)]) {
                return LocalTime(day) + minutes(m);
            }
        }
    }
    return std::nullopt;
}

std::optional<CronExpression::LocalTime> CronExpression::prev(LocalTime time) const {
    const auto last = floor<minutes>(time - seconds(1));
    local_days day = floor<days>(last);
    int fromMinute = static_cast<int>(duration_cast<minutes>(last - day).count());
    for (int i = 0; i < SearchDays; ++i, day -= days(1), fromMinute = 24 * 60 - 1) {
        if (!dayMatches(day)) continue;
        for (int m = fromMinute; m >= 0; --m) {
            if (_hours[static_cast<std::size_t>(m / 60)] && _minutes[static_cast<std::size_t>(m % 60)]) {
                return LocalTime(day) + minutes(m);
            }
        }
    }
    return std::nullopt;
}

}  // namespace Game
