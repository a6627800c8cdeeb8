#pragma once

#include <functional>
#include <mutex>

namespace Game::detail {

// Registers the reset of some static game state with the engine, once per flag: every engine's end
// runs it, so each test starts clean.
void RegisterResetOnce(std::once_flag& once, std::function<void()> reset);

}  // namespace Game::detail
