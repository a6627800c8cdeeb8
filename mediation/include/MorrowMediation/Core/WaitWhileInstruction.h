#pragma once

#include "Engine/YieldInstruction.h"

namespace MorrowMediation::Core {

// A stoppable wait of a number of seconds of game time, counted from its first poll. Main thread.
class WaitWhileInstruction final : public Engine::CustomYieldInstruction {
public:
    explicit WaitWhileInstruction(float seconds) : Seconds(seconds) {}

    bool keepWaiting() override;
    void Stop() noexcept { Stopped = true; }
    void SetStopped(bool stopped) noexcept { Stopped = stopped; }
    // Raises std::logic_error "Not Support Reset".
    [[noreturn]] void Reset();

    float Seconds;
    float Deadline = -1.0f;
    bool Stopped = false;
};

}  // namespace MorrowMediation::Core
