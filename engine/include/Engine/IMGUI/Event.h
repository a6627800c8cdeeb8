#pragma once

#include "Engine/KeyCode.h"
#include "Engine/Vector2.h"

namespace Engine::IMGUI {

// Values as the engine numbers them.
enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Ignore = 11,
    Used = 12,
};

// The event of the current pass. A control that handles it calls Use(), after which every later
// control sees EventType::Used and leaves it alone.
class Event {
public:
    EventType type = EventType::Ignore;
    // In the coordinates of the current group, scroll view or window (set by the GUI as it goes).
    Vector2 mousePosition;
    Vector2 delta;
    int button = 0;
    int clickCount = 0;
    EventModifiers modifiers = EventModifiers::None;
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;

    void Use() noexcept { type = EventType::Used; }
    bool isMouse() const noexcept {
        return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseMove ||
               type == EventType::MouseDrag;
    }
    bool isKey() const noexcept { return type == EventType::KeyDown || type == EventType::KeyUp; }
    bool shift() const noexcept { return (modifiers & EventModifiers::Shift) != EventModifiers::None; }

    // The type as the control with this id should see it: while another control holds the pointer
    // (the hot control), pointer events are Ignore for everyone else.
    EventType GetTypeForControl(int controlId) const;

    // The event of the running pass; throws std::logic_error outside a pass.
    static Event& current();
};

}  // namespace Engine::IMGUI
