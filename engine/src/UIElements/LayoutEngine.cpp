/*
 * Computes styles and rectangles for an element tree with a flexbox-like model. Run first resolves
 * styles from the root down, then Arrange gives each element its rectangle and LayoutChildren
 * places its children, which arranges them in turn. Measure finds the natural size of an element
 * where its style leaves one open. Sizes include padding and border but not margins, and
 * rectangles are relative to the parent. Arrange also calls OnLayout, which lets elements such as
 * lists change their children in the middle of the pass.
 */
#include "LayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/RichText.h"
#include "Engine/UIElements/ScrollView.h"

namespace Engine::UIElements {

namespace {

// NaN stands for a size that is not known, such as auto. NaN compares unequal even to itself, so
// tests must go through Known().
const float kNone = std::nanf("");

bool Known(float v) { return !std::isnan(v); }

// A length against a reference (negative reference: percentages are unknown).
float LengthOf(const Length& length, float reference) {
    switch (length.unit) {
        case Length::Unit::Pixel: return length.value;
        // 50 percent of 200 gives 100; a percentage of an unknown size stays unknown.
        case Length::Unit::Percent: return Known(reference) ? reference * length.value / 100.0f : kNone;
        case Length::Unit::Auto: return kNone;
    }
    return kNone;
}

float Clamp(float v, const Length& min, const Length& max, float reference) {
    const float hi = LengthOf(max, reference);
    const float lo = LengthOf(min, reference);
    // The maximum is applied first, so the minimum wins when they conflict: 120 with max 100 and
    // min 150 gives 150. Unset limits are skipped, and the result is never negative.
    if (Known(hi)) v = std::min(v, hi);
    if (Known(lo)) v = std::max(v, lo);
    return std::max(v, 0.0f);
}

float PadH(const ResolvedStyle& s) { return s.paddingLeft + s.paddingRight + s.borderLeftWidth + s.borderRightWidth; }
float PadV(const ResolvedStyle& s) { return s.paddingTop + s.paddingBottom + s.borderTopWidth + s.borderBottomWidth; }

// Elements that fail this test take no space: Measure and the flex pass ignore them, and absolute
// ones are placed by LayoutAbsolute.
bool InFlow(const VisualElement& e) {
    const auto& s = e.resolvedStyle();
    return !e.isRemoved() && s.display != DisplayStyle::None && s.position == Position::Relative;
}

bool IsRow(FlexDirection d) { return d == FlexDirection::Row || d == FlexDirection::RowReverse; }

// The scroll view whose viewport this element is, if any.
ScrollView* ViewportOwner(VisualElement& e) {
    auto* sv = dynamic_cast<ScrollView*>(e.parent());
    // Other children of a scroll view fail the pointer comparison and are laid out normally.
    return sv != nullptr && &sv->contentViewport() == &e ? sv : nullptr;
}

}  // namespace

void LayoutEngine::Run(VisualElement& root, Vector2 size) {
    // Styles must be complete for the whole tree before Arrange, as measuring reads the styles of
    // descendants.
    ResolveTree(root, nullptr);
    // The root fills the panel unless its own style sizes it (a document fitted to a rotated screen).
    const auto& s = root.resolved_;
    Arrange(root, {0, 0, s.width.IsAuto() ? size.x : s.width.Resolve(size.x, size.x),
                   s.height.IsAuto() ? size.y : s.height.Resolve(size.y, size.y)});
    panel_.dirty_ = false;
}

void LayoutEngine::Resolve(VisualElement& e, const ResolvedStyle* parent) {
    ResolvedStyle s;
    // Later steps override earlier ones: inherited values, then the style sheet, then the inline
    // style.
    if (parent != nullptr) s.InheritFrom(*parent);
    if (panel_.styleSheet()) panel_.styleSheet()->ApplyTo(e, s);
    s.Apply(e.inline_);
    e.resolved_ = s;
}

void LayoutEngine::ResolveTree(VisualElement& e, const ResolvedStyle* parent) {
    Resolve(e, parent);
    // Children come after their parent because they inherit from its finished style.
    for (const auto& child : e.children_) ResolveTree(*child, &e.resolved_);
}

Vector2 LayoutEngine::Measure(VisualElement& e, float availW, float availH, float definiteWidth) {
    const auto& s = e.resolved_;
    float w = LengthOf(s.width, availW);
    float h = LengthOf(s.height, availH);
    // definiteWidth is the width the parent is about to give; it counts only when the element's
    // own width is open.
    if (!Known(w) && Known(definiteWidth)) w = definiteWidth;
    // With both sizes given, the children need not be measured at all.
    if (Known(w) && Known(h)) return {Clamp(w, s.minWidth, s.maxWidth, availW), Clamp(h, s.minHeight, s.maxHeight, availH)};

    Vector2 content{0, 0};
    if (e.HasText()) {
        const std::string shown = e.enableRichText() ? RichText::Strip(e.DisplayedText()) : e.DisplayedText();
        // 0 is passed when there is no width to wrap at, so a real wrap width is kept at 1 or
        // more.
        float wrap = 0.0f;
        if (s.whiteSpace == WhiteSpace::Normal) {
            if (Known(w)) {
                wrap = std::max(1.0f, w - PadH(s));
            } else if (Known(availW)) {
                wrap = std::max(1.0f, availW - PadH(s) - s.marginLeft - s.marginRight);
            }
        }
        content = panel_.textMeasurer().Measure(shown, s.fontSize, s.unityFontStyle, wrap);
        // Empty text takes no width but keeps the measured height.
        if (shown.empty()) content.x = 0;
    } else {
        const bool row = IsRow(s.flexDirection);
        // An open width is limited by what is available: 300 with paddings of 10 and margins of 5
        // on both sides leaves 270 for the children.
        const float innerW = Known(w) ? w - PadH(s) : (Known(availW) ? availW - PadH(s) - s.marginLeft - s.marginRight : kNone);
        const float innerH = Known(h) ? h - PadV(s) : kNone;
        for (const auto& child : e.children_) {
            if (!InFlow(*child)) continue;
            const auto& cs = child->resolved_;
            // A column stretches its children to its width, which is what wraps their text.
            const bool stretch = !row && (cs.alignSelf == Align::Stretch || (cs.alignSelf == Align::Auto && s.alignItems == Align::Stretch));
            const float childDefinite = stretch && Known(innerW) && cs.width.IsAuto() ? innerW - cs.marginLeft - cs.marginRight : kNone;
            const Vector2 c = Measure(*child, innerW, innerH, childDefinite);
            const float cw = c.x + cs.marginLeft + cs.marginRight;
            const float ch = c.y + cs.marginTop + cs.marginBottom;
            // A row adds up widths and takes the tallest child; a column adds up heights and takes
            // the widest. Margins count here because a child's own result leaves them out.
            if (row) {
                content.x += cw;
                content.y = std::max(content.y, ch);
            } else {
                content.x = std::max(content.x, cw);
                content.y += ch;
            }
        }
    }
    if (!Known(w)) w = content.x + PadH(s);
    if (!Known(h)) h = content.y + PadV(s);
    return {Clamp(w, s.minWidth, s.maxWidth, availW), Clamp(h, s.minHeight, s.maxHeight, availH)};
}

void LayoutEngine::Arrange(VisualElement& e, const Rect& rect) {
    // Set before OnLayout, which reads the new size, for instance to work out how many list rows
    // fit.
    e.layout_ = rect;
    if (e.isRemoved() || e.resolved_.display == DisplayStyle::None) return;
    // The dirty flag serves here to detect whether OnLayout changed something. It is cleared first
    // and put back afterwards, so changes already handled in this pass do not request another one.
    const bool wasDirty = panel_.dirty_;
    panel_.dirty_ = false;
    e.OnLayout();
    // The hook may have made or changed elements (a list binding its rows): cascade them.
    if (panel_.dirty_) {
        for (const auto& child : e.children_) ResolveTree(*child, &e.resolved_);
    }
    panel_.dirty_ = wasDirty;
    LayoutChildren(e);
}

void LayoutEngine::LayoutChildren(VisualElement& e) {
    const auto& s = e.resolved_;
    const Rect content = e.contentRect();

    if (ScrollView* sv = ViewportOwner(e)) {
        // The viewport's one child is the content: natural size along the scrolling axes, at least
        // the viewport's.
        VisualElement* inner = sv->contentContainer();
        if (inner != nullptr && !inner->isRemoved()) {
            const bool vertical = sv->mode() != ScrollViewMode::Horizontal;
            const bool horizontal = sv->mode() != ScrollViewMode::Vertical;
            // An unknown width along a scrolling axis lets the content take its natural size; when
            // the width doesn't scroll, it is fixed to the viewport's and text wraps to it.
            const Vector2 natural = Measure(*inner, horizontal ? kNone : content.width, kNone,
                                            horizontal ? kNone : content.width);
            const Vector2 size{horizontal ? std::max(natural.x, content.width) : content.width,
                               vertical ? std::max(natural.y, content.height) : content.height};
            // Must come before the offset is read, as it clamps the offset to the new sizes.
            // Content 900 high in a viewport of 300 allows offsets up to 600; an offset of 100
            // then places the content 100 above the viewport's top.
            sv->UpdateAfterLayout(size, {content.width, content.height});
            const Vector2 offset = sv->scrollOffset();
            Arrange(*inner, {content.x - offset.x, content.y - offset.y, size.x, size.y});
        }
        for (const auto& child : e.children_) {
            if (child.get() != inner) LayoutAbsolute(e, *child);
        }
        return;
    }

    const bool row = IsRow(s.flexDirection);
    const bool reverse = s.flexDirection == FlexDirection::RowReverse || s.flexDirection == FlexDirection::ColumnReverse;
    const float mainSize = row ? content.width : content.height;
    const float crossSize = row ? content.height : content.width;

    // One child in flow, in terms of the main axis (the flex direction) and the cross axis. The
    // sizes leave margins out.
    struct Item {
        VisualElement* e;
        float main;
        float cross;
        float marginStart, marginEnd, crossStart, crossEnd;
        Align align;
    };
    std::vector<Item> items;
    for (const auto& child : e.children_) {
        if (!InFlow(*child)) continue;
        const auto& cs = child->resolved_;
        Item it{child.get(), 0, 0, 0, 0, 0, 0, cs.alignSelf == Align::Auto ? s.alignItems : cs.alignSelf};
        it.marginStart = row ? cs.marginLeft : cs.marginTop;
        it.marginEnd = row ? cs.marginRight : cs.marginBottom;
        it.crossStart = row ? cs.marginTop : cs.marginLeft;
        it.crossEnd = row ? cs.marginBottom : cs.marginRight;

        const float explicitCross = LengthOf(row ? cs.height : cs.width, crossSize);
        // Only an open cross size is stretched; an explicit one is kept.
        const bool stretch = it.align == Align::Stretch && !Known(explicitCross);
        float cross = Known(explicitCross) ? explicitCross : kNone;
        if (stretch) cross = std::max(0.0f, crossSize - it.crossStart - it.crossEnd);
        // The width the child will get, when it is known now (it wraps the child's text).
        const float definiteWidth = row ? kNone : cross;

        // The starting size comes from flexBasis, then from the width or height on the main axis,
        // and last from measuring the content.
        float basis = LengthOf(cs.flexBasis, mainSize);
        if (!Known(basis)) basis = LengthOf(row ? cs.width : cs.height, mainSize);
        Vector2 measured{kNone, kNone};
        if (!Known(basis) || !Known(cross)) {
            measured = Measure(*child, content.width, content.height, definiteWidth);
            if (!Known(basis)) basis = row ? measured.x : measured.y;
            if (!Known(cross)) cross = row ? measured.y : measured.x;
        }
        it.main = row ? Clamp(basis, cs.minWidth, cs.maxWidth, content.width) : Clamp(basis, cs.minHeight, cs.maxHeight, content.height);
        it.cross = row ? Clamp(cross, cs.minHeight, cs.maxHeight, content.height) : Clamp(cross, cs.minWidth, cs.maxWidth, content.width);
        items.push_back(it);
    }

    float used = 0.0f;
    for (const auto& it : items) used += it.main + it.marginStart + it.marginEnd;
    float free = mainSize - used;
    // Spare space is shared in proportion to flexGrow: 90 spare with factors 1 and 2 adds 30 and
    // 60. This is a single pass, so space refused by an item at its maximum is not handed to the
    // others.
    if (free > 0) {
        float grow = 0.0f;
        for (const auto& it : items) grow += it.e->resolved_.flexGrow;
        if (grow > 0) {
            for (auto& it : items) {
                const auto& cs = it.e->resolved_;
                const float next = it.main + free * cs.flexGrow / grow;
                it.main = row ? Clamp(next, cs.minWidth, cs.maxWidth, content.width) : Clamp(next, cs.minHeight, cs.maxHeight, content.height);
            }
        }
    } else if (free < 0) {
        // Shrinking is weighted by size as well as by flexShrink: items of 200 and 100 with equal
        // factors, 30 too long together, lose 20 and 10.
        float weight = 0.0f;
        for (const auto& it : items) weight += it.e->resolved_.flexShrink * it.main;
        if (weight > 0) {
            for (auto& it : items) {
                const auto& cs = it.e->resolved_;
                const float next = it.main + free * cs.flexShrink * it.main / weight;
                it.main = row ? Clamp(next, cs.minWidth, cs.maxWidth, content.width) : Clamp(next, cs.minHeight, cs.maxHeight, content.height);
            }
        }
    }
    // Counted again, because the limits may have kept items from taking or giving up their full
    // share; the remainder is what justifyContent distributes.
    used = 0.0f;
    for (const auto& it : items) used += it.main + it.marginStart + it.marginEnd;
    free = mainSize - used;

    float start = 0.0f;
    float gap = 0.0f;
    const auto n = static_cast<float>(items.size());
    // With 60 left and three items, SpaceBetween puts 30 between them, SpaceAround 20 with 10 at
    // the ends, and SpaceEvenly 15 everywhere. When items overflow, free is negative: the spacing
    // modes fall back to no gap, while Center and FlexEnd start before the content box.
    switch (s.justifyContent) {
        case Justify::FlexStart: break;
        case Justify::Center: start = free / 2; break;
        case Justify::FlexEnd: start = free; break;
        case Justify::SpaceBetween: gap = items.size() > 1 && free > 0 ? free / (n - 1) : 0; break;
        case Justify::SpaceAround:
            gap = free > 0 && n > 0 ? free / n : 0;
            start = gap / 2;
            break;
        case Justify::SpaceEvenly:
            gap = free > 0 ? free / (n + 1) : 0;
            start = gap;
            break;
    }

    float cursor = start;
    for (const auto& it : items) {
        const float mainPos = cursor + it.marginStart;
        cursor = mainPos + it.main + it.marginEnd + gap;
        float crossPos = it.crossStart;
        switch (it.align) {
            // Centers the item together with its margins: a size of 40 in 100 with a start margin
            // of 10 lands at (100 - 40 - 10) / 2 + 10 = 35.
            case Align::Center: crossPos = (crossSize - it.cross - it.crossStart - it.crossEnd) / 2 + it.crossStart; break;
            case Align::FlexEnd: crossPos = crossSize - it.cross - it.crossEnd; break;
            default: break;
        }
        // Reverse directions mirror the finished position: an item of 50 at 0 in 300 moves to 250.
        // The first child therefore sits at the far end.
        const float placedMain = reverse ? mainSize - mainPos - it.main : mainPos;
        Rect r = row ? Rect{content.x + placedMain, content.y + crossPos, it.main, it.cross}
                     : Rect{content.x + crossPos, content.y + placedMain, it.cross, it.main};
        // Relative offsets move the element without moving its siblings.
        const auto& cs = it.e->resolved_;
        const float left = LengthOf(cs.left, content.width);
        const float top = LengthOf(cs.top, content.height);
        const float right = LengthOf(cs.right, content.width);
        const float bottom = LengthOf(cs.bottom, content.height);
        // left wins over right and top over bottom; right and bottom push the other way, so their
        // sign is reversed.
        if (Known(left)) {
            r.x += left;
        } else if (Known(right)) {
            r.x -= right;
        }
        if (Known(top)) {
            r.y += top;
        } else if (Known(bottom)) {
            r.y -= bottom;
        }
        Arrange(*it.e, r);
    }
    // Runs over all children, as LayoutAbsolute returns at once for those in flow.
    for (const auto& child : e.children_) LayoutAbsolute(e, *child);
}

void LayoutEngine::LayoutAbsolute(VisualElement& parent, VisualElement& child) {
    const auto& cs = child.resolved_;
    if (child.isRemoved() || cs.position != Position::Absolute) return;
    if (cs.display == DisplayStyle::None) {
        // A hidden element gets an empty rectangle instead of keeping its old one.
        child.layout_ = {};
        return;
    }
    const auto& ps = parent.resolved_;
    // Offsets count from the parent's padding box.
    const Rect box{ps.borderLeftWidth, ps.borderTopWidth,
                   std::max(0.0f, parent.layout_.width - ps.borderLeftWidth - ps.borderRightWidth),
                   std::max(0.0f, parent.layout_.height - ps.borderTopWidth - ps.borderBottomWidth)};
    const float left = LengthOf(cs.left, box.width);
    const float right = LengthOf(cs.right, box.width);
    const float top = LengthOf(cs.top, box.height);
    const float bottom = LengthOf(cs.bottom, box.height);
    float w = LengthOf(cs.width, box.width);
    float h = LengthOf(cs.height, box.height);
    // Two opposite offsets fix an open size: left 10 and right 30 in a box of 400 leave 360, less
    // the margins. An explicit size takes precedence.
    if (!Known(w) && Known(left) && Known(right)) w = box.width - left - right - cs.marginLeft - cs.marginRight;
    if (!Known(h) && Known(top) && Known(bottom)) h = box.height - top - bottom - cs.marginTop - cs.marginBottom;
    if (!Known(w) || !Known(h)) {
        // Only the open sizes are taken from the measurement; a known w goes in, so that text
        // wraps to it.
        const Vector2 m = Measure(child, box.width, box.height, w);
        if (!Known(w)) w = m.x;
        if (!Known(h)) h = m.y;
    }
    // The limits come before the position, because an element anchored at the right or bottom is
    // placed by its final size.
    w = Clamp(w, cs.minWidth, cs.maxWidth, box.width);
    h = Clamp(h, cs.minHeight, cs.maxHeight, box.height);
    // left wins, then right: width 100 with right 10 in a box of 400 starts 290 into the box. With
    // neither, the element sits at the parent's padded corner.
    const float x = Known(left)    ? box.x + left + cs.marginLeft
                    : Known(right) ? box.xMax() - right - w - cs.marginRight
                                   : box.x + ps.paddingLeft + cs.marginLeft;
    const float y = Known(top)      ? box.y + top + cs.marginTop
                    : Known(bottom) ? box.yMax() - bottom - h - cs.marginBottom
                                    : box.y + ps.paddingTop + cs.marginTop;
    Arrange(child, {x, y, w, h});
}

}  // namespace Engine::UIElements
