#pragma once

#include <functional>

#include "Engine/YieldInstruction.h"

namespace MorrowMediation::Core {

// Polls a predicate at the first poll and then every Interval seconds of game time until it holds,
// handing each result to OnCheck. Main thread.
class WaitTimeoutInstruction final : public Engine::CustomYieldInstruction {
public:
    WaitTimeoutInstruction(std::function<bool()> predicate, float interval, std::function<void(bool)> onCheck = nullptr)
        : Predicate(std::move(predicate)), Interval(interval), OnCheck(std::move(onCheck)) {}

    bool keepWaiting() override;
    void SetDone(bool done) noexcept { Done = done; }
    // Raises std::logic_error "Not Support Reset".
    [[noreturn]] void Reset();

    std::function<bool()> Predicate;
    float Interval;
    std::function<void(bool)> OnCheck;
    float NextCheck = -1.0f;
    bool Done = false;
};

}  // namespace MorrowMediation::Core
