#pragma once

#include "Engine/Event.h"
#include "Engine/MonoBehaviour.h"

namespace Engine {

// A clickable element. Click() is what a tap does: it raises onClick when the button is active,
// enabled and interactable (its own flag and every canvas group above it).
class Button : public MonoBehaviour {
public:
    Event<>& onClick() noexcept { return onClick_; }
    bool interactable = true;

    bool IsInteractable() const;
    // True when the click reached the listeners.
    bool Click();

private:
    Event<> onClick_;
};

}  // namespace Engine
