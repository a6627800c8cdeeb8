#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Engine/UIElements/EventBase.h"

namespace Engine::UIElements {

class VisualElement;

// Behaviour attached to an element through its event callbacks.
class Manipulator {
public:
    virtual ~Manipulator() = default;
    VisualElement* target() const noexcept { return target_; }
    // Moves the manipulator to another element (null detaches it).
    void SetTarget(VisualElement* target);

protected:
    virtual void RegisterCallbacksOnTarget() = 0;
    virtual void UnregisterCallbacksFromTarget() = 0;
    // For subclasses: callbacks registered through this are removed on detach.
    template <class T>
    void Register(std::function<void(T&)> callback, TrickleDown phase = TrickleDown::NoTrickleDown);
    void UnregisterAll();

private:
    VisualElement* target_ = nullptr;
    std::vector<std::uint64_t> tokens_;
};

// Which presses start a pointer manipulation: a button (0 primary; a touch counts as the primary
// button) and the exact modifier keys held.
struct ManipulatorActivationFilter {
    int button = 0;
    EventModifiers modifiers = EventModifiers::None;
    int clickCount = 0;  // 0: any

    bool Matches(const PointerEventBase& e) const noexcept;
};

class PointerManipulator : public Manipulator {
public:
    std::vector<ManipulatorActivationFilter> activators;

protected:
    bool CanStartManipulation(const PointerEventBase& e) const noexcept;
    // The release of a button of one of the filters.
    bool CanStopManipulation(const PointerEventBase& e) const noexcept;
};

// Press and release over the target: the button's click. Captures the pointer while pressed.
class Clickable final : public PointerManipulator {
public:
    explicit Clickable(std::function<void()> handler);
    std::function<void()> clicked;
    bool active() const noexcept { return active_; }

protected:
    void RegisterCallbacksOnTarget() override;
    void UnregisterCallbacksFromTarget() override;

private:
    bool active_ = false;
    int pointerId_ = -1;
};

}  // namespace Engine::UIElements

#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

template <class T>
void Manipulator::Register(std::function<void(T&)> callback, TrickleDown phase) {
    if (target_ == nullptr) return;
    tokens_.push_back(target_->RegisterCallback<T>(std::move(callback), phase));
}

}  // namespace Engine::UIElements
