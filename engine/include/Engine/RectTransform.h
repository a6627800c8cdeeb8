#pragma once

#include "Engine/Transform.h"
#include "Engine/Vector2.h"

namespace Engine {

// The transform of a user-interface element. Adding one to a game object replaces its plain Transform.
// Siblings draw in order, so the last sibling is drawn over the others.
class RectTransform final : public Transform {
public:
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 anchorMin;
    Vector2 anchorMax{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
};

}  // namespace Engine
