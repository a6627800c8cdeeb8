#pragma once

#include "Engine/Behaviour.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a user-interface tree. Nothing is drawn; the fields are kept for the code that sets them.
class Canvas final : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
};

}  // namespace Engine
