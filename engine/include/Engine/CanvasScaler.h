#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Vector2.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };

// How a canvas's elements scale with the screen. Headless: nothing is laid out; the values are kept
// for the code that reads them.
class CanvasScaler final : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800.0f, 600.0f};
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.0f;
};

}  // namespace Engine
