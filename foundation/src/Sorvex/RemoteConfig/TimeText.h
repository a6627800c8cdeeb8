#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// Time texts as .NET writes them with the invariant culture.
namespace Sorvex::RemoteConfig::detail {

// TimeSpan.ToString(): [-][d.]hh:mm:ss[.fffffff] from 100-ns ticks ("06:00:00", "1.02:03:04.5000000").
std::string FormatTimeSpan(std::int64_t ticks);

// DateTime.ToString(CultureInfo.InvariantCulture): "MM/dd/yyyy HH:mm:ss" ("01/01/2024 13:05:09").
std::string FormatDateTime(std::chrono::system_clock::time_point time);

// TimeSpan.FromHours(hours).Ticks: truncated toward zero. std::invalid_argument for NaN,
// std::overflow_error outside the range of a time span.
std::int64_t TicksFromHours(double hours);

}  // namespace Sorvex::RemoteConfig::detail
