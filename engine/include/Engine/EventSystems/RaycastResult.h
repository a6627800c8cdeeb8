#pragma once

#include "Engine/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Engine::EventSystems {

class IRaycaster;

// One hit of a pointer ray.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    const IRaycaster* module = nullptr;
    float distance = 0;
    float index = 0;  // place among the results when it was added
    int depth = 0;    // draw order inside its canvas: higher is nearer
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 worldPosition;
    Vector2 screenPosition;
};

}  // namespace Engine::EventSystems
