#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Rect.h"
#include "Engine/UIElements/EventBase.h"
#include "Engine/UIElements/Style.h"

namespace Engine::UIElements {

class Manipulator;
class Panel;
class ValueAnimation;

enum class PickingMode { Position, Ignore };

// A node of the retained user-interface tree. Elements are shared: the parent holds its children,
// and a dispatch holds every element on the event's path, so an element removed from inside its own
// handler is marked removed at once (no further event reaches it, its pointer captures end) and is
// detached from its parent when the dispatch is over.
class VisualElement : public std::enable_shared_from_this<VisualElement> {
public:
    VisualElement();
    virtual ~VisualElement();
    VisualElement(const VisualElement&) = delete;
    VisualElement& operator=(const VisualElement&) = delete;

    // The element's type as style-sheet type selectors and dumps name it ("Label", "Button", ...).
    virtual std::string_view typeName() const noexcept { return "VisualElement"; }

    const std::string& name() const noexcept { return name_; }
    void SetName(std::string name);

    // Inline style; the highest layer of the cascade. Any non-const access marks the layout dirty.
    Style& style();
    const Style& inlineStyle() const noexcept { return inline_; }
    // The cascade's result, refreshed by each layout pass.
    const ResolvedStyle& resolvedStyle() const noexcept { return resolved_; }

    void AddToClassList(std::string className);
    void RemoveFromClassList(std::string_view className);
    bool ClassListContains(std::string_view className) const;
    void EnableInClassList(std::string className, bool enable);
    void ClearClassList();
    const std::vector<std::string>& GetClasses() const noexcept { return classes_; }

    // Children are added to the content container (the element itself unless a control says
    // otherwise, as a scroll view does).
    virtual VisualElement* contentContainer() { return this; }
    void Add(std::shared_ptr<VisualElement> child);
    void Insert(std::size_t index, std::shared_ptr<VisualElement> child);
    void Remove(VisualElement* child);
    void RemoveAt(std::size_t index);
    void Clear();
    void RemoveFromHierarchy();
    void BringToFront();
    // The content container's live children.
    std::size_t childCount();
    VisualElement* ElementAt(std::size_t index);
    std::vector<VisualElement*> Children();
    // The element's own children (for the layout and the renderer), in drawing order.
    const std::vector<std::shared_ptr<VisualElement>>& hierarchyChildren() const noexcept { return children_; }
    VisualElement* parent() const noexcept { return parent_; }
    bool Contains(const VisualElement* descendant) const noexcept;
    std::size_t IndexOf(const VisualElement* child) const noexcept;

    // The first descendant (depth first, this element included) of type T with the name and class
    // given (an empty one matches any); null when none.
    template <class T = VisualElement>
    T* Q(std::string_view name = {}, std::string_view className = {});
    template <class T = VisualElement>
    std::vector<T*> Query(std::string_view name = {}, std::string_view className = {});

    // Disabled elements (themselves or through an ancestor) get no events and draw dimmed.
    void SetEnabled(bool enabled);
    bool enabledSelf() const noexcept { return enabledSelf_; }
    bool enabledInHierarchy() const noexcept;

    // Placement computed by the layout: relative to the parent, before transforms.
    const Rect& layout() const noexcept { return layout_; }
    // In panel coordinates, with the transforms of this element and its ancestors.
    Rect worldBound() const;
    Rect contentRect() const;  // local: the rect inside padding and borders
    Vector2 WorldToLocal(Vector2 p) const;
    Vector2 LocalToWorld(Vector2 p) const;

    // Callbacks for events of type T. The token removes the callback again.
    template <class T>
    std::uint64_t RegisterCallback(std::function<void(T&)> callback, TrickleDown phase = TrickleDown::NoTrickleDown);
    void UnregisterCallback(std::uint64_t token);
    bool HasCallbacks() const noexcept { return !callbacks_.empty(); }

    void AddManipulator(std::shared_ptr<Manipulator> manipulator);
    void RemoveManipulator(const std::shared_ptr<Manipulator>& manipulator);

    void CapturePointer(int pointerId);
    void ReleasePointer(int pointerId);
    bool HasPointerCapture(int pointerId) const;

    bool focusable = false;
    void Focus();
    void Blur();

    PickingMode pickingMode = PickingMode::Position;
    std::any userData;

    // Runs onValue with the eased value each frame for durationMs of the real-time clock, then the
    // animation's completion callback. Stops when the element leaves its panel.
    std::shared_ptr<ValueAnimation> Animate(float from, float to, int durationMs,
                                            std::function<void(VisualElement&, float)> onValue);

    Panel* panel() const noexcept { return panel_; }
    // True once removed (even while still waiting to be detached after a dispatch).
    bool isRemoved() const noexcept { return removed_; }

    // Text elements measure and draw text; others answer false.
    virtual bool HasText() const noexcept { return false; }
    // The text as drawn (tags kept when rich text is on).
    virtual std::string DisplayedText() const { return {}; }
    virtual bool enableRichText() const noexcept { return false; }

    void MarkDirtyLayout();

protected:
    // Called after the layout gave the element its rect (controls place their own parts here).
    virtual void OnLayout() {}
    // The element entered or left a panel.
    virtual void OnAttachToPanel() {}
    virtual void OnDetachFromPanel() {}
    // Adds to this element's own children, whatever its content container is.
    void InsertHierarchy(std::size_t index, std::shared_ptr<VisualElement> child);

private:
    friend class Panel;
    friend class LayoutEngine;
    struct Callback {
        std::uint64_t token;
        std::type_index type;
        bool trickleDown;
        std::function<void(EventBase&)> invoke;
    };

    std::uint64_t AddCallback(std::type_index type, bool trickleDown, std::function<void(EventBase&)> invoke);
    void DetachChild(VisualElement* child);
    void SetPanel(Panel* panel);
    void MarkRemoved();
    void UnmarkRemoved();
    bool Matches(std::string_view name, std::string_view className) const;
    template <class T>
    void Collect(std::vector<T*>& out, std::string_view name, std::string_view className, bool firstOnly);

    std::string name_;
    Style inline_;
    ResolvedStyle resolved_;
    std::vector<std::string> classes_;
    std::vector<std::shared_ptr<VisualElement>> children_;
    VisualElement* parent_ = nullptr;
    Panel* panel_ = nullptr;
    Rect layout_;
    std::vector<Callback> callbacks_;
    std::vector<std::shared_ptr<Manipulator>> manipulators_;
    std::uint64_t nextToken_ = 0;
    bool enabledSelf_ = true;
    bool removed_ = false;
};

template <class T>
std::uint64_t VisualElement::RegisterCallback(std::function<void(T&)> callback, TrickleDown phase) {
    static_assert(std::is_base_of_v<EventBase, T>, "callbacks take events");
    return AddCallback(typeid(T), phase == TrickleDown::TrickleDown,
                       [cb = std::move(callback)](EventBase& e) { cb(static_cast<T&>(e)); });
}

template <class T>
void VisualElement::Collect(std::vector<T*>& out, std::string_view name, std::string_view className, bool firstOnly) {
    if (removed_) return;
    if (auto* typed = dynamic_cast<T*>(this); typed != nullptr && Matches(name, className)) {
        out.push_back(typed);
        if (firstOnly) return;
    }
    for (const auto& child : children_) {
        child->Collect(out, name, className, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* VisualElement::Q(std::string_view name, std::string_view className) {
    std::vector<T*> out;
    Collect(out, name, className, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> VisualElement::Query(std::string_view name, std::string_view className) {
    std::vector<T*> out;
    Collect(out, name, className, false);
    return out;
}

}  // namespace Engine::UIElements
