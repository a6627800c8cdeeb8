#include "Vantor/Box/Draggable/DraggerPanel.h"

#include "Engine/UIElements/VisualElement.h"

namespace Vantor::Box::Draggable {

using namespace Engine::UIElements;

DraggerPanel::DraggerPanel() {
    activators.push_back(ManipulatorActivationFilter{0, Engine::EventModifiers::None, 0});
}

void DraggerPanel::RegisterCallbacksOnTarget() {
    Register<PointerDownEvent>([this](PointerDownEvent& e) {
        if (_active) {
            e.StopImmediatePropagation();
            return;
        }
        if (!CanStartManipulation(e)) return;
        _start = e.localPosition;
        _active = true;
        target()->CapturePointer(e.pointerId);
        e.StopPropagation();
    });
    Register<PointerMoveEvent>([this](PointerMoveEvent& e) {
        if (!_active || target() == nullptr) return;
        VisualElement& t = *target();
        const Engine::Vector2 scale = t.resolvedStyle().scale;
        const Engine::Rect& layout = t.layout();
        t.style().left = Length::Pixels((e.localPosition.x - _start.x) * scale.x + layout.x);
        t.style().top = Length::Pixels((e.localPosition.y - _start.y) * scale.y + layout.y);
        e.StopPropagation();
    });
    Register<PointerUpEvent>([this](PointerUpEvent& e) {
        if (!_active || !CanStopManipulation(e)) return;
        _active = false;
        target()->ReleasePointer(e.pointerId);
        e.StopPropagation();
    });
}

void DraggerPanel::UnregisterCallbacksFromTarget() {
    UnregisterAll();
}

}  // namespace Vantor::Box::Draggable
