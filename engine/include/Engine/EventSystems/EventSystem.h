#pragma once

#include <vector>

#include "Engine/EventSystems/IRaycaster.h"
#include "Engine/EventSystems/RaycastResult.h"

namespace Engine::EventSystems {

// The pointer-event system: collects the hits of every registered raycaster, sorts them nearest
// first and hands a tap to the top hit only. Registrations belong to the running engine. Main thread.
class EventSystem {
public:
    static void Register(IRaycaster* raycaster);
    static void Unregister(IRaycaster* raycaster);
    static std::vector<IRaycaster*> Raycasters();

    // Every hit at a screen point, nearest first: provider sort-order priority, then render-order
    // priority, sorting layer and order, depth (all higher first), distance, index (lower first).
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    static bool Compare(const RaycastResult& a, const RaycastResult& b);

    // A tap at a screen point: the top hit's object, or the nearest ancestor, with a button gets the
    // click. Returns the object that took it (null: nothing did, the top hit blocked it or no hit).
    static GameObject* Tap(Vector2 screenPosition);
};

}  // namespace Engine::EventSystems
