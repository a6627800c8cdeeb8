/*
 * Reads the engine's frame count on its main thread and registers a reset callback once per flag.
 */
#include "common/Frame.h"

#include "Engine/GameEngine.h"
#include "Engine/Time.h"

namespace Platform::detail {

int FrameOnMainThread() noexcept {
    if (!Engine::GameEngine::Exists()) return -1;
    try {
        Engine::GameEngine& engine = Engine::GameEngine::Get();
        return engine.IsMainThread() ? Engine::Time::frameCount() : -1;
    } catch (...) {
        return -1;  // the engine went away between the two calls
    }
}

void RegisterResetOnce(std::once_flag& once, std::function<void()> reset) {
    // If the registration throws, call_once leaves the flag unset and a later call tries again.
    std::call_once(once, [&] { Engine::GameEngine::RegisterProcessReset(std::move(reset)); });
}

}  // namespace Platform::detail
