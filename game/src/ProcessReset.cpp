#include "Game/ProcessReset.h"

#include "Engine/GameEngine.h"

namespace Game::detail {

void RegisterResetOnce(std::once_flag& once, std::function<void()> reset) {
    std::call_once(once, [&] { Engine::GameEngine::RegisterProcessReset(std::move(reset)); });
}

}  // namespace Game::detail
