#pragma once

namespace Platform::Firebase {

// How a scripted fetch ends.
//
//   outcome    task        LastFetchStatus  LastFetchFailureReason
//   Success    completes   Success          (kept)      the server values become the fetched ones
//   Throttled  completes   Failure          Throttled   ThrottledEndTime = now + throttle time
//   Failed     completes   Failure          Error
//   Invalid    completes   Failure          Invalid
//   Pending    completes   Pending          (kept)
//   Cancelled  cancelled   Failure          Unknown
//   Faulted    faulted     Failure          Error
enum class FetchOutcome { Success, Throttled, Failed, Invalid, Pending, Cancelled, Faulted };

const char* ToString(FetchOutcome outcome) noexcept;

}  // namespace Platform::Firebase
