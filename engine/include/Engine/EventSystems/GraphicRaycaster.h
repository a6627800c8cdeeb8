#pragma once

#include "Engine/EventSystems/IRaycaster.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Rect.h"

namespace Engine {
class RectTransform;
}

namespace Engine::EventSystems {

// The raycaster of a canvas (put it on the canvas's object): hits the active Image and Text
// components that are raycast targets and whose rect holds the point, unless a canvas group above
// them stops raycasts. The canvas fills the screen.
class GraphicRaycaster final : public MonoBehaviour, public IRaycaster {
public:
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& results) override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

    // The screen rect (pixels, y down) of a rect transform inside its parent's rect, as anchors and
    // pivot place it (their y grows upwards).
    static Rect Place(const RectTransform& transform, const Rect& parent);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Engine::EventSystems
