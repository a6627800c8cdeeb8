/*
 * Implements the element tree: parent and child links, classes, geometry, callbacks, animations
 * and the manipulators that react to pointers. Changes that can affect styling or layout mark the
 * panel dirty, and the panel does the work later. A removal while the panel is dispatching only
 * marks the subtree and leaves the actual detach to the panel, so child lists hold removed entries
 * for a while and the public queries skip them. Manipulators hook callbacks onto their target, and
 * Clickable uses them with pointer capture to turn a press and release into a click.
 */
#include "Engine/UIElements/VisualElement.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/UIElements/Manipulator.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/ValueAnimation.h"

namespace Engine::UIElements {

VisualElement::VisualElement() = default;

// Children can be held by others and outlive this element, so their raw parent pointers are
// cleared.
VisualElement::~VisualElement() {
    for (const auto& child : children_) child->parent_ = nullptr;
}

// A new name can change which "#name" rules match, so it needs a fresh pass just like a class
// change.
void VisualElement::SetName(std::string name) {
    name_ = std::move(name);
    MarkDirtyLayout();
}

// Marks the layout dirty on access, because writes through the returned reference go unnoticed.
// Call it again for each change instead of keeping the reference.
Style& VisualElement::style() {
    MarkDirtyLayout();
    return inline_;
}

void VisualElement::MarkDirtyLayout() {
    if (panel_ != nullptr) panel_->MarkDirty();
}

void VisualElement::AddToClassList(std::string className) {
    // Keeping classes unique means that removing a class has to erase one entry at most.
    if (ClassListContains(className)) return;
    classes_.push_back(std::move(className));
    MarkDirtyLayout();
}

void VisualElement::RemoveFromClassList(std::string_view className) {
    const auto it = std::find(classes_.begin(), classes_.end(), className);
    if (it == classes_.end()) return;
    classes_.erase(it);
    MarkDirtyLayout();
}

bool VisualElement::ClassListContains(std::string_view className) const {
    return std::find(classes_.begin(), classes_.end(), className) != classes_.end();
}

void VisualElement::EnableInClassList(std::string className, bool enable) {
    if (enable) {
        AddToClassList(std::move(className));
    } else {
        RemoveFromClassList(className);
    }
}

void VisualElement::ClearClassList() {
    classes_.clear();
    MarkDirtyLayout();
}

void VisualElement::Add(std::shared_ptr<VisualElement> child) {
    VisualElement* container = contentContainer();
    container->InsertHierarchy(container->children_.size(), std::move(child));
}

// The index counts live children of the content container. With A, a removed X, and B, index 1
// becomes raw position 2, just before B. An index past the live count appends.
void VisualElement::Insert(std::size_t index, std::shared_ptr<VisualElement> child) {
    VisualElement* container = contentContainer();
    // Removed children still waiting for their detach do not count.
    std::size_t raw = 0;
    for (std::size_t live = 0; raw < container->children_.size(); ++raw) {
        if (container->children_[raw]->removed_) continue;
        if (live == index) break;
        ++live;
    }
    container->InsertHierarchy(raw, std::move(child));
}

// Works on this element's own list, bypassing contentContainer. Both checks run before anything
// changes, so a throw leaves the tree as it was. A child that has a parent is detached first, so
// even a move within one panel runs the detach and attach hooks.
void VisualElement::InsertHierarchy(std::size_t index, std::shared_ptr<VisualElement> child) {
    if (!child) throw std::invalid_argument("child");
    if (child.get() == this || child->Contains(this)) throw std::invalid_argument("An element cannot be its own ancestor");
    if (child->parent_ != nullptr) {
        VisualElement* old = child->parent_;
        const auto pos = old->IndexOf(child.get());
        // Taking the child out shifts later siblings down by one. Moving A to raw index 2 in A, B,
        // C lowers the index to 1 and gives B, A, C.
        if (old == this && pos < index) --index;
        old->DetachChild(child.get());
    }
    // Re-adding an element that was removed during a dispatch takes it (and its subtree) back.
    if (child->removed_) child->UnmarkRemoved();
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->SetPanel(panel_);
    MarkDirtyLayout();
}

void VisualElement::DetachChild(VisualElement* child) {
    const auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The list may hold the last reference, and the element is still used after the erase.
    auto keep = *it;  // alive until the detach is done
    children_.erase(it);
    keep->parent_ = nullptr;
    keep->SetPanel(nullptr);
    MarkDirtyLayout();
}

// Moves a whole subtree to another panel, or to none. The detach hook runs while panel_ is still
// the old one, parent before children; the attach hook runs after the children have theirs. An
// element already on the panel ends the walk, so a subtree must share one panel.
void VisualElement::SetPanel(Panel* panel) {
    if (panel_ == panel) return;
    Panel* old = panel_;
    if (old != nullptr) {
        old->ReleaseAll(this);
        OnDetachFromPanel();
    }
    panel_ = panel;
    for (const auto& child : children_) child->SetPanel(panel);
    if (panel_ != nullptr) {
        panel_->MarkDirty();
        OnAttachToPanel();
    }
}

// Flags the subtree and lets the panel release each element at once, though the links stay until
// the deferred detach. UnmarkRemoved takes back the flags but not the releases.
void VisualElement::MarkRemoved() {
    removed_ = true;
    if (panel_ != nullptr) panel_->ReleaseAll(this);
    for (const auto& child : children_) child->MarkRemoved();
}

void VisualElement::UnmarkRemoved() {
    removed_ = false;
    for (const auto& child : children_) child->UnmarkRemoved();
}

void VisualElement::RemoveFromHierarchy() {
    // A second removal during the same dispatch stops here, so the detach is queued once.
    if (parent_ == nullptr || removed_) return;
    if (panel_ != nullptr && panel_->isDispatching()) {
        MarkRemoved();
        panel_->MarkDirty();
        // The shared pointer keeps the element alive until the panel has detached it. This
        // requires the element to be owned by a shared_ptr, as any child in a list is.
        panel_->DeferDetach(shared_from_this());
        return;
    }
    // Must stay the last step: the parent may have held the last reference, so this object can be
    // gone on return.
    parent_->DetachChild(this);
}

void VisualElement::Remove(VisualElement* child) {
    if (child == nullptr) return;
    VisualElement* container = contentContainer();
    // The parent to compare with is the content container, since Add puts children there and not
    // necessarily on this element.
    if (child->parent_ != container) throw std::invalid_argument("This element is not my child");
    child->RemoveFromHierarchy();
}

void VisualElement::RemoveAt(std::size_t index) {
    Remove(ElementAt(index));
}

void VisualElement::Clear() {
    VisualElement* container = contentContainer();
    // Iterates over a copy, because each immediate removal erases from the real list.
    const auto children = container->children_;
    for (const auto& child : children) child->RemoveFromHierarchy();
}

// Makes this the last sibling by reordering the list directly. Parent and panel stay the same, so
// no detach or attach hook runs and no capture is released.
void VisualElement::BringToFront() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    auto self = *it;
    siblings.erase(it);
    siblings.push_back(std::move(self));
    MarkDirtyLayout();
}

std::size_t VisualElement::childCount() {
    const auto& list = contentContainer()->children_;
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& c) { return !c->removed_; }));
}

// Counts live children only, and throws std::out_of_range when there are not enough of them;
// RemoveAt passes that on.
VisualElement* VisualElement::ElementAt(std::size_t index) {
    std::size_t live = 0;
    for (const auto& child : contentContainer()->children_) {
        if (child->removed_) continue;
        if (live++ == index) return child.get();
    }
    throw std::out_of_range("index");
}

std::vector<VisualElement*> VisualElement::Children() {
    std::vector<VisualElement*> out;
    for (const auto& child : contentContainer()->children_) {
        if (!child->removed_) out.push_back(child.get());
    }
    return out;
}

// An element contains itself, and a null argument gives false.
bool VisualElement::Contains(const VisualElement* descendant) const noexcept {
    for (const VisualElement* node = descendant; node != nullptr; node = node->parent_) {
        if (node == this) return true;
    }
    return false;
}

// Gives the raw position, removed entries included, or the list size when the child is not found.
std::size_t VisualElement::IndexOf(const VisualElement* child) const noexcept {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) return i;
    }
    return children_.size();
}

// An empty name or class places no condition, so two empty arguments match any element.
bool VisualElement::Matches(std::string_view name, std::string_view className) const {
    if (!name.empty() && name_ != name) return false;
    if (!className.empty() && !ClassListContains(className)) return false;
    return true;
}

void VisualElement::SetEnabled(bool enabled) {
    if (enabledSelf_ == enabled) return;
    enabledSelf_ = enabled;
    // Restyling is needed because :disabled rules may start or stop matching, also for
    // descendants.
    MarkDirtyLayout();
}

bool VisualElement::enabledInHierarchy() const noexcept {
    for (const VisualElement* node = this; node != nullptr; node = node->parent_) {
        if (!node->enabledSelf_) return false;
    }
    return true;
}

namespace {

// Scale about the centre, then translate: the element's own transform applied to a rect in its
// parent's space.
Rect Transformed(const Rect& r, const ResolvedStyle& s) {
    // A rect at 10, 10 sized 100 by 40 with scale 0.5 has its centre at 60, 30 and becomes 35, 20
    // sized 50 by 20.
    const float cx = r.x + r.width / 2;
    const float cy = r.y + r.height / 2;
    const float w = r.width * s.scale.x;
    const float h = r.height * s.scale.y;
    return {cx - w / 2 + s.translate.x, cy - h / 2 + s.translate.y, w, h};
}

}  // namespace

Rect VisualElement::worldBound() const {
    // Each element's rect is placed in its parent's world frame; ancestors' scale shrinks towards
    // their centre.
    Rect r = Transformed(layout_, resolved_);
    for (const VisualElement* p = parent_; p != nullptr; p = p->parent_) {
        const Rect pw = Transformed(p->layout_, p->resolved_);
        const float sx = p->resolved_.scale.x;
        const float sy = p->resolved_.scale.y;
        // Offsets and sizes shrink with the ancestor. Inside a parent placed at 35, 20 with scale
        // 0.5, a rect at 20, 10 sized 30 by 10 lands at 45, 25 sized 15 by 5.
        r = {pw.x + r.x * sx, pw.y + r.y * sy, r.width * sx, r.height * sy};
    }
    return r;
}

// In the element's own space: the origin is the inset from its corner, not its layout position.
// Padding and borders wider than the element give a zero size, not a negative one.
Rect VisualElement::contentRect() const {
    const auto& s = resolved_;
    const float left = s.paddingLeft + s.borderLeftWidth;
    const float top = s.paddingTop + s.borderTopWidth;
    return {left, top, std::max(0.0f, layout_.width - left - s.paddingRight - s.borderRightWidth),
            std::max(0.0f, layout_.height - top - s.paddingBottom - s.borderBottomWidth)};
}

Vector2 VisualElement::WorldToLocal(Vector2 p) const {
    const Rect w = worldBound();
    // The ratio of world to layout size holds the scales of the element and all its ancestors. An
    // element without size gives no ratio, so 1 is used, and a zero scale is replaced by 1 before
    // dividing.
    const float sx = layout_.width > 0 ? w.width / layout_.width : 1.0f;
    const float sy = layout_.height > 0 ? w.height / layout_.height : 1.0f;
    return {(p.x - w.x) / (sx != 0 ? sx : 1.0f), (p.y - w.y) / (sy != 0 ? sy : 1.0f)};
}

Vector2 VisualElement::LocalToWorld(Vector2 p) const {
    const Rect w = worldBound();
    const float sx = layout_.width > 0 ? w.width / layout_.width : 1.0f;
    const float sy = layout_.height > 0 ? w.height / layout_.height : 1.0f;
    return {w.x + p.x * sx, w.y + p.y * sy};
}

std::uint64_t VisualElement::AddCallback(std::type_index type, bool trickleDown, std::function<void(EventBase&)> invoke) {
    // Tokens come from a rising counter, so an old token does not hit a callback added later.
    // Removing an unknown token does nothing.
    const std::uint64_t token = ++nextToken_;
    callbacks_.push_back({token, type, trickleDown, std::move(invoke)});
    return token;
}

void VisualElement::UnregisterCallback(std::uint64_t token) {
    callbacks_.erase(std::remove_if(callbacks_.begin(), callbacks_.end(), [&](const Callback& c) { return c.token == token; }),
                     callbacks_.end());
}

void VisualElement::AddManipulator(std::shared_ptr<Manipulator> manipulator) {
    if (!manipulator) return;
    manipulator->SetTarget(this);
    manipulators_.push_back(std::move(manipulator));
}

void VisualElement::RemoveManipulator(const std::shared_ptr<Manipulator>& manipulator) {
    const auto it = std::find(manipulators_.begin(), manipulators_.end(), manipulator);
    if (it == manipulators_.end()) return;
    (*it)->SetTarget(nullptr);
    manipulators_.erase(it);
}

void VisualElement::CapturePointer(int pointerId) {
    // An element marked as removed must not capture again, since its captures were just released.
    if (panel_ != nullptr && !removed_) panel_->Capture(pointerId, this);
}

void VisualElement::ReleasePointer(int pointerId) {
    if (panel_ != nullptr) panel_->Release(pointerId, this);
}

bool VisualElement::HasPointerCapture(int pointerId) const {
    return panel_ != nullptr && panel_->GetCapturingElement(pointerId) == this;
}

void VisualElement::Focus() {
    if (panel_ != nullptr && focusable && !removed_) panel_->SetFocus(this);
}

void VisualElement::Blur() {
    // Checks who has the focus, so blurring one element cannot take it from another.
    if (panel_ != nullptr && panel_->focusedElement() == this) panel_->SetFocus(nullptr);
}

// The animation holds the element weakly and does not keep it alive. Without a panel nothing would
// tick it, so it comes back already stopped, and callers get a valid pointer either way.
std::shared_ptr<ValueAnimation> VisualElement::Animate(float from, float to, int durationMs,
                                                       std::function<void(VisualElement&, float)> onValue) {
    auto animation = std::make_shared<ValueAnimation>(weak_from_this(), from, to, durationMs, std::move(onValue));
    if (panel_ != nullptr) {
        panel_->AddAnimation(animation);
    } else {
        animation->Stop();
    }
    return animation;
}

// Returns true while more ticks are needed. The locked pointer keeps the element alive through the
// callbacks. If the element is gone, off its panel or marked removed, the animation ends without
// calling onCompleted_.
bool ValueAnimation::Tick(double now) {
    if (!running_) return false;
    auto element = element_.lock();
    if (!element || element->panel() == nullptr || element->isRemoved()) {
        running_ = false;
        return false;
    }
    // A negative start means not yet started, so time counts from the first tick and not from
    // creation.
    if (start_ < 0) start_ = now;
    const double elapsedMs = (now - start_) * 1000.0;
    // From 0 to 10 over 200 ms, a tick 50 ms after the first gives t 0.25 and, without easing, the
    // value 2.5. A duration of zero or less jumps to the end on the first tick.
    const float t = durationMs_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsedMs / durationMs_));
    const float eased = easing_ ? easing_(t) : t;
    if (onValue_) onValue_(*element, from_ + (to_ - from_) * eased);
    if (t < 1.0f) return true;
    // Cleared before the completion callback, which therefore sees the animation as finished.
    running_ = false;
    if (onCompleted_) onCompleted_();
    return false;
}

// Manipulators

void Manipulator::SetTarget(VisualElement* target) {
    if (target_ == target) return;
    if (target_ != nullptr) {
        // Both calls need target_ to be the old element still: the subclass ends its state there,
        // then the stored tokens are removed from it.
        UnregisterCallbacksFromTarget();
        UnregisterAll();
    }
    target_ = target;
    if (target_ != nullptr) RegisterCallbacksOnTarget();
}

void Manipulator::UnregisterAll() {
    if (target_ != nullptr) {
        for (auto token : tokens_) target_->UnregisterCallback(token);
    }
    tokens_.clear();
}

bool ManipulatorActivationFilter::Matches(const PointerEventBase& e) const noexcept {
    // A touch counts as the primary button.
    const int pressed = e.pointerType == PointerType::touch ? 0 : e.button;
    if (pressed != button) return false;
    // Modifiers must be equal, so a filter without modifiers rejects a press with one held. A
    // click count of 0 accepts any; 2 accepts double clicks and beyond.
    if (e.modifiers != modifiers) return false;
    return clickCount == 0 || e.clickCount >= clickCount;
}

bool PointerManipulator::CanStartManipulation(const PointerEventBase& e) const noexcept {
    for (const auto& a : activators) {
        if (a.Matches(e)) return true;
    }
    return false;
}

// Compares only the button, so a modifier key pressed or let go during the press does not keep it
// from ending.
bool PointerManipulator::CanStopManipulation(const PointerEventBase& e) const noexcept {
    const int released = e.pointerType == PointerType::touch ? 0 : e.button;
    for (const auto& a : activators) {
        if (a.button == released) return true;
    }
    return false;
}

Clickable::Clickable(std::function<void()> handler) : clicked(std::move(handler)) {
    // Primary button, no modifiers, any click count.
    activators.push_back({0, EventModifiers::None, 0});
}

void Clickable::RegisterCallbacksOnTarget() {
    Register<PointerDownEvent>([this](PointerDownEvent& e) {
        // A capture lost with its element (or taken by another) ends the press.
        if (active_ && !target()->HasPointerCapture(pointerId_)) active_ = false;
        // While one pointer holds the press, presses of other pointers are ignored and go on to
        // other callbacks.
        if (active_ || !CanStartManipulation(e)) return;
        active_ = true;
        pointerId_ = e.pointerId;
        // With the capture, the release is expected here even when it happens outside the element.
        target()->CapturePointer(e.pointerId);
        e.StopPropagation();
    });
    Register<PointerUpEvent>([this](PointerUpEvent& e) {
        if (!active_ || e.pointerId != pointerId_ || !CanStopManipulation(e)) return;
        // The state is cleared before the capture is released and the handler runs, so neither
        // finds a press still active.
        active_ = false;
        VisualElement* t = target();
        t->ReleasePointer(e.pointerId);
        e.StopPropagation();
        // Releasing outside the bounds, or after the element was disabled during the press, ends
        // the press without a click. The handler runs last because it may change the tree or
        // remove this element.
        if (t->worldBound().Contains(e.position) && t->enabledInHierarchy() && clicked) clicked();
    });
}

void Clickable::UnregisterCallbacksFromTarget() {
    // Without this, an element whose Clickable is taken off during a press would go on capturing
    // the pointer.
    if (active_ && target() != nullptr) target()->ReleasePointer(pointerId_);
    active_ = false;
}

}  // namespace Engine::UIElements
