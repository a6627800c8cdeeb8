#pragma once

#include <string_view>

namespace Game {

// The game's error report: an Error line on the engine console. The caller goes on with its fallback.
class GameErrors {
public:
    static void report(std::string_view text);
};

}  // namespace Game
