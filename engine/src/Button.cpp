/*
 * Lets a click through only when the button and the canvas groups above it allow it.
 */
#include "Engine/Button.h"

#include "Engine/CanvasGroup.h"
#include "Engine/GameObject.h"

namespace Engine {

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // The climb starts at the button's own object. ignoreParentGroups ends it only after the
    // object's other groups were asked, so one of those can still refuse.
    for (const GameObject* node = gameObject(); node != nullptr; node = node->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!group->interactable) return false;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

}  // namespace Engine
