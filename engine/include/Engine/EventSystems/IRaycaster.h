#pragma once

#include <climits>
#include <vector>

#include "Engine/EventSystems/RaycastResult.h"
#include "Engine/Vector2.h"

namespace Engine::EventSystems {

// A provider of pointer hits. Registered ones are asked on every pointer event; their priorities
// order hits of different providers (higher first). Main thread.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // Appends the hits at a screen point (pixels, y down).
    virtual void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) = 0;
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
};

}  // namespace Engine::EventSystems
