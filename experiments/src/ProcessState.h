#pragma once

#include <functional>
#include <mutex>

#include "Engine/GameEngine.h"

namespace Foundation::Experiment::detail {

// Registers the reset of one piece of process-wide state with the engine, once per process.
inline void RegisterResetOnce(std::once_flag& once, std::function<void()> reset) {
    std::call_once(once, [&] { Engine::GameEngine::RegisterProcessReset(std::move(reset)); });
}

}  // namespace Foundation::Experiment::detail
