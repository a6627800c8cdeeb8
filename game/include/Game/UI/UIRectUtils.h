#pragma once

#include <array>
#include <string_view>

#include "Engine/RectTransform.h"
#include "Engine/Transform.h"
#include "Engine/Vector2.h"

namespace Game {

// A rectangle in world (screen) space.
struct WorldRect {
    Engine::Vector2 min;
    Engine::Vector2 max;
    Engine::Vector2 size() const noexcept { return {max.x - min.x, max.y - min.y}; }
};

// Layout queries over RectTransform: rectangles laid out from anchors, pivot, anchored position and
// size delta, each inside its parent's rectangle (the screen for a root).
class UIRectUtils {
public:
    static WorldRect getWorldRect(const Engine::RectTransform& rect);
    // A new four-element array: bottom-left, top-left, top-right, bottom-right.
    static std::array<Engine::Vector2, 4> getWorldCorners(const Engine::RectTransform& rect);
    // The nearest transform up the parent chain (starting with the parent) with this name, or null.
    static Engine::Transform* findInParents(const Engine::Transform* transform, std::string_view name);
    // The transform `levels` steps up the parent chain, or null.
    static Engine::Transform* ancestor(const Engine::Transform* transform, int levels);
};

}  // namespace Game
