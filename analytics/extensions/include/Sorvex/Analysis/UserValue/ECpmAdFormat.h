#pragma once

#include <cstdint>
#include <string>

#include "MorrowMediation/Api/AdFormat.h"

namespace Sorvex::Extension::UserValueEvent {

enum class ECpmAdFormat : std::int32_t { Banner = 0, Interstitial = 1, Reward = 2 };

// The member of the same value; std::out_of_range on "adStyle" for any other format.
ECpmAdFormat ToECpmAdFormat(MorrowMediation::Api::AdFormat format);
std::string ToString(ECpmAdFormat format);

}  // namespace Sorvex::Extension::UserValueEvent
