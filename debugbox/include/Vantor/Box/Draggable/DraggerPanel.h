#pragma once

#include "Engine/UIElements/Manipulator.h"
#include "Engine/Vector2.h"

namespace Vantor::Box::Draggable {

// Drags its target with the primary button or a touch (no modifier keys): the target's left and top
// follow the pointer, without bounds.
class DraggerPanel final : public Engine::UIElements::PointerManipulator {
public:
    DraggerPanel();

protected:
    void RegisterCallbacksOnTarget() override;
    void UnregisterCallbacksFromTarget() override;

private:
    Engine::Vector2 _start;
    bool _active = false;
};

}  // namespace Vantor::Box::Draggable
