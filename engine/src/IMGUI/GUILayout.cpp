/*
 * Gives controls automatic placement: a call asks the layout core for a rect and hands it to the
 * fixed-position GUI function of the same kind. In the layout pass the core only records an entry
 * and returns a placeholder rect; later passes read the computed rects back in the order of
 * recording. The GUI code must therefore make the same layout calls in the same order in each
 * pass. Groups, scroll views and areas have to be closed in reverse order of opening, since they
 * share the stack of open groups in the current context.
 */
#include "Engine/IMGUI/GUILayout.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"
#include "GUIState.h"

namespace Engine::IMGUI {

using detail::Current;

namespace {

GUIStyle SpaceStyle() {
    GUIStyle s("space");
    s.stretchWidth = false;
    return s;
}

}  // namespace

void GUILayout::Label(const GUIContent& content, const GUILayoutOptions& options) { Label(content, GUI::skin().label, options); }
void GUILayout::Label(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    // The last argument lets the entry's height follow its final width when the style wraps words.
    GUI::Label(detail::LayoutLeaf(content, style, options, true), content, style);
}

void GUILayout::Box(const GUIContent& content, const GUILayoutOptions& options) { Box(content, GUI::skin().box, options); }
void GUILayout::Box(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    GUI::Box(detail::LayoutLeaf(content, style, options, true), content, style);
}

bool GUILayout::Button(const GUIContent& content, const GUILayoutOptions& options) {
    return Button(content, GUI::skin().button, options);
}
bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::Button(detail::LayoutLeaf(content, style, options, true), content, style);
}

bool GUILayout::Toggle(bool value, const GUIContent& content, const GUILayoutOptions& options) {
    return Toggle(value, content, GUI::skin().toggle, options);
}
bool GUILayout::Toggle(bool value, const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return GUI::Toggle(detail::LayoutLeaf(content, style, options, true), value, content, style);
}

std::string GUILayout::TextField(const std::string& text, const GUILayoutOptions& options) {
    return TextField(text, GUI::skin().textField, options);
}
// The blank stands in for measuring only; the real text, empty or not, goes to the control.
// Wrapping is off, so the height stays the one measured without a wrap width.
std::string GUILayout::TextField(const std::string& text, const GUIStyle& style, const GUILayoutOptions& options) {
    // Sized for at least one character so an empty field can still be pressed.
    const Rect r = detail::LayoutLeaf(GUIContent(text.empty() ? " " : text), style, options, false);
    return GUI::TextField(r, text, style);
}

int GUILayout::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const GUILayoutOptions& options) {
    return SelectionGrid(selected, texts, xCount, GUI::skin().button, options);
}
// Reserves one rect for the whole grid, with cells as large as the largest text needs. Five texts
// in 3 columns with 40 by 20 cells and spacing 4 take 2 rows: 40 * 3 + 4 * 2 = 128 wide and 20 * 2
// + 4 = 44 high.
int GUILayout::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const GUIStyle& style,
                             const GUILayoutOptions& options) {
    // The row count divides by this, so zero or less becomes 1.
    xCount = std::max(1, xCount);
    Vector2 cell{0, 0};
    for (const auto& t : texts) {
        const Vector2 sz = style.CalcSize(GUIContent(t));
        cell.x = std::max(cell.x, sz.x);
        cell.y = std::max(cell.y, sz.y);
    }
    const int count = static_cast<int>(texts.size());
    // Rounds up, so a partly filled last row counts: (5 + 3 - 1) / 3 = 2.
    const int rows = count == 0 ? 0 : (count + xCount - 1) / xCount;
    const float spacing = static_cast<float>(std::max(style.margin.left, style.margin.right));
    // With fewer texts than columns the width covers only the texts present; an empty list still
    // counts as one column, which keeps the spacing term from going negative.
    const int cols = std::min(xCount, std::max(count, 1));
    // The cell sizes already include the style's padding. Passing the style itself would make
    // LayoutFixed add that padding again around the grid.
    GUIStyle frame = GUIStyle::none();
    frame.margin = style.margin;
    frame.stretchWidth = style.stretchWidth;
    const Rect r = detail::LayoutFixed(cell.x * cols + spacing * (cols - 1), cell.y * rows + spacing * std::max(0, rows - 1),
                                       frame, options);
    return GUI::SelectionGrid(r, selected, texts, xCount, style);
}

// The gap runs along the innermost open group: Space(10) is 10 high and 0 wide in a vertical
// group, 10 wide and 0 high in a horizontal one. With no group on the stack the direction counts
// as vertical.
void GUILayout::Space(float pixels) {
    auto& s = Current();
    const bool vertical = s.Context().stack.empty() || s.Context().stack.back()->vertical;
    const GUIStyle& style = GUIStyle::none();
    if (vertical) {
        detail::LayoutFixed(0, pixels, style, {Height(pixels), ExpandWidth(false)});
    } else {
        detail::LayoutFixed(pixels, 0, style, {Width(pixels), ExpandHeight(false)});
    }
}

// Records an entry of no size that stretches only along the group's axis, so it takes a share of
// the room left over. Two of them around a button that does not stretch get half each, which
// centres the button.
void GUILayout::FlexibleSpace() {
    auto& s = Current();
    const bool vertical = s.Context().stack.empty() || s.Context().stack.back()->vertical;
    static const GUIStyle style = SpaceStyle();
    if (vertical) {
        detail::LayoutFixed(0, 0, style, {ExpandWidth(false), ExpandHeight(true)});
    } else {
        detail::LayoutFixed(0, 0, style, {ExpandWidth(true), ExpandHeight(false)});
    }
}

namespace {

void BeginGroupDrawn(bool vertical, const GUIStyle& style, const GUILayoutOptions& options) {
    // Must come before the drawing: outside the layout pass it sets lastRect to the group's rect,
    // which the background uses. The background is also queued ahead of the children's commands.
    detail::BeginLayoutGroup(vertical, style, options);
    auto& s = Current();
    // A styled group draws its background.
    if (s.isRepaint() && (&style != &GUIStyle::none())) style.Draw(s.lastRect, GUIContent::none(), false, false, false, false);
}

}  // namespace

void GUILayout::BeginHorizontal(const GUILayoutOptions& options) { BeginGroupDrawn(false, GUIStyle::none(), options); }
void GUILayout::BeginHorizontal(const GUIStyle& style, const GUILayoutOptions& options) { BeginGroupDrawn(false, style, options); }
void GUILayout::EndHorizontal() { detail::EndLayoutGroup(); }
void GUILayout::BeginVertical(const GUILayoutOptions& options) { BeginGroupDrawn(true, GUIStyle::none(), options); }
void GUILayout::BeginVertical(const GUIStyle& style, const GUILayoutOptions& options) { BeginGroupDrawn(true, style, options); }
void GUILayout::EndVertical() { detail::EndLayoutGroup(); }

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUILayoutOptions& options) {
    const auto& sk = GUI::skin();
    return BeginScrollView(scrollPosition, false, false, sk.horizontalScrollbar, sk.verticalScrollbar, sk.scrollView, options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, const GUILayoutOptions& options) {
    const auto& sk = GUI::skin();
    return BeginScrollView(scrollPosition, false, false, sk.horizontalScrollbar, sk.verticalScrollbar, style, options);
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, bool alwaysH, bool alwaysV, const GUIStyle& hBar,
                                   const GUIStyle& vBar, const GUIStyle& background, const GUILayoutOptions& options) {
    auto& s = Current();
    // Opens two levels at once, the view and its content group, which is why EndScrollView closes
    // two.
    detail::LayoutEntry* scroll = detail::BeginLayoutScroll(options, background);
    if (s.isLayout()) {
        // The same control id as the other passes take.
        GUIUtility::GetControlID(FocusType::Passive);
        return scrollPosition;
    }
    // The content group is laid out from (0, 0) and is at least as large as the view, so its size
    // can serve directly as the scrollable area.
    const Rect content = scroll->children.front()->rect;
    return GUI::BeginScrollView(scroll->rect, scrollPosition, {0, 0, content.width, content.height}, alwaysH, alwaysV,
                                hBar, vBar, background);
}

void GUILayout::EndScrollView() {
    auto& s = Current();
    detail::EndLayoutGroup();  // the content
    detail::EndLayoutGroup();  // the view
    // BeginScrollView returns early in the layout pass without opening the GUI view, so there is
    // nothing to close then.
    if (!s.isLayout()) GUI::EndScrollView(true);
}

// Opens a separate layout tree whose coordinates start at the rect's corner. Areas are matched
// between passes by call order alone, through areaIndex.
void GUILayout::BeginArea(const Rect& screenRect) {
    auto& s = Current();
    if (s.isLayout()) {
        auto ctx = std::make_unique<detail::LayoutContext>();
        ctx->root = detail::NewRoot(GUIStyle::none());
        s.areas.push_back(std::move(ctx));
    }
    if (s.areaIndex >= s.areas.size()) throw std::logic_error("GUI Error: the areas of this pass differ from the layout pass");
    detail::LayoutContext& ctx = *s.areas[s.areaIndex++];
    // The same tree is read again in each later pass, so reading restarts at its first child.
    ctx.root->cursor = 0;
    // EndArea takes the size from here; computing the layout overwrites this rect with one at (0,
    // 0).
    ctx.root->rect = screenRect;
    // Leaves just the root open, whatever the stack held before.
    ctx.stack.assign(1, ctx.root.get());
    s.contexts.push_back(&ctx);
    // Moves the origin to the area's corner, matching the (0, 0) start of the computed layout.
    s.PushClip(screenRect, {0, 0});
}

void GUILayout::EndArea() {
    auto& s = Current();
    if (s.contexts.empty()) throw std::logic_error("GUI Error: EndArea without BeginArea");
    detail::LayoutContext& ctx = *s.contexts.back();
    // Only the root may remain open here; anything above it is a group begun in the area and not
    // ended.
    if (ctx.stack.size() != 1) throw std::logic_error("GUI Error: a layout group was not closed in the area");
    const Rect area = ctx.root->rect;
    s.contexts.pop_back();
    s.PopClip();
    // The sizes can be worked out only now that the children are all recorded. The tree stays in
    // the areas list for the later passes.
    if (s.isLayout()) detail::ComputeLayout(*ctx.root, {0, 0, area.width, area.height}, false, nullptr);
}

Rect GUILayout::Window(int id, const Rect& screenRect, WindowFunction func, const std::string& title,
                       const GUILayoutOptions& options) {
    return Window(id, screenRect, std::move(func), title, GUI::skin().window, options);
}

Rect GUILayout::Window(int id, const Rect& screenRect, WindowFunction func, const std::string& title,
                       const GUIStyle& style, const GUILayoutOptions& options) {
    // The flag before the options registers the window with automatic layout.
    return detail::RegisterWindow(Current(), id, screenRect, std::move(func), title, style, true, options);
}

// Reserves room for a control the caller draws itself. In the layout pass the result is a 1 by 1
// placeholder, so the real position is known only in later passes.
Rect GUILayoutUtility::GetRect(const GUIContent& content, const GUIStyle& style, const GUILayoutOptions& options) {
    return detail::LayoutLeaf(content, style, options, true);
}

Rect GUILayoutUtility::GetRect(float width, float height, const GUILayoutOptions& options) {
    return detail::LayoutFixed(width, height, GUIStyle::none(), options);
}

Rect GUILayoutUtility::GetRect(float width, float height, const GUIStyle& style, const GUILayoutOptions& options) {
    return detail::LayoutFixed(width, height, style, options);
}

// Holds the rect of the latest entry or closed group. During the layout pass it is not a computed
// position.
Rect GUILayoutUtility::GetLastRect() { return Current().lastRect; }

}  // namespace Engine::IMGUI
