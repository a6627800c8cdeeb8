#pragma once

#include <string>

#include "MorrowMediation/Api/AdFormat.h"

namespace MorrowMediation::Core {

class AdFormatNames {
public:
    // "banner", "interstitial", "reward"; "" for any other value.
    static std::string Of(Api::AdFormat format);
};

}  // namespace MorrowMediation::Core
