#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace MorrowMediation::Monitor {

enum class PlacementRequestState : std::int32_t { Pause = 0, ResumeOnce = 1, ResumeForever = 2 };

// Lets a tester pause a placement's requests and let them through again, once or for good. Empty at
// start. Any thread.
class PlacementRequestGate {
public:
    static void Pause(std::string_view placement);
    static void Resume(std::string_view placement, bool forever);
    static bool IsPaused(std::string_view placement);
    static bool IsNotPaused(std::string_view placement) { return !IsPaused(placement); }
    static bool IsResumedOnce(std::string_view placement);
    // A request of the placement may go now: true unless paused; a once-only resumption is used up, so
    // the placement is paused again.
    static bool TakePass(std::string_view placement);

    static void ResetForTests();
};

}  // namespace MorrowMediation::Monitor
