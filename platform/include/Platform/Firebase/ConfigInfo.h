#pragma once

#include <chrono>

#include "Platform/Firebase/FetchFailureReason.h"
#include "Platform/Firebase/LastFetchStatus.h"

namespace Platform::Firebase {

// The state of the last fetch. Before any fetch: Pending, Unknown, both times at 1970-01-01.
struct ConfigInfo {
    ::Platform::Firebase::LastFetchStatus LastFetchStatus = ::Platform::Firebase::LastFetchStatus::Pending;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Unknown;
    // Until when fetches are refused, after a throttled fetch.
    std::chrono::system_clock::time_point ThrottledEndTime{};
    // When values were last fetched successfully (engine UTC clock).
    std::chrono::system_clock::time_point FetchTime{};
};

}  // namespace Platform::Firebase
