/*
 * Converts between hours, 100-ns ticks and text, with no state kept between calls. FormatTimeSpan
 * splits the ticks by integer division, so no digit is lost to rounding. FormatDateTime writes a
 * clock time in UTC, cut to whole seconds. TicksFromHours goes from a number to ticks and throws
 * for what 64 bits cannot hold.
 */
#include "TimeText.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Sorvex::RemoteConfig::detail {

namespace {
constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
}  // namespace

std::string FormatTimeSpan(std::int64_t ticks) {
    // Unsigned magnitude: the most negative span has no positive twin.
    const bool negative = ticks < 0;
    // Adding 1 before negating keeps the signed step in range: for -2^63 it gives 2^63 - 1, and
    // the last 1 is added as unsigned.
    const std::uint64_t magnitude =
        negative ? static_cast<std::uint64_t>(-(ticks + 1)) + 1 : static_cast<std::uint64_t>(ticks);
    // For 937,845,000,000 ticks: 1 day, 73,845,000,000 ticks left in the day, 7384 seconds and a
    // fraction of 5,000,000, which prints as 1.02:03:04.5000000.
    const std::uint64_t days = magnitude / TicksPerDay;
    const std::uint64_t inDay = magnitude % TicksPerDay;
    const std::uint64_t seconds = inDay / TicksPerSecond;
    const std::uint64_t fraction = inDay % TicksPerSecond;

    // The longest text has 26 characters (sign, 8 day digits, dot, 8 for the clock, 8 for the
    // fraction), so nothing is cut and n is the true length.
    char buffer[64];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days != 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", static_cast<unsigned>(seconds / 3600),
                       static_cast<unsigned>(seconds / 60 % 60), static_cast<unsigned>(seconds % 60));
    if (fraction != 0) {
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%07llu",
                           static_cast<unsigned long long>(fraction));
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string FormatDateTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor goes to the earlier second and day, also before 1970: half a second before the epoch
    // gives 12/31/1969 23:59:59, where rounding toward zero would give midnight of the next day.
    const auto secondsSinceEpoch = floor<seconds>(time);
    const auto day = floor<days>(secondsSinceEpoch);
    const year_month_day date{day};
    const hh_mm_ss clock{secondsSinceEpoch - day};
    char buffer[48];
    const int n =
        std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d",
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(date.year()), static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::int64_t TicksFromHours(double hours) {
    if (std::isnan(hours))
        throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    // One multiplication by the ticks of an hour, as TimeSpan.FromHours does: two (by seconds, then by
    // ticks) round twice and can land one tick off.
    const double ticks = hours * static_cast<double>(3600 * TicksPerSecond);
    // 2^63 is the first double past the range; anything from there on would not convert.
    constexpr double limit = 9223372036854775808.0;
    // The lower bound is allowed because -2^63 itself fits. Both infinities end here, and the cast
    // below is defined only for values that pass.
    if (!(ticks < limit) || !(ticks >= -limit)) {
        throw std::overflow_error("TimeSpan overflowed because the duration is too long.");
    }
    return static_cast<std::int64_t>(ticks);
}

}  // namespace Sorvex::RemoteConfig::detail
