/*
 * Builds the UI controls (button, toggle, text and enum fields, scroll view and list) from child
 * elements and event callbacks. The fields turn input into SetValue calls, and their
 * OnValueChanged copies the value to the visible parts. The scroll view and the list work together
 * with layout: changes mark it dirty, and the layout pass calls back into UpdateAfterLayout and
 * OnLayout, where offsets are clamped and rows are bound. The list keeps a pool of rows and reuses
 * them as its inner scroll view moves.
 */
#include <algorithm>
#include <cmath>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"
#include "Utf8Decode.h"

namespace Engine::UIElements {

void TextElement::SetText(std::string text) {
    // Setting the same text again costs no layout pass.
    if (text == text_) return;
    text_ = std::move(text);
    MarkDirtyLayout();
}

// Button

Button::Button() : Button(nullptr) {}

Button::Button(std::function<void()> onClick) {
    AddToClassList("unity-button");
    auto handler = std::move(onClick);
    clickable_ = std::make_shared<Clickable>([this, handler] {
        // The constructor's handler runs before the subscribers of clicked_, and may be empty.
        if (handler) handler();
        clicked_.Invoke();
    });
    AddManipulator(clickable_);
}

// Toggle

Toggle::Toggle(std::string label) : BaseField<bool>(std::move(label)) {
    AddToClassList("unity-toggle");
    style().alignItems = Align::Center;
    checkmark_ = std::make_shared<VisualElement>();
    checkmark_->SetName("unity-checkmark");
    checkmark_->AddToClassList("unity-toggle__checkmark");
    checkmark_->pickingMode = PickingMode::Ignore;
    Add(checkmark_);
    RegisterCallback<ClickEvent>([this](ClickEvent& e) {
        // For pointers other than touch only button 0 toggles; a touch toggles whatever its button
        // field says.
        if (e.pointerType != PointerType::touch && e.button != 0) return;
        SetValue(!value());
    });
    // Brings the style classes in line with the initial value.
    OnValueChanged();
}

void Toggle::OnValueChanged() {
    if (checkmark_) checkmark_->EnableInClassList("unity-toggle--checked", value_);
    EnableInClassList("unity-toggle--checked", value_);
    MarkDirtyLayout();
}

// TextField

TextField::TextField(std::string label) : BaseField<std::string>(std::move(label)) {
    AddToClassList("unity-text-field");
    focusable = true;
    input_ = std::make_shared<TextElement>();
    input_->SetName("unity-text-input");
    input_->AddToClassList("unity-text-field__input");
    input_->SetEnableRichText(false);
    input_->style().flexGrow = 1;
    input_->pickingMode = PickingMode::Ignore;
    Add(input_);
    // pending_ holds the text being typed, and editing_ says that it has not been committed yet.
    // The first key of an edit starts from the current value; later keys build on pending_. Keys
    // that are used stop propagating, the others travel on.
    RegisterCallback<KeyDownEvent>([this](KeyDownEvent& e) {
        if (!editing_) pending_ = value();
        editing_ = true;
        std::string next = pending_;
        if (e.keyCode == KeyCode::Backspace) {
            // Removes as many bytes as the last code point takes, since cutting a single byte
            // could leave a broken UTF-8 sequence.
            if (!next.empty()) next.resize(next.size() - detail::LastCodePointLength(next));
        } else if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::KeypadEnter) {
            editing_ = false;
            SetValue(pending_);
            e.StopPropagation();
            return;
        } else if (e.character >= 0x20 && e.character != 0x7F) {
            detail::AppendUtf8(next, e.character);
        } else {
            return;
        }
        e.StopPropagation();
        Edit(std::move(next));
    });
    RegisterCallback<BlurEvent>([this](BlurEvent&) {
        // Leaving the field commits a pending edit in the same way as Return does.
        if (editing_) {
            editing_ = false;
            SetValue(pending_);
        }
    });
}

// With isDelayed, only the display follows the typing: typing c after ab shows abc while the value
// stays ab until Return or blur. Otherwise each key commits at once, and the next key starts again
// from value(), so a value changed by a listener is respected.
void TextField::Edit(std::string next) {
    pending_ = std::move(next);
    if (isDelayed) {
        input_->SetText(pending_);
        return;
    }
    editing_ = false;
    SetValue(pending_);
}

void TextField::OnValueChanged() {
    if (input_) input_->SetText(showMixedValue() ? MixedValueString : value_);
    MarkDirtyLayout();
}

// EnumField

EnumField::EnumField(std::string label) : BaseField<int>(std::move(label)) {
    AddToClassList("unity-enum-field");
    text_ = std::make_shared<TextElement>();
    text_->SetName("unity-enum-field__text");
    text_->AddToClassList("unity-enum-field__text");
    text_->SetEnableRichText(false);
    text_->style().flexGrow = 1;
    text_->pickingMode = PickingMode::Ignore;
    Add(text_);
    RegisterCallback<ClickEvent>([this](ClickEvent&) { OpenMenu(); });
}

void EnumField::OpenMenu() {
    Panel* p = panel();
    // menu_ doubles as the open flag, so a second click does not stack another menu.
    if (p == nullptr || names_.empty() || menu_) return;
    // The outer layer covers the panel: a press on it (outside the menu) closes the menu.
    auto outer = std::make_shared<VisualElement>();
    outer->SetName("unity-enum-field__menu");
    outer->AddToClassList("unity-base-dropdown");
    outer->style().SetDeclarations("position: absolute; left: 0; top: 0; right: 0; bottom: 0;");
    // The callback is stored in the element itself; capturing the shared pointer there would form
    // a cycle and keep the element alive.
    VisualElement* outerRaw = outer.get();
    outer->RegisterCallback<PointerDownEvent>([this, outerRaw](PointerDownEvent& e) {
        // Presses on the list inside bubble up to this layer too, so the target decides whether
        // the press was really outside.
        if (e.target() == outerRaw) CloseMenu();
    });
    // The outer layer starts at the panel root's corner, so the text's world rectangle can serve
    // directly as offsets: the list opens at its lower left corner and is at least 120 wide.
    const Rect under = text_->worldBound();
    auto list = std::make_shared<VisualElement>();
    list->AddToClassList("unity-base-dropdown__container-inner");
    list->style().SetDeclarations(
        "position: absolute; background-color: #2A2C30; border-width: 1; border-color: #5A5F68; border-radius: 6; padding: 4;");
    list->style().left = Length::Pixels(under.x);
    list->style().top = Length::Pixels(under.yMax());
    list->style().minWidth = Length::Pixels(std::max(under.width, 120.0f));
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const int index = static_cast<int>(i);
        auto item = std::make_shared<Button>([this, index] {
            CloseMenu();
            // Picking an item ends the mixed state, even when the item matches the value already
            // stored.
            if (showMixedValue()) SetShowMixedValue(false);
            SetValue(index);
        });
        item->SetText(names_[i]);
        item->AddToClassList("unity-base-dropdown__item");
        item->style().SetDeclarations("-unity-text-align: middle-left; padding: 6 12; color: #E8E8E8;");
        if (index == value() && !showMixedValue()) {
            item->AddToClassList("unity-base-dropdown__item--checked");
            item->style().backgroundColor = Engine::Color{0.176f, 0.373f, 0.545f, 1};
        }
        list->Add(item);
    }
    outer->Add(list);
    menu_ = outer;
    p->visualTree().Add(outer);
}

void EnumField::CloseMenu() {
    if (!menu_) return;
    menu_->RemoveFromHierarchy();
    menu_.reset();
}

void EnumField::Init(std::vector<std::string> names, int index) {
    // The names are replaced first, so that index is looked up in the new list.
    names_ = std::move(names);
    SetValueWithoutNotify(index);
}

std::string EnumField::valueName() const {
    const int v = value();
    // An index outside the names gives an empty string instead of an out-of-range access.
    return v >= 0 && v < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(v)] : std::string{};
}

void EnumField::OnValueChanged() {
    // A mixed value takes precedence over the name of the stored one.
    if (text_) text_->SetText(showMixedValue() ? MixedValueString : valueName());
    MarkDirtyLayout();
}

// ScrollView

ScrollView::ScrollView(ScrollViewMode mode) : mode_(mode) {
    AddToClassList("unity-scroll-view");
    viewport_ = std::make_shared<VisualElement>();
    viewport_->SetName("unity-content-viewport");
    viewport_->AddToClassList("unity-scroll-view__content-viewport");
    viewport_->style().flexGrow = 1;
    viewport_->style().overflow = Overflow::Hidden;
    content_ = std::make_shared<VisualElement>();
    content_->SetName("unity-content-container");
    content_->AddToClassList("unity-scroll-view__content-container");
    // LayoutEngine recognises the viewport by its parent being this scroll view, and then sizes
    // content_ by its natural extent.
    InsertHierarchy(0, viewport_);
    viewport_->Add(content_);
    SetMode(mode);
    // Drag scrolling watches presses on the way down, so it sees them whatever child was pressed.
    RegisterCallback<PointerDownEvent>([this](PointerDownEvent& e) {
        // Another finger while one drags is left alone; a new press of the same pointer starts over
        // (its last release may have gone elsewhere).
        if (dragPointer_ >= 0 && dragPointer_ != e.pointerId && dragging_) return;
        // A drag still marked as running gives back its capture before the new press resets the
        // state.
        if (dragging_) ReleasePointer(dragPointer_);
        dragPointer_ = e.pointerId;
        dragStart_ = e.position;
        offsetAtStart_ = offset_;
        // A press alone is not yet a drag. It is not stopped here, so the pressed child still
        // receives it and can be clicked.
        dragging_ = false;
    }, TrickleDown::TrickleDown);
    RegisterCallback<PointerMoveEvent>([this](PointerMoveEvent& e) {
        if (e.pointerId != dragPointer_) return;
        const bool vertical = mode_ != ScrollViewMode::Horizontal;
        const bool horizontal = mode_ != ScrollViewMode::Vertical;
        // The distance is measured from the press, not from the last move, and an axis that the
        // mode doesn't scroll contributes 0.
        const float dx = horizontal ? e.position.x - dragStart_.x : 0.0f;
        const float dy = vertical ? e.position.y - dragStart_.y : 0.0f;
        if (!dragging_) {
            // Small movements still count as a click. Beyond the threshold on either axis the drag
            // takes the pointer and cancels the click, so the release does not activate the child
            // under it.
            if (std::abs(dx) <= DragThreshold && std::abs(dy) <= DragThreshold) return;
            dragging_ = true;
            CapturePointer(e.pointerId);
            if (auto* p = panel()) p->CancelClick(e.pointerId);
        }
        // Content follows the pointer: with a starting offset of 100, moving up by 30 gives dy =
        // -30 and an offset of 130.
        SetScrollOffset({offsetAtStart_.x - dx, offsetAtStart_.y - dy});
        e.StopPropagation();
    }, TrickleDown::TrickleDown);
    RegisterCallback<PointerUpEvent>([this](PointerUpEvent& e) {
        if (e.pointerId != dragPointer_) return;
        dragPointer_ = -1;
        // Without a drag the release is left to the child, which completes its click.
        if (!dragging_) return;
        dragging_ = false;
        ReleasePointer(e.pointerId);
        e.StopPropagation();
    }, TrickleDown::TrickleDown);
    RegisterCallback<WheelEvent>([this](WheelEvent& e) {
        // In horizontal mode the vertical wheel delta scrolls sideways; in the other modes each
        // delta moves its own axis.
        SetScrollOffset({offset_.x + (mode_ == ScrollViewMode::Horizontal ? e.delta.y : e.delta.x),
                         offset_.y + (mode_ == ScrollViewMode::Horizontal ? 0.0f : e.delta.y)});
        e.StopPropagation();
    });
}

void ScrollView::SetMode(ScrollViewMode mode) {
    mode_ = mode;
    content_->style().flexDirection = mode == ScrollViewMode::Horizontal ? FlexDirection::Row : FlexDirection::Column;
    MarkDirtyLayout();
}

void ScrollView::SetScrollOffset(Vector2 offset) {
    const Vector2 range = scrollableSize();
    // Before the first layout the range is unknown: keep the wish, the layout clamps it.
    if (contentSize_.x > 0 || contentSize_.y > 0) {
        offset.x = std::clamp(offset.x, 0.0f, range.x);
        offset.y = std::clamp(offset.y, 0.0f, range.y);
    }
    // An unchanged offset, such as one clamped at the end of the range, does not trigger a layout.
    if (offset == offset_) return;
    offset_ = offset;
    MarkDirtyLayout();
}

Vector2 ScrollView::scrollableSize() const {
    // Content of 500 in a viewport of 200 can scroll by 300; smaller content gives 0. The result
    // is never negative, which std::clamp relies on where this is the upper bound.
    return {std::max(0.0f, contentSize_.x - viewportSize_.x), std::max(0.0f, contentSize_.y - viewportSize_.y)};
}

// Called by LayoutEngine during layout with the new sizes. It writes offset_ directly instead of
// going through SetScrollOffset, which would mark the layout dirty again. An offset set before the
// first layout, or one left too large by shrunken content, is brought into range here.
void ScrollView::UpdateAfterLayout(Vector2 contentSize, Vector2 viewportSize) {
    contentSize_ = contentSize;
    viewportSize_ = viewportSize;
    const Vector2 range = scrollableSize();
    offset_.x = std::clamp(offset_.x, 0.0f, range.x);
    offset_.y = std::clamp(offset_.y, 0.0f, range.y);
    if (mode_ == ScrollViewMode::Vertical) offset_.x = 0;
    if (mode_ == ScrollViewMode::Horizontal) offset_.y = 0;
}

void ScrollView::ScrollTo(VisualElement& child) {
    if (!content_->Contains(&child)) return;
    // The child's place inside the content.
    float x = 0;
    float y = 0;
    // Layout positions are relative to the parent, so they are added up along the way to content_.
    // The Contains check above guarantees that the walk ends there.
    for (const VisualElement* node = &child; node != content_.get(); node = node->parent()) {
        x += node->layout().x;
        y += node->layout().y;
    }
    Vector2 next = offset_;
    const float w = child.layout().width;
    const float h = child.layout().height;
    // Moves just far enough: a child at 300 with height 50 in a viewport of 200 at offset 0 gives
    // 350 - 200 = 150. A child already in view changes nothing. The far edge is checked last, so
    // it wins when the child is larger than the viewport.
    if (y < next.y) next.y = y;
    if (y + h > next.y + viewportSize_.y) next.y = y + h - viewportSize_.y;
    if (x < next.x) next.x = x;
    if (x + w > next.x + viewportSize_.x) next.x = x + w - viewportSize_.x;
    SetScrollOffset(next);
}

bool ScrollView::showsHorizontalScroller() const {
    // The mode comes first: even AlwaysVisible shows no scroller on an axis that doesn't scroll.
    if (mode_ == ScrollViewMode::Vertical || horizontalScrollerVisibility == ScrollerVisibility::Hidden) return false;
    return horizontalScrollerVisibility == ScrollerVisibility::AlwaysVisible || scrollableSize().x > 0;
}

bool ScrollView::showsVerticalScroller() const {
    if (mode_ == ScrollViewMode::Horizontal || verticalScrollerVisibility == ScrollerVisibility::Hidden) return false;
    return verticalScrollerVisibility == ScrollerVisibility::AlwaysVisible || scrollableSize().y > 0;
}

// ListView

ListView::ListView() {
    AddToClassList("unity-list-view");
    scroll_ = std::make_shared<ScrollView>(ScrollViewMode::Vertical);
    scroll_->style().flexGrow = 1;
    scroll_->horizontalScrollerVisibility = ScrollerVisibility::Hidden;
    Add(scroll_);
}

void ListView::SetItemsSource(std::function<std::size_t()> count) {
    count_ = std::move(count);
    RefreshItems();
}

void ListView::SetFixedItemHeight(float height) {
    // The height divides offsets in Virtualize, so it is kept at 1 or more.
    itemHeight_ = std::max(1.0f, height);
    RefreshItems();
}

bool ListView::horizontalScrollingEnabled() const noexcept {
    return scroll_->mode() == ScrollViewMode::VerticalAndHorizontal;
}

void ListView::SetHorizontalScrollingEnabled(bool enabled) {
    scroll_->SetMode(enabled ? ScrollViewMode::VerticalAndHorizontal : ScrollViewMode::Vertical);
    scroll_->horizontalScrollerVisibility = enabled ? ScrollerVisibility::Auto : ScrollerVisibility::Hidden;
}

void ListView::RefreshItems() {
    // Rows are not bound here. The flag makes the next Virtualize bind each visible row again,
    // even one whose index is unchanged.
    rebindAll_ = true;
    // Selections past the end go.
    const auto count = static_cast<int>(itemCount());
    // Dropping these selections does not invoke selectionChanged_, unlike SetSelection and
    // ClearSelection.
    selected_.erase(std::remove_if(selected_.begin(), selected_.end(), [&](int i) { return i >= count; }), selected_.end());
    MarkDirtyLayout();
}

// Discards the row elements themselves, where RefreshItems keeps them and only binds again. The
// next layout calls makeItem for new ones, so this is the call to use after makeItem changes.
void ListView::Rebuild() {
    for (auto& row : pool_) {
        if (row.index >= 0 && unbindItem) unbindItem(*row.item, row.index);
        row.holder->RemoveFromHierarchy();
    }
    pool_.clear();
    RefreshItems();
}

void ListView::SetSelection(int index) {
    std::vector<int> next;
    // An index out of range, or a selection type of None, leaves next empty and so clears the
    // selection.
    if (index >= 0 && index < static_cast<int>(itemCount()) && selectionType != SelectionType::None) next.push_back(index);
    // Listeners hear only of real changes; selecting the selected row again stays silent.
    if (next == selected_) return;
    selected_ = std::move(next);
    UpdateSelectionClasses();
    selectionChanged_.Invoke(selected_);
}

void ListView::ClearSelection() {
    if (selected_.empty()) return;
    selected_.clear();
    UpdateSelectionClasses();
    selectionChanged_.Invoke(selected_);
}

void ListView::ScrollToItem(int index) {
    // Only noted here, because the scroll target depends on sizes that Virtualize knows during
    // layout. An index of -1 means the last row, and a second request before that layout replaces
    // the first.
    pendingScrollTo_ = index;
    MarkDirtyLayout();
}

std::vector<int> ListView::BoundRows() const {
    std::vector<int> rows;
    for (const auto& row : pool_) {
        if (row.index >= 0) rows.push_back(row.index);
    }
    // The pool is ordered by slot, not by index, so the result needs sorting.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListView::UpdateSelectionClasses() {
    for (auto& row : pool_) {
        const bool on = std::find(selected_.begin(), selected_.end(), row.index) != selected_.end();
        row.holder->EnableInClassList("unity-collection-view__item--selected", on);
    }
}

void ListView::SelectFromPointer(VisualElement* holder) {
    // The row index is looked up at click time, since a holder shows different rows as it is
    // reused.
    for (const auto& row : pool_) {
        if (row.holder.get() == holder && row.index >= 0) {
            SetSelection(row.index);
            return;
        }
    }
}

void ListView::OnLayout() {
    // LayoutEngine calls this after the list has its own rectangle and before its children are
    // laid out, so rows bound here are placed in the same pass.
    Virtualize();
}

void ListView::Virtualize() {
    const int count = static_cast<int>(itemCount());
    const float viewHeight = std::max(0.0f, contentRect().height);
    VisualElement* content = scroll_->contentContainer();
    // The rows are absolutely positioned and add nothing to the content's measured size; this
    // minimum height is what gives the scroll view its full range.
    content->style().minHeight = Length::Pixels(count * itemHeight_);

    // Scrolling asked for since the last pass.
    if (pendingScrollTo_ != -2) {
        const int target = pendingScrollTo_ == -1 ? count - 1 : pendingScrollTo_;
        pendingScrollTo_ = -2;
        if (target >= 0 && target < count) {
            float y = scroll_->scrollOffset().y;
            if (target * itemHeight_ < y) y = target * itemHeight_;
            // With rows of 20 and a view of 200 at offset 0, row 30 ends at 620 and gives y = 420.
            // A row already in full view leaves y alone.
            if ((target + 1) * itemHeight_ > y + viewHeight) y = (target + 1) * itemHeight_ - viewHeight;
            y = std::clamp(y, 0.0f, std::max(0.0f, count * itemHeight_ - viewHeight));
            // The new sizes go in first; otherwise SetScrollOffset would clamp y to the range of
            // the previous layout and could miss newly added rows.
            scroll_->UpdateAfterLayout({scroll_->contentSize().x, count * itemHeight_}, {scroll_->viewportSize().x, viewHeight});
            scroll_->SetScrollOffset({scroll_->scrollOffset().x, y});
        }
    }
    // Clamped here as well, since the item count may have shrunk and the scroll view learns of
    // that only later in this pass.
    const float offset = std::clamp(scroll_->scrollOffset().y, 0.0f, std::max(0.0f, count * itemHeight_ - viewHeight));
    const int first = count == 0 ? 0 : std::clamp(static_cast<int>(std::floor(offset / itemHeight_)), 0, count - 1);
    // One row more than fits, so a row entering at the bottom edge is already bound.
    const int last = count == 0 ? -1 : std::min(count - 1, static_cast<int>(std::floor((offset + viewHeight) / itemHeight_)));
    const int needed = count == 0 ? 0 : last - first + 1;

    // The pool grows to the largest number of rows needed at once and does not shrink here; slots
    // left over are hidden below.
    while (static_cast<int>(pool_.size()) < needed && makeItem) {
        Row row;
        row.holder = std::make_shared<VisualElement>();
        row.holder->AddToClassList("unity-list-view__item");
        row.holder->AddToClassList("unity-collection-view__item");
        row.holder->style().position = Position::Absolute;
        row.holder->style().left = Length::Pixels(0);
        row.holder->style().right = Length::Pixels(0);
        row.holder->style().height = Length::Pixels(itemHeight_);
        row.item = makeItem();
        // A makeItem that returns null is replaced by an empty element, so item can be
        // dereferenced everywhere.
        if (!row.item) row.item = std::make_shared<VisualElement>();
        row.item->style().flexGrow = 1;
        row.holder->Add(row.item);
        // A raw pointer again, as the holder owns this callback.
        VisualElement* holder = row.holder.get();
        row.holder->RegisterCallback<ClickEvent>([this, holder](ClickEvent&) { SelectFromPointer(holder); });
        content->Add(row.holder);
        pool_.push_back(std::move(row));
    }
    // Rows that left the view are unbound; each shown row sits in the pool slot of its index.
    std::vector<bool> shown(pool_.size(), false);
    for (int index = first; index <= last && needed > 0; ++index) {
        // Consecutive indexes fall into different slots while the pool holds at least as many rows
        // as are shown. With 5 slots, moving from rows 3-7 to 4-8 changes one slot only: row 8
        // takes slot 3 from row 3, and the others stay bound.
        const std::size_t slot = static_cast<std::size_t>(index) % pool_.size();
        Row& row = pool_[slot];
        shown[slot] = true;
        row.holder->style().display = DisplayStyle::Flex;
        row.holder->style().top = Length::Pixels(index * itemHeight_);
        row.holder->style().height = Length::Pixels(itemHeight_);
        if (row.index != index || rebindAll_) {
            // A reused row is unbound from its old index first, which may already lie past the end
            // of a shortened source. A refresh of the same index binds again without unbinding.
            if (row.index >= 0 && row.index != index && unbindItem) unbindItem(*row.item, row.index);
            row.index = index;
            if (bindItem) bindItem(*row.item, index);
            ++binds_;
        }
    }
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) {
        if (shown[slot]) continue;
        Row& row = pool_[slot];
        if (row.index >= 0 && unbindItem) unbindItem(*row.item, row.index);
        // -1 marks a slot that shows nothing; BoundRows and SelectFromPointer skip it, and it is
        // not unbound twice.
        row.index = -1;
        row.holder->style().display = DisplayStyle::None;
    }
    rebindAll_ = false;
    // Holders may show other rows now, so their selected class has to be set again.
    UpdateSelectionClasses();
}

}  // namespace Engine::UIElements
