#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Api {
inline namespace Model {

// The format of an ad. A medium-rectangle ad has the format Banner.
enum class AdFormat : std::int32_t { UnKnown = -1, Banner = 0, Interstitial = 1, Reward = 2 };

// The member name ("Banner"), or the number when the value is no member.
std::string ToString(AdFormat format);

}  // namespace Model
}  // namespace MorrowMediation::Api
