#include "Game/GameErrors.h"

#include <string>

#include "Engine/Debug.h"

namespace Game {

void GameErrors::report(std::string_view text) {
    Engine::Debug::LogError(std::string(text));
}

}  // namespace Game
