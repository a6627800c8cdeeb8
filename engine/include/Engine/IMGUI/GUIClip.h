#pragma once

#include "Engine/Rect.h"

namespace Engine::IMGUI {

// The clip region of the running pass (a group, scroll view or window clips what is inside it).
class GUIClip {
public:
    // The visible part of the topmost clip region, in the current coordinates (inside a scroll
    // view: the content's coordinates, so its y is the scroll position).
    static Rect visibleRect();
};

}  // namespace Engine::IMGUI
