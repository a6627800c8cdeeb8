#pragma once

#include "Engine/Behaviour.h"

namespace Engine {

// Opacity and input switches for a whole user-interface subtree.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Engine
