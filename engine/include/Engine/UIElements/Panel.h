#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/KeyCode.h"
#include "Engine/UIElements/EventBase.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/UIElements/TextMeasurer.h"
#include "Engine/UIElements/ValueAnimation.h"
#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

// One pointer action as a test or the host scripts it.
struct PointerInput {
    Vector2 position;
    int pointerId = MousePointerId;
    std::string pointerType = PointerType::mouse;
    int button = 0;
    EventModifiers modifiers = EventModifiers::None;

    static PointerInput Touch(Vector2 p, int id = 1) { return {p, id, PointerType::touch, 0, EventModifiers::None}; }
};

// The root of an element tree: its size, style sheets, text measurer, layout, event dispatch,
// pointer capture, focus and animations. A UI document owns one; tests may use one directly.
class Panel {
public:
    Panel();
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    VisualElement& visualTree() noexcept { return *root_; }
    std::shared_ptr<VisualElement> rootElement() const noexcept { return root_; }

    // The panel's size in panel units (the screen divided by the scale).
    Vector2 size() const noexcept { return size_; }
    void SetSize(Vector2 size);
    // Panel units to pixels.
    float scale() const noexcept { return scale_; }
    void SetScale(float scale) noexcept { scale_ = scale; }

    void SetStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    const std::shared_ptr<const StyleSheet>& styleSheet() const noexcept { return sheet_; }
    void SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer);
    const ITextMeasurer& textMeasurer() const noexcept { return *measurer_; }

    // Cascades the styles and places every element, when anything changed since the last pass.
    void Layout();
    void ForceLayout();
    bool isLayoutDirty() const noexcept { return dirty_; }
    void MarkDirty() noexcept { dirty_ = true; }
    std::size_t layoutPasses() const noexcept { return passes_; }

    // The topmost element that takes pointer input at the panel point, or null.
    VisualElement* Pick(Vector2 position);

    // Input. Pointer events go to the capturing element or else to the picked one.
    void SendPointerDown(const PointerInput& input);
    void SendPointerMove(const PointerInput& input);
    void SendPointerUp(const PointerInput& input);
    // Down and up at one point.
    void Tap(Vector2 position, const PointerInput& how = {});
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void Drag(Vector2 from, Vector2 to, int steps = 4, const PointerInput& how = {});
    void SendWheel(Vector2 position, Vector2 delta);
    // Goes to the focused element.
    void SendKeyDown(KeyCode key, char32_t character = 0, EventModifiers modifiers = EventModifiers::None);
    // One key press per character (UTF-8).
    void SendText(std::string_view text);

    // Dispatches an event to a target through the three phases.
    void SendEvent(EventBase& event, VisualElement& target);
    bool isDispatching() const noexcept { return dispatchDepth_ > 0; }

    VisualElement* GetCapturingElement(int pointerId) const;
    // The press of this pointer will not end in a click (a scroll view took it over for a drag).
    void CancelClick(int pointerId) { pressedOn_.erase(pointerId); }
    VisualElement* focusedElement() const;

    // Moves the animations to `now` (seconds of the real-time clock).
    void Tick(double now);
    double now() const noexcept { return now_; }
    std::size_t runningAnimations() const noexcept { return animations_.size(); }

private:
    friend class VisualElement;
    friend class LayoutEngine;
    void Capture(int pointerId, VisualElement* element);
    void Release(int pointerId, const VisualElement* element);
    void ReleaseAll(const VisualElement* element);
    void SetFocus(VisualElement* element);
    void DeferDetach(std::shared_ptr<VisualElement> element);
    void FinishDispatch();
    void AddAnimation(std::shared_ptr<ValueAnimation> animation);
    void SendPointer(PointerEventBase& event, const PointerInput& input);
    VisualElement* PickIn(VisualElement& element, Vector2 position);

    std::shared_ptr<VisualElement> root_;
    std::shared_ptr<const StyleSheet> sheet_;
    std::shared_ptr<const ITextMeasurer> measurer_;
    std::map<int, std::weak_ptr<VisualElement>> captures_;
    std::map<int, std::weak_ptr<VisualElement>> pressedOn_;  // for clicks
    std::map<int, Vector2> lastPosition_;
    std::weak_ptr<VisualElement> focus_;
    std::vector<std::shared_ptr<VisualElement>> deferred_;
    std::vector<std::shared_ptr<ValueAnimation>> animations_;
    Vector2 size_{1080, 1920};
    float scale_ = 1.0f;
    double now_ = 0.0;
    std::size_t passes_ = 0;
    int dispatchDepth_ = 0;
    int pressedButtons_ = 0;
    bool dirty_ = true;
};

}  // namespace Engine::UIElements
