#pragma once

#include <algorithm>

#include "Engine/Vector2.h"

namespace Engine::detail {

// The points of a scripted drag: `steps` (at least one) evenly spaced points after `from`, the last
// one `to`.
template <class Move>
void WalkPointer(Vector2 from, Vector2 to, int steps, Move&& move) {
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        move(Vector2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

}  // namespace Engine::detail
