#pragma once

#include <functional>
#include <mutex>

namespace Game::detail {

// Registers the reset of some static game state with the engine, once per flag: every engine's end
// runs it, so each test starts clean.
void RegisterResetOnce(std::once_flag& once, std::function<void()> reset);

// One process-wide value of T, set back to T{} when an engine ends.
template <class T>
T& ResettableStatic() {
    static T value;
    static std::once_flag resetOnce;
    RegisterResetOnce(resetOnce, [] { value = T{}; });
    return value;
}

}  // namespace Game::detail
