/*
 * Tells how the last fetch ended; Pending also precedes any fetch.
 */
#pragma once

namespace Platform::Firebase {

enum class LastFetchStatus { Success, Failure, Pending };

const char* ToString(LastFetchStatus status) noexcept;

}  // namespace Platform::Firebase
