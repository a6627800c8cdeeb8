#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Core {

// Fixed-format debug lines of the price-tier logic and of trigger callbacks. The lines that name a
// request or a level entry join with the request engine.
class CsTraceLog {
public:
    // "MaxCs-" + a + " =>  " + b
    static void MaxCsLine(std::string_view a, std::string_view b);
    // "CsMaxV5Plus  =>  " + text
    static void CsMaxV5PlusLine(std::string_view text);
    // Only with DebugBuild: "Trigger Callback => [adFormat:..,scene:..,success:..,costTime:.. ms,errorClient:..]".
    static void TriggerCallbackLine(Api::AdFormat format, std::string_view scene, bool success, std::int64_t startMs,
                                    const IAdError* error);
    // Only with DebugBuild; the line has no closing bracket.
    static void FocusCompatLine(Api::AdFormat format, std::string_view scene);
};

}  // namespace MorrowMediation::Core
