#pragma once

#include <string>
#include <utility>

#include "Engine/KeyCode.h"
#include "Engine/Vector2.h"

namespace Engine::UIElements {

class VisualElement;

enum class PropagationPhase { None, TrickleDown, AtTarget, BubbleUp };
// Whether a callback runs on the way down (trickle-down) or on the way up (bubble-up, the default).
enum class TrickleDown { NoTrickleDown, TrickleDown };

// An event sent through the element tree: trickle-down from the root to the target's parent, both
// phases at the target, then bubble-up back to the root.
class EventBase {
public:
    virtual ~EventBase() = default;

    VisualElement* target() const noexcept { return target_; }
    VisualElement* currentTarget() const noexcept { return currentTarget_; }
    PropagationPhase propagationPhase() const noexcept { return phase_; }

    // No element after the current one sees the event.
    void StopPropagation() noexcept { propagationStopped_ = true; }
    // Not even the remaining callbacks of the current element.
    void StopImmediatePropagation() noexcept { propagationStopped_ = immediateStopped_ = true; }
    bool isPropagationStopped() const noexcept { return propagationStopped_; }
    bool isImmediatePropagationStopped() const noexcept { return immediateStopped_; }
    // Marks the default action as not wanted (controls check it).
    void PreventDefault() noexcept { defaultPrevented_ = true; }
    bool isDefaultPrevented() const noexcept { return defaultPrevented_; }

    virtual bool bubbles() const noexcept { return true; }
    virtual bool tricklesDown() const noexcept { return true; }

private:
    friend class Panel;
    VisualElement* target_ = nullptr;
    VisualElement* currentTarget_ = nullptr;
    PropagationPhase phase_ = PropagationPhase::None;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

namespace PointerType {
inline constexpr const char* mouse = "mouse";
inline constexpr const char* touch = "touch";
inline constexpr const char* pen = "pen";
}  // namespace PointerType

// The pointer id of the mouse; touches use 1 and up.
inline constexpr int MousePointerId = 0;

class PointerEventBase : public EventBase {
public:
    int pointerId = MousePointerId;
    std::string pointerType = PointerType::mouse;
    int button = 0;           // the button that changed (0 primary), -1 for moves
    int pressedButtons = 0;   // bit per held button
    Vector2 position;         // panel coordinates
    Vector2 localPosition;    // relative to the current target's layout (set during dispatch)
    Vector2 deltaPosition;
    EventModifiers modifiers = EventModifiers::None;
    int clickCount = 0;

    bool shiftKey() const noexcept { return (modifiers & EventModifiers::Shift) != EventModifiers::None; }
    bool ctrlKey() const noexcept { return (modifiers & EventModifiers::Control) != EventModifiers::None; }
    bool altKey() const noexcept { return (modifiers & EventModifiers::Alt) != EventModifiers::None; }
    bool commandKey() const noexcept { return (modifiers & EventModifiers::Command) != EventModifiers::None; }
};

class PointerDownEvent final : public PointerEventBase {};
class PointerMoveEvent final : public PointerEventBase {};
class PointerUpEvent final : public PointerEventBase {};
// A press and release over the same element.
class ClickEvent final : public PointerEventBase {};

class WheelEvent final : public EventBase {
public:
    Vector2 position;
    Vector2 delta;  // positive y scrolls down
};

class KeyDownEvent final : public EventBase {
public:
    KeyCode keyCode = KeyCode::None;
    char32_t character = 0;
    EventModifiers modifiers = EventModifiers::None;
};

// A field's value changed (sent to the field only; it bubbles to its ancestors).
template <class T>
class ChangeEvent final : public EventBase {
public:
    ChangeEvent(T previous, T next) : previousValue(std::move(previous)), newValue(std::move(next)) {}
    T previousValue;
    T newValue;
    bool tricklesDown() const noexcept override { return false; }
};

class FocusEvent final : public EventBase {
public:
    bool bubbles() const noexcept override { return false; }
};
class BlurEvent final : public EventBase {
public:
    bool bubbles() const noexcept override { return false; }
};

}  // namespace Engine::UIElements
