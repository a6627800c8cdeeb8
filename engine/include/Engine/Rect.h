#pragma once

#include "Engine/Vector2.h"

namespace Engine {

// A rectangle in screen or panel units, y growing downwards. Contains includes the left and top
// edges and excludes the right and bottom ones.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMax() const noexcept { return x + width; }
    float yMax() const noexcept { return y + height; }
    Vector2 position() const noexcept { return {x, y}; }
    Vector2 size() const noexcept { return {width, height}; }
    bool Contains(Vector2 p) const noexcept { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const noexcept {
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    // The common part (empty, with zero size, when they do not meet).
    Rect Intersect(const Rect& o) const noexcept;
    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersect(const Rect& o) const noexcept {
    const float left = x > o.x ? x : o.x;
    const float top = y > o.y ? y : o.y;
    const float right = xMax() < o.xMax() ? xMax() : o.xMax();
    const float bottom = yMax() < o.yMax() ? yMax() : o.yMax();
    if (right <= left || bottom <= top) return {left, top, 0.0f, 0.0f};
    return {left, top, right - left, bottom - top};
}

}  // namespace Engine
