#pragma once

#include "Engine/YieldInstruction.h"

namespace MorrowMediation::Core {

// A real-time wait of min(the last frame's unscaled duration, 0.05 s) x frames, fixed when made.
class RealtimeFrameWait {
public:
    explicit RealtimeFrameWait(int frames);
    double Seconds() const noexcept { return seconds_; }
    operator Engine::WaitForSecondsRealtime() const noexcept { return Engine::WaitForSecondsRealtime(seconds_); }

private:
    double seconds_;
};

}  // namespace MorrowMediation::Core
