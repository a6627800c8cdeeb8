/*
 * Records a tree of entries in the layout pass, turns it into rects, and replays it in later
 * passes. ComputeLayout walks the tree four times: widths are gathered upwards and handed down,
 * then heights the same way, because the height of wrapped text depends on the width it was given.
 * Later passes build nothing; they take entries in recorded order through each group's cursor, and
 * a difference in number or kind throws. The stack of open groups ties the calls together:
 * beginning a group pushes, ending one pops, and the root stays at the bottom.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "GUIState.h"

namespace Engine::IMGUI::detail {

namespace {

// Options apply in order and the later one wins: a maximum width turns stretching off, but a
// stretch option after it turns it on again. Fixed, minimum and maximum values left at -1 count as
// not set.
void ApplyOptions(LayoutEntry& e, const GUILayoutOptions& options) {
    for (const auto& o : options) {
        switch (o.type) {
            case GUILayoutOption::Type::FixedWidth: e.fixedW = o.value; e.stretchW = false; break;
            case GUILayoutOption::Type::FixedHeight: e.fixedH = o.value; e.stretchH = false; break;
            case GUILayoutOption::Type::MinWidth: e.userMinW = o.value; break;
            case GUILayoutOption::Type::MaxWidth: e.userMaxW = o.value; e.stretchW = false; break;
            case GUILayoutOption::Type::MinHeight: e.userMinH = o.value; break;
            case GUILayoutOption::Type::MaxHeight: e.userMaxH = o.value; e.stretchH = false; break;
            case GUILayoutOption::Type::StretchWidth: e.stretchW = o.value != 0; break;
            case GUILayoutOption::Type::StretchHeight: e.stretchH = o.value != 0; break;
        }
    }
}

// Fixed sizes, then the user's minimum and maximum, win over what the content asks for.
void ConstrainWidth(LayoutEntry& e) {
    if (e.fixedW >= 0) e.minW = e.maxW = e.fixedW;
    if (e.userMinW >= 0) e.minW = std::max(e.minW, e.userMinW), e.maxW = std::max(e.maxW, e.minW);
    // Applied last, so the maximum beats the minimum: content of 50 with a user minimum of 80 and
    // maximum of 60 goes to 80, then ends at 60.
    if (e.userMaxW >= 0) e.maxW = std::min(e.maxW, e.userMaxW), e.minW = std::min(e.minW, e.maxW);
}

// For a wrapping leaf this must run after the wrapped height is known, so that the user's limits
// apply to that height.
void ConstrainHeight(LayoutEntry& e) {
    if (e.fixedH >= 0) e.minH = e.maxH = e.fixedH;
    if (e.userMinH >= 0) e.minH = std::max(e.minH, e.userMinH), e.maxH = std::max(e.maxH, e.minH);
    if (e.userMaxH >= 0) e.maxH = std::min(e.maxH, e.userMaxH), e.minH = std::min(e.minH, e.maxH);
}

[[noreturn]] void Mismatch(const GUIState& s) {
    throw std::logic_error("GUI Error: the controls of this pass differ from those of the layout pass (event " +
                           std::to_string(static_cast<int>(s.event.type)) + ")");
}

LayoutEntry& Append(GUIState& s, std::unique_ptr<LayoutEntry> entry) {
    auto& ctx = s.Context();
    if (ctx.stack.empty()) throw std::logic_error("GUI Error: no layout group is open");
    // The parent's list owns the entry after the move. The entry itself sits on the heap, so this
    // pointer, and those on the stack, stay valid while the list grows.
    auto* raw = entry.get();
    ctx.stack.back()->children.push_back(std::move(entry));
    return *raw;
}

// The next entry of the current group in a pass after the layout.
LayoutEntry& Next(GUIState& s, LayoutEntry::Kind kind) {
    auto& ctx = s.Context();
    if (ctx.stack.empty()) Mismatch(s);
    LayoutEntry* group = ctx.stack.back();
    // Catches a pass with more entries than were recorded; too few are caught when the group ends.
    if (group->cursor >= group->children.size()) Mismatch(s);
    LayoutEntry& e = *group->children[group->cursor++];
    // Only the kind is compared. Two leaves are told apart by their order alone.
    if (e.kind != kind) Mismatch(s);
    return e;
}

// Along one axis: sizes for the children of a group that stacks them on that axis.
void Distribute(LayoutEntry& g, bool horizontal, float start, float size) {
    const float padStart = horizontal ? g.padding.left : g.padding.top;
    const float padSpan = horizontal ? g.padding.horizontal() : g.padding.vertical();
    float inner = size - padSpan;
    const auto n = g.children.size();
    float sumMin = 0, sumMax = 0, gaps = 0;
    int stretchers = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = *g.children[i];
        sumMin += horizontal ? c.minW : c.minH;
        sumMax += horizontal ? c.maxW : c.maxH;
        if (horizontal ? c.stretchW : c.stretchH) ++stretchers;
        const float before = horizontal ? c.margin.left : c.margin.top;
        const float prevAfter = i == 0 ? 0.0f : (horizontal ? g.children[i - 1]->margin.right : g.children[i - 1]->margin.bottom);
        // Neighbouring margins overlap instead of adding up: a right margin of 4 next to a left
        // margin of 6 gives a gap of 6, plus the group's spacing.
        gaps += i == 0 ? before : std::max(before, prevAfter) + g.spacing;
        if (i + 1 == n) gaps += horizontal ? c.margin.right : c.margin.bottom;
    }
    // Room left once each child has its minimum. When it is negative the children keep their
    // minimums and run past the group's end.
    float extra = inner - gaps - sumMin;
    const float range = sumMax - sumMin;
    // The room first grows children evenly from minimum towards maximum. Take one child of 50 to
    // 100, a stretching one of exactly 50, and gaps of 20: in 145 the extra is 25, k is 0.5 and
    // the sizes are 75 and 50. In 220 the extra is 100, k is 1, and the 50 still left goes to the
    // stretching child, giving 100 and 100.
    const float k = extra > 0 && range > 0 ? std::min(1.0f, extra / range) : 0.0f;
    if (extra > 0) extra -= k * range;
    float cursor = start + padStart;
    for (std::size_t i = 0; i < n; ++i) {
        auto& c = *g.children[i];
        const float lo = horizontal ? c.minW : c.minH;
        const float hi = horizontal ? c.maxW : c.maxH;
        float sz = lo + (hi - lo) * k;
        // The count cannot be zero here, since this child is itself one of the stretchers.
        if (extra > 0 && (horizontal ? c.stretchW : c.stretchH)) sz += extra / static_cast<float>(stretchers);
        const float before = horizontal ? c.margin.left : c.margin.top;
        const float prevAfter = i == 0 ? 0.0f : (horizontal ? g.children[i - 1]->margin.right : g.children[i - 1]->margin.bottom);
        // Must follow the same gap rule as the sum above, or the children would not end where the
        // group's inner edge is.
        cursor += i == 0 ? before : std::max(before, prevAfter) + g.spacing;
        if (horizontal) {
            c.rect.x = cursor;
            c.rect.width = sz;
        } else {
            c.rect.y = cursor;
            c.rect.height = sz;
        }
        cursor += sz;
    }
}

// Across one axis: each child takes the group's inner size (stretching) or its own.
void Across(LayoutEntry& g, bool horizontal, float start, float size) {
    const float padStart = horizontal ? g.padding.left : g.padding.top;
    const float inner = size - (horizontal ? g.padding.horizontal() : g.padding.vertical());
    for (auto& cp : g.children) {
        auto& c = *cp;
        const float m0 = horizontal ? c.margin.left : c.margin.top;
        const float m1 = horizontal ? c.margin.right : c.margin.bottom;
        const float avail = std::max(0.0f, inner - m0 - m1);
        const float lo = horizontal ? c.minW : c.minH;
        const float hi = horizontal ? c.maxW : c.maxH;
        const bool stretch = horizontal ? c.stretchW : c.stretchH;
        // Stretching fills the available room but never goes below the minimum. Otherwise a child
        // of 40 to 60 gets 60 when 100 is available, 50 for 50, and 40 for 30. The inner max keeps
        // the bounds in order, as std::clamp requires.
        const float sz = stretch ? std::max(avail, lo) : std::clamp(avail, lo, std::max(lo, hi));
        if (horizontal) {
            c.rect.x = start + padStart + m0;
            c.rect.width = sz;
        } else {
            c.rect.y = start + padStart + m0;
            c.rect.height = sz;
        }
    }
}

// Children come first, since a group's range is built from theirs. User and fixed limits are
// applied last at each level, so a parent sees its children's limited sizes.
void CalcWidth(LayoutEntry& e) {
    if (e.kind == LayoutEntry::Kind::Leaf) {
        ConstrainWidth(e);
        return;
    }
    for (auto& c : e.children) CalcWidth(*c);
    if (e.kind == LayoutEntry::Kind::Scroll) {
        const auto& content = *e.children.front();
        // A view can shrink below its content because the rest scrolls: content that needs 200
        // still allows a view of 32. Content needing less than 32 sets the minimum itself.
        e.minW = std::min(content.minW, 32.0f);
        e.maxW = std::max(content.maxW, e.minW);
        ConstrainWidth(e);
        return;
    }
    float lo = 0, hi = 0;
    const auto n = e.children.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = *e.children[i];
        // A vertical group is as wide as its widest child with margins, while a horizontal one
        // adds its children up. Widths 50 and 30 with margins of 4 and no spacing or padding give
        // 4 + 50 + 4 + 30 + 4 = 92.
        if (e.vertical) {
            lo = std::max(lo, c.minW + c.margin.horizontal());
            hi = std::max(hi, c.maxW + c.margin.horizontal());
        } else {
            const float prev = i == 0 ? 0.0f : std::max<float>(c.margin.left, e.children[i - 1]->margin.right) + e.spacing;
            const float gap = i == 0 ? c.margin.left : prev;
            lo += c.minW + gap;
            hi += c.maxW + gap;
            if (i + 1 == n) lo += c.margin.right, hi += c.margin.right;
        }
    }
    e.minW = lo + e.padding.horizontal();
    e.maxW = std::max(hi + e.padding.horizontal(), e.minW);
    ConstrainWidth(e);
}

// Works from the root down: a group places its direct children, then each child does the same with
// the width it was given. The minimums and maximums from CalcWidth must be ready.
void SetHorizontal(LayoutEntry& e, float x, float width) {
    e.rect.x = x;
    e.rect.width = width;
    if (e.kind == LayoutEntry::Kind::Leaf) return;
    if (e.kind == LayoutEntry::Kind::Scroll) {
        auto& content = *e.children.front();
        // Content has its own coordinates from 0. It fills the view, or keeps its minimum when
        // that is larger: a minimum of 500 in a view of 300 stays 500.
        SetHorizontal(content, 0, std::max(width, content.minW));
        return;
    }
    if (e.vertical) {
        Across(e, true, x, width);
    } else {
        Distribute(e, true, x, width);
    }
    for (auto& c : e.children) SetHorizontal(*c, c->rect.x, c->rect.width);
}

void CalcHeight(LayoutEntry& e) {
    if (e.kind == LayoutEntry::Kind::Leaf) {
        // Replaces the unwrapped height recorded earlier. It reads rect.width, so it gives the
        // right result only after SetHorizontal.
        if (e.wraps && e.style) e.minH = e.maxH = e.style->CalcHeight(e.content, e.rect.width);
        ConstrainHeight(e);
        return;
    }
    for (auto& c : e.children) CalcHeight(*c);
    if (e.kind == LayoutEntry::Kind::Scroll) {
        const auto& content = *e.children.front();
        e.minH = std::min(content.minH, 32.0f);
        e.maxH = std::max(content.maxH, e.minH);
        ConstrainHeight(e);
        return;
    }
    float lo = 0, hi = 0;
    const auto n = e.children.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto& c = *e.children[i];
        // The axes trade places with CalcWidth: a horizontal group takes its tallest child, a
        // vertical one adds heights and overlapping margins.
        if (!e.vertical) {
            lo = std::max(lo, c.minH + c.margin.vertical());
            hi = std::max(hi, c.maxH + c.margin.vertical());
        } else {
            const float gap = i == 0 ? c.margin.top : std::max<float>(c.margin.top, e.children[i - 1]->margin.bottom) + e.spacing;
            lo += c.minH + gap;
            hi += c.maxH + gap;
            if (i + 1 == n) lo += c.margin.bottom, hi += c.margin.bottom;
        }
    }
    e.minH = lo + e.padding.vertical();
    e.maxH = std::max(hi + e.padding.vertical(), e.minH);
    ConstrainHeight(e);
}

// Mirrors SetHorizontal and changes only y and height, so the widths that the wrapped heights were
// based on stay as they are.
void SetVertical(LayoutEntry& e, float y, float height) {
    e.rect.y = y;
    e.rect.height = height;
    if (e.kind == LayoutEntry::Kind::Leaf) return;
    if (e.kind == LayoutEntry::Kind::Scroll) {
        auto& content = *e.children.front();
        SetVertical(content, 0, std::max(height, content.minH));
        return;
    }
    if (e.vertical) {
        Distribute(e, false, y, height);
    } else {
        Across(e, false, y, height);
    }
    for (auto& c : e.children) SetVertical(*c, c->rect.y, c->rect.height);
}

std::unique_ptr<LayoutEntry> GroupEntry(bool vertical, const GUIStyle& style, const GUILayoutOptions& options) {
    auto e = std::make_unique<LayoutEntry>();
    e->kind = LayoutEntry::Kind::Group;
    e->vertical = vertical;
    e->padding = style.padding;
    e->margin = style.margin;
    // By default a group fills the width it is offered but is only as tall as its content. The
    // style's own stretch flags are not read here.
    e->stretchW = true;
    e->stretchH = false;
    if (style.fixedWidth > 0) e->fixedW = style.fixedWidth, e->stretchW = false;
    if (style.fixedHeight > 0) e->fixedH = style.fixedHeight;
    // Applied after the style so that the caller's options override it.
    ApplyOptions(*e, options);
    return e;
}

}  // namespace

std::unique_ptr<LayoutEntry> NewRoot(const GUIStyle& style) {
    auto root = GroupEntry(true, style, {});
    // The root is placed directly on its area with no parent to apply a margin; its padding still
    // counts.
    root->margin = {};
    return root;
}

Rect LayoutLeaf(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options, bool wraps) {
    GUIState& s = Current();
    if (s.isLayout()) {
        auto e = std::make_unique<LayoutEntry>();
        const Vector2 size = style.CalcSize(content);
        e->minW = e->maxW = size.x;
        e->minH = e->maxH = size.y;
        // A fixed width in the style rules out stretching, though an option applied further down
        // can still turn it on.
        e->stretchW = style.stretchWidth && style.fixedWidth <= 0;
        e->stretchH = style.stretchHeight && style.fixedHeight <= 0;
        if (style.fixedWidth > 0) e->fixedW = style.fixedWidth;
        if (style.fixedHeight > 0) e->fixedH = style.fixedHeight;
        e->margin = style.margin;
        ApplyOptions(*e, options);
        // Wrapping text can narrow to about one character; it takes the width it gets.
        if (wraps && style.wordWrap && e->fixedW < 0 && style.fixedWidth <= 0)
            e->minW = std::min(e->maxW, style.padding.horizontal() + style.EffectiveFontSize());
        // Kept for CalcHeight, which runs after this call has returned. The style is copied
        // because the caller's may be gone by then. An entry with a fixed height has no need of
        // this.
        if (wraps && style.wordWrap && e->fixedH < 0) {
            e->wraps = true;
            e->content = content;
            e->style = std::make_shared<const GUIStyle>(style);
        }
        Append(s, std::move(e));
        // The real rect is unknown until the whole tree is recorded, so callers get a 1 by 1
        // placeholder.
        s.lastRect = {0, 0, 1, 1};
        return s.lastRect;
    }
    // Later passes ignore the arguments: text or options that change after the layout pass do not
    // move the control.
    s.lastRect = Next(s, LayoutEntry::Kind::Leaf).rect;
    return s.lastRect;
}

// Takes sizes without padding and adds the style's own. The entry never wraps, so its height does
// not depend on the width it receives.
Rect LayoutFixed(float w, float h, const GUIStyle& style, const GUILayoutOptions& options) {
    GUIState& s = Current();
    if (s.isLayout()) {
        auto e = std::make_unique<LayoutEntry>();
        e->minW = e->maxW = w + style.padding.horizontal();
        e->minH = e->maxH = h + style.padding.vertical();
        e->margin = style.margin;
        e->stretchW = style.stretchWidth;
        e->stretchH = style.stretchHeight;
        ApplyOptions(*e, options);
        Append(s, std::move(e));
        s.lastRect = {0, 0, 1, 1};
        return s.lastRect;
    }
    s.lastRect = Next(s, LayoutEntry::Kind::Leaf).rect;
    return s.lastRect;
}

void BeginLayoutGroup(bool vertical, const GUIStyle& style, const GUILayoutOptions& options) {
    GUIState& s = Current();
    auto& ctx = s.Context();
    if (s.isLayout()) {
        LayoutEntry& e = Append(s, GroupEntry(vertical, style, options));
        ctx.stack.push_back(&e);
        return;
    }
    LayoutEntry& e = Next(s, LayoutEntry::Kind::Group);
    // Several passes read the same tree, so each must start again at the group's first child.
    e.cursor = 0;
    ctx.stack.push_back(&e);
    s.lastRect = e.rect;
}

LayoutEntry* BeginLayoutScroll(const GUILayoutOptions& options, const GUIStyle& style) {
    GUIState& s = Current();
    auto& ctx = s.Context();
    if (s.isLayout()) {
        auto scroll = std::make_unique<LayoutEntry>();
        scroll->kind = LayoutEntry::Kind::Scroll;
        scroll->stretchW = scroll->stretchH = true;
        scroll->margin = style.margin;
        ApplyOptions(*scroll, options);
        scroll->children.push_back(GroupEntry(true, GUIStyle::none(), {}));
        // The style's margin stays on the view, but its padding goes to the content group and so
        // scrolls with the content.
        scroll->children.front()->padding = style.padding;
        LayoutEntry& e = Append(s, std::move(scroll));
        ctx.stack.push_back(&e);
        ctx.stack.push_back(e.children.front().get());
        return &e;
    }
    LayoutEntry& e = Next(s, LayoutEntry::Kind::Scroll);
    // The content group is opened directly and not through Next, so it is counted as taken here.
    // EndLayoutGroup would otherwise report a mismatch when the view closes.
    e.cursor = 1;
    e.children.front()->cursor = 0;
    ctx.stack.push_back(&e);
    ctx.stack.push_back(e.children.front().get());
    s.lastRect = e.rect;
    return &e;
}

void EndLayoutGroup() {
    GUIState& s = Current();
    auto& ctx = s.Context();
    // The root belongs to the context and must not be popped here.
    if (ctx.stack.size() <= 1) throw std::logic_error("GUI Error: EndLayoutGroup without a group");
    LayoutEntry* closed = ctx.stack.back();
    ctx.stack.pop_back();
    // Entries left unread mean this pass made fewer calls than the layout pass.
    if (!s.isLayout() && closed->cursor != closed->children.size()) Mismatch(s);
    // After the end call, the last rect is that of the whole group.
    s.lastRect = closed->rect;
}

void ComputeLayout(LayoutEntry& root, const Rect& area, bool sizeToContent, Vector2* fitted) {
    CalcWidth(root);
    // When sizing to content, the area is a lower bound: 200 grows to 260 if the root needs 260,
    // and stays 200 if it needs 150.
    const float width = sizeToContent ? std::max(area.width, root.minW) : area.width;
    SetHorizontal(root, area.x, width);
    // Needs the final widths from the step before, as wrapped text gets its height from them.
    CalcHeight(root);
    const float height = sizeToContent ? std::max(area.height, root.minH) : area.height;
    SetVertical(root, area.y, height);
    if (fitted != nullptr) *fitted = {width, height};
}

}  // namespace Engine::IMGUI::detail
