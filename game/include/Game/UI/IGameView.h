#pragma once

namespace Game {

// A view made of the game's own view objects (any _makeType but 1).
class IGameView {
public:
    virtual ~IGameView() = default;
    virtual void dispose() = 0;
};

}  // namespace Game
