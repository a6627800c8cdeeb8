/*
 * Keeps one element tree laid out and turns pointer, wheel, key and text input into events for it.
 * Setters only mark the layout dirty; Pick runs the pending pass first, so hits are tested against
 * current bounds. SendEvent walks from the root down to the target and back up, and handlers may
 * send further events while it runs. Captures, pressed elements and the focus are weak pointers,
 * checked again at each use because a handler can remove an element. Elements queued by
 * DeferDetach leave the tree when the outermost dispatch ends.
 */
#include "Engine/UIElements/Panel.h"

#include <algorithm>

#include "LayoutEngine.h"
#include "PointerPath.h"
#include "Tasks/Unhandled.h"
#include "Utf8Decode.h"

namespace Engine::UIElements {

namespace {

// The panel's own root: fills the panel.
class RootElement final : public VisualElement {
public:
    std::string_view typeName() const noexcept override { return "TemplateContainer"; }
};

}  // namespace

Panel::Panel() : root_(std::make_shared<RootElement>()), measurer_(FixedWidthTextMeasurer::Shared()) {
    root_->SetPanel(this);
}

// The root is shared, so another holder may keep it alive longer than the panel; its link to the
// panel is cleared first.
Panel::~Panel() {
    root_->SetPanel(nullptr);
}

void Panel::SetSize(Vector2 size) {
    // An unchanged size keeps the current layout, so this can be called every frame without
    // costing a pass.
    if (size == size_) return;
    size_ = size;
    dirty_ = true;
}

void Panel::SetStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    sheet_ = std::move(sheet);
    dirty_ = true;
}

void Panel::SetTextMeasurer(std::shared_ptr<const ITextMeasurer> measurer) {
    // Null brings back the fixed-width measurer that the constructor starts with.
    measurer_ = measurer ? std::move(measurer) : FixedWidthTextMeasurer::Shared();
    dirty_ = true;
}

void Panel::Layout() {
    if (dirty_) ForceLayout();
}

void Panel::ForceLayout() {
    // Cleared before the run, not after: a change that marks the panel dirty during the pass then
    // survives to the next Layout.
    dirty_ = false;
    ++passes_;
    LayoutEngine engine(*this);
    engine.Run(*root_, size_);
}

// Depth first, with children tried before their parent and later siblings before earlier ones, so
// the first hit is the element drawn last.
VisualElement* Panel::PickIn(VisualElement& element, Vector2 position) {
    const auto& s = element.resolvedStyle();
    if (element.isRemoved() || s.display == DisplayStyle::None) return nullptr;
    const Rect bound = element.worldBound();
    const bool inside = bound.Contains(position);
    // Only a clipping element cuts off its subtree here. With visible overflow, children that
    // stick out of the parent can still be hit.
    if (s.overflow == Overflow::Hidden && !inside) return nullptr;
    const auto& children = element.hierarchyChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto* hit = PickIn(**it, position)) return hit;
    }
    // Picking mode and visibility rule out this element alone; its children have already had their
    // turn. Display None, in contrast, drops the whole subtree above.
    if (inside && element.pickingMode == PickingMode::Position && s.visibility == Visibility::Visible) return &element;
    return nullptr;
}

VisualElement* Panel::Pick(Vector2 position) {
    Layout();
    return PickIn(*root_, position);
}

void Panel::SendEvent(EventBase& event, VisualElement& target) {
    // A handler may send another event, so calls nest. The depth tells FinishDispatch when no
    // outer walk is still using the tree.
    ++dispatchDepth_;
    // The path holds every element on it, so none is freed while a handler runs.
    std::vector<std::shared_ptr<VisualElement>> path;
    for (VisualElement* node = &target; node != nullptr; node = node->parent()) path.push_back(node->shared_from_this());
    std::reverse(path.begin(), path.end());
    event.target_ = &target;
    const auto* pointer = dynamic_cast<PointerEventBase*>(&event);
    // The exact dynamic type is compared, so a callback registered for a base event class does not
    // receive derived events.
    const std::type_index type = typeid(event);

    const auto invoke = [&](VisualElement& element, PropagationPhase phase, bool trickle) {
        // Tested when the element's turn comes, not when the path is built, since an earlier
        // handler may have removed, moved or disabled it.
        if (element.isRemoved() || element.panel() != this || !element.enabledInHierarchy()) return;
        event.currentTarget_ = &element;
        event.phase_ = phase;
        if (pointer != nullptr) {
            auto* p = static_cast<PointerEventBase*>(&event);
            // Recomputed for each element on the path, so a handler reads the position in its own
            // element's space.
            p->localPosition = element.WorldToLocal(p->position);
        }
        // Callbacks added meanwhile wait for the next event; removed ones are skipped.
        std::vector<std::uint64_t> tokens;
        for (const auto& cb : element.callbacks_) {
            if (cb.type == type && cb.trickleDown == trickle) tokens.push_back(cb.token);
        }
        for (auto token : tokens) {
            if (event.isImmediatePropagationStopped() || element.isRemoved()) break;
            // Looked up again by token because a callback can change the vector and invalidate
            // iterators into it.
            const auto it = std::find_if(element.callbacks_.begin(), element.callbacks_.end(),
                                         [&](const auto& cb) { return cb.token == token; });
            if (it == element.callbacks_.end()) continue;
            auto fn = it->invoke;  // the callback may unregister itself
            // A throwing callback is reported like any other engine hook; the others still run.
            try {
                fn(event);
            } catch (...) {
                Tasks::ReportUnhandled(std::current_exception());
            }
        }
    };

    if (event.tricklesDown()) {
        // Stops before the last entry, which is the target. With a path of root, A, target, it
        // visits indices 0 and 1.
        for (std::size_t i = 0; i + 1 < path.size() && !event.isPropagationStopped(); ++i)
            invoke(*path[i], PropagationPhase::TrickleDown, true);
    }
    // The target runs its trickle-down callbacks first, then the others; stopping propagation in
    // the first group skips the second.
    if (!event.isPropagationStopped()) invoke(target, PropagationPhase::AtTarget, true);
    if (!event.isPropagationStopped()) invoke(target, PropagationPhase::AtTarget, false);
    if (event.bubbles()) {
        // The index is tested and then decremented, which suits an unsigned type: for a path of
        // three it starts at 2 and visits 1, then 0. A path holding only the root visits nothing.
        for (std::size_t i = path.size() - 1; i-- > 0 && !event.isPropagationStopped();)
            invoke(*path[i], PropagationPhase::BubbleUp, false);
    }
    event.currentTarget_ = nullptr;
    event.phase_ = PropagationPhase::None;
    if (--dispatchDepth_ == 0) FinishDispatch();
}

void Panel::FinishDispatch() {
    // Taken out of the member first, so an element queued during the detaching goes to the fresh
    // list and does not disturb this loop.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& element : deferred) {
        // Still removed (not taken back by an Add meanwhile): detach now.
        if (element->isRemoved() && element->parent() != nullptr) element->parent()->DetachChild(element.get());
    }
}

void Panel::DeferDetach(std::shared_ptr<VisualElement> element) {
    deferred_.push_back(std::move(element));
}

void Panel::SendPointer(PointerEventBase& event, const PointerInput& input) {
    event.pointerId = input.pointerId;
    event.pointerType = input.pointerType;
    event.position = input.position;
    event.modifiers = input.modifiers;
    const auto last = lastPosition_.find(input.pointerId);
    // The first event of a pointer has no earlier position and reports zero. After (10, 10), an
    // input at (14, 9) reports (4, -1).
    event.deltaPosition = last == lastPosition_.end()
                              ? Vector2{}
                              : Vector2{input.position.x - last->second.x, input.position.y - last->second.y};
    lastPosition_[input.pointerId] = input.position;
    event.pressedButtons = pressedButtons_;
    // A capture wins over whatever lies under the pointer; the root is the last resort, so there
    // is always a target.
    VisualElement* target = GetCapturingElement(input.pointerId);
    if (target == nullptr) target = Pick(input.position);
    if (target == nullptr) target = root_.get();
    SendEvent(event, *target);
}

void Panel::SendPointerDown(const PointerInput& input) {
    PointerDownEvent event;
    event.button = input.button;
    event.clickCount = 1;
    // One bit per button, with negative numbers counted as button 0; button 1 sets the value 2.
    // Set before sending, so the down event already includes its own button.
    pressedButtons_ |= 1 << std::max(0, input.button);
    VisualElement* picked = Pick(input.position);
    pressedOn_[input.pointerId] = picked ? picked->weak_from_this() : std::weak_ptr<VisualElement>{};
    // A press moves the focus to the pressed focusable element (or clears it).
    VisualElement* focusTarget = picked;
    while (focusTarget != nullptr && !focusTarget->focusable) focusTarget = focusTarget->parent();
    // The search ends at the nearest focusable ancestor. If that one is disabled the focus is
    // cleared, not passed further up. Blur and focus handlers run before the pointer-down
    // handlers.
    SetFocus(focusTarget != nullptr && focusTarget->enabledInHierarchy() ? focusTarget : nullptr);
    SendPointer(event, input);
}

void Panel::SendPointerMove(const PointerInput& input) {
    PointerMoveEvent event;
    event.button = -1;
    SendPointer(event, input);
}

void Panel::SendPointerUp(const PointerInput& input) {
    PointerUpEvent event;
    event.button = input.button;
    event.clickCount = 1;
    pressedButtons_ &= ~(1 << std::max(0, input.button));
    SendPointer(event, input);
    // A click goes to the pressed element when the release is over it too.
    auto pressed = pressedOn_[input.pointerId].lock();
    // Forgotten on release, so a second release without a new press makes no click.
    pressedOn_.erase(input.pointerId);
    if (!pressed || pressed->isRemoved() || pressed->panel() != this) return;
    // Picked afresh, ignoring captures, because the pointer-up handlers may have changed the tree.
    VisualElement* released = Pick(input.position);
    if (released == nullptr || !pressed->Contains(released)) return;
    ClickEvent click;
    click.button = input.button;
    click.clickCount = 1;
    click.pointerId = input.pointerId;
    click.pointerType = input.pointerType;
    click.position = input.position;
    click.modifiers = input.modifiers;
    SendEvent(click, *pressed);
}

void Panel::Tap(Vector2 position, const PointerInput& how) {
    PointerInput input = how;
    input.position = position;
    SendPointerDown(input);
    SendPointerUp(input);
}

// Lays out after each move, so the next step meets the effects of the previous handlers. The
// release happens at the last point walked.
void Panel::Drag(Vector2 from, Vector2 to, int steps, const PointerInput& how) {
    PointerInput input = how;
    input.position = from;
    SendPointerDown(input);
    detail::WalkPointer(from, to, steps, [&](Vector2 p) {
        input.position = p;
        SendPointerMove(input);
        Layout();
    });
    SendPointerUp(input);
}

void Panel::SendWheel(Vector2 position, Vector2 delta) {
    WheelEvent event;
    event.position = position;
    event.delta = delta;
    VisualElement* target = Pick(position);
    SendEvent(event, target ? *target : *root_);
}

void Panel::SendKeyDown(KeyCode key, char32_t character, EventModifiers modifiers) {
    VisualElement* target = focusedElement();
    KeyDownEvent event;
    event.keyCode = key;
    event.character = character;
    event.modifiers = modifiers;
    SendEvent(event, target ? *target : *root_);
}

// Sends one key-down per code point, with no key code; NextCodePoint moves the index past the
// bytes it has read.
void Panel::SendText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) SendKeyDown(KeyCode::None, detail::NextCodePoint(text, i));
}

VisualElement* Panel::GetCapturingElement(int pointerId) const {
    const auto it = captures_.find(pointerId);
    if (it == captures_.end()) return nullptr;
    auto element = it->second.lock();
    if (!element || element->isRemoved() || element->panel() != this) return nullptr;
    return element.get();
}

void Panel::Capture(int pointerId, VisualElement* element) {
    captures_[pointerId] = element->weak_from_this();
}

void Panel::Release(int pointerId, const VisualElement* element) {
    const auto it = captures_.find(pointerId);
    // Only the element holding the capture can release it.
    if (it != captures_.end() && it->second.lock().get() == element) captures_.erase(it);
}

void Panel::ReleaseAll(const VisualElement* element) {
    for (auto it = captures_.begin(); it != captures_.end();) {
        auto held = it->second.lock();
        // Captures whose element no longer exists are swept out on the way.
        if (!held || held.get() == element) {
            it = captures_.erase(it);
        } else {
            ++it;
        }
    }
    // Drops the focus silently: no BlurEvent is sent on this path.
    if (focus_.lock().get() == element) focus_.reset();
}

VisualElement* Panel::focusedElement() const {
    auto element = focus_.lock();
    if (!element || element->isRemoved() || element->panel() != this) return nullptr;
    return element.get();
}

void Panel::SetFocus(VisualElement* element) {
    VisualElement* old = focusedElement();
    if (old == element) return;
    // Stored before either event goes out, so a blur handler that asks for the focused element
    // already gets the new one.
    focus_ = element ? element->weak_from_this() : std::weak_ptr<VisualElement>{};
    if (old != nullptr) {
        BlurEvent blur;
        SendEvent(blur, *old);
    }
    if (element != nullptr) {
        FocusEvent focus;
        SendEvent(focus, *element);
    }
}

void Panel::AddAnimation(std::shared_ptr<ValueAnimation> animation) {
    animations_.push_back(std::move(animation));
}

void Panel::Tick(double now) {
    now_ = now;
    // Animations started by a completion callback begin at the next tick.
    auto running = std::move(animations_);
    animations_.clear();
    std::vector<std::shared_ptr<ValueAnimation>> kept;
    for (auto& animation : running) {
        if (animation->Tick(now)) kept.push_back(animation);
    }
    // Survivors keep their order, and animations added during this tick follow them.
    kept.insert(kept.end(), animations_.begin(), animations_.end());
    animations_ = std::move(kept);
    // Also set when the last animation ends in this tick, so its final values are still laid out.
    if (!running.empty()) dirty_ = true;
}

}  // namespace Engine::UIElements
