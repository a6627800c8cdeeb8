/*
 * Says why a fetch failed; Unknown covers cancelled or no fetches.
 */
#pragma once

namespace Platform::Firebase {

enum class FetchFailureReason { Unknown, Error, Throttled, Invalid };

const char* ToString(FetchFailureReason reason) noexcept;

}  // namespace Platform::Firebase
