#pragma once

#include "MorrowMediation/Api/AdFormat.h"

namespace MorrowMediation::Core {

// Refuses an interstitial trigger on Android that comes within 5 seconds of the app's return to the
// foreground (the show would likely come from the background).
class BackgroundTriggerCheck {
public:
    // True when ignore is set, the format is not Interstitial, the engine is not on Android, or no
    // usable resume time is stored; else whether more than 5 s passed since the stored resume time.
    static bool Allows(Api::AdFormat format, bool ignore);
};

}  // namespace MorrowMediation::Core
