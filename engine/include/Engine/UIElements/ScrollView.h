#pragma once

#include <memory>

#include "Engine/UIElements/VisualElement.h"

namespace Engine::UIElements {

enum class ScrollViewMode { Vertical, Horizontal, VerticalAndHorizontal };
enum class ScrollerVisibility { Auto, AlwaysVisible, Hidden };

// A viewport over a content container that can be larger than it. Children go into the content
// container; the layout gives the content its natural size along the scrolling axes. A wheel event
// over it scrolls it, and so does a drag: once a pressed pointer has moved more than
// DragThreshold along a scrolling axis, the view takes the pointer (the press ends in no click)
// and the content follows it.
class ScrollView final : public VisualElement {
public:
    explicit ScrollView(ScrollViewMode mode = ScrollViewMode::Vertical);
    std::string_view typeName() const noexcept override { return "ScrollView"; }

    VisualElement* contentContainer() override { return content_.get(); }
    VisualElement& contentViewport() noexcept { return *viewport_; }

    ScrollViewMode mode() const noexcept { return mode_; }
    void SetMode(ScrollViewMode mode);
    ScrollerVisibility horizontalScrollerVisibility = ScrollerVisibility::Auto;
    ScrollerVisibility verticalScrollerVisibility = ScrollerVisibility::Auto;

    // The content's offset, clamped to the scrollable range by each layout.
    Vector2 scrollOffset() const noexcept { return offset_; }
    void SetScrollOffset(Vector2 offset);
    // How far the content can move (content size minus viewport size, at least 0).
    Vector2 scrollableSize() const;
    Vector2 contentSize() const noexcept { return contentSize_; }
    Vector2 viewportSize() const noexcept { return viewportSize_; }
    // Scrolls the least needed so that the child is in view.
    void ScrollTo(VisualElement& child);
    bool showsHorizontalScroller() const;
    bool showsVerticalScroller() const;
    static constexpr float DragThreshold = 8.0f;
    bool isDragging() const noexcept { return dragging_; }

    // Called by the layout once it knows both sizes: clamps the offset to the scrollable range.
    void UpdateAfterLayout(Vector2 contentSize, Vector2 viewportSize);

private:
    Vector2 contentSize_;
    Vector2 viewportSize_;
    std::shared_ptr<VisualElement> viewport_;
    std::shared_ptr<VisualElement> content_;
    ScrollViewMode mode_;
    Vector2 offset_;
    int dragPointer_ = -1;
    Vector2 dragStart_;
    Vector2 offsetAtStart_;
    bool dragging_ = false;
};

}  // namespace Engine::UIElements
