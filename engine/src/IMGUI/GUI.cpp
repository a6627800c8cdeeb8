/*
 * Immediate-mode controls: a call looks at the current event in the shared GUIState, draws itself
 * on Repaint and otherwise reacts to input. A press stores the control's id as hot, and the later
 * release is matched against that id to decide on a click. Ids come from a running counter, so
 * user code has to call the same controls in the same order for each event. Groups and scroll
 * views push a clip that their End call must pop. Windows are only recorded here, with their
 * function kept for a later call. The clipboard lives outside GUIState, behind its own mutex.
 */
#include "Engine/IMGUI/GUI.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "Engine/GameEngine.h"
#include "Engine/IMGUI/GUIClip.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"
#include "GUIState.h"
#include "Support/DotNet.h"
#include "Utf8Decode.h"

namespace Engine::IMGUI {

using detail::Current;
using detail::GUIState;

namespace {

const int kButtonHint = GUIUtility::HashOf("Button");
const int kToggleHint = GUIUtility::HashOf("Toggle");
const int kTextFieldHint = GUIUtility::HashOf("TextField");
const int kScrollViewHint = GUIUtility::HashOf("scrollView");
const int kDragWindowHint = GUIUtility::HashOf("WindowDrag");

// The window being run is stored along with the id, so that the press is tied to both; outside a
// window function currentWindow is negative.
void TakeHot(GUIState& s, int id) {
    s.hot = id;
    s.hotOwner = s.currentWindow;
}

void TakeKeyboard(GUIState& s, int id) {
    s.keyboard = id;
    s.keyboardOwner = s.currentWindow;
}

// Ends a press that this control holds.
bool ReleaseHot(GUIState& s, int id) {
    // A control that does not hold the press leaves the event unused, so the one that does can
    // still handle it.
    if (s.hot != id) return false;
    s.hot = 0;
    s.event.Use();
    return true;
}

// The press-and-release logic every button-like control shares; true when it was clicked.
bool DoControl(GUIState& s, int id, const Rect& position) {
    // A click needs two events: MouseDown makes the control hot, and MouseUp reports the click if
    // the pointer is still over it. Repaint is handled by the callers before they get here.
    Event& e = s.event;
    s.RefreshMouse();
    if (!s.enabled) return false;
    switch (e.type) {
        case EventType::MouseDown:
            if (s.HitTest(position)) {
                TakeHot(s, id);
                e.Use();
            }
            return false;
        case EventType::MouseDrag:
            if (s.hot == id) e.Use();
            return false;
        case EventType::MouseUp:
            // A release belongs to the control that took the press, so a press begun elsewhere and
            // released over this one is no click.
            if (s.hot != id) return false;
            // The hold ends before the hit test: releasing outside the control cancels the click,
            // but must still free the pointer for other controls.
            s.hot = 0;
            e.Use();
            if (s.HitTest(position)) {
                s.changed = true;
                return true;
            }
            return false;
        case EventType::KeyDown:
            // Keys reach only the control whose id holds the keyboard. The click is reported on
            // the key press itself, without waiting for a release.
            if (s.keyboard == id && (e.keyCode == KeyCode::Space || e.keyCode == KeyCode::Return)) {
                e.Use();
                s.changed = true;
                return true;
            }
            return false;
        default: return false;
    }
}

}  // namespace

// State accessors

Color& GUI::color() { return Current().color; }
// The colours, enabled, changed and matrix are returned as references into the current state, so
// an assignment through them affects the controls called afterwards until it is set back.
Color& GUI::backgroundColor() { return Current().background; }
Color& GUI::contentColor() { return Current().content; }
bool& GUI::enabled() { return Current().enabled; }
bool& GUI::changed() { return Current().changed; }
GUIMatrix& GUI::matrix() { return Current().matrix; }
const GUISkin& GUI::skin() { return Current().Skin(); }
// Only the pointer is kept, so the skin must stay alive for as long as it is set.
void GUI::SetSkin(const GUISkin* skin) { Current().skin = skin; }

// Plain controls

void GUI::Label(const Rect& position, const GUIContent& content) { Label(position, content, skin().label); }
// Takes no control id, so adding or removing a label does not shift the ids of the controls after
// it.
void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUIState& s = Current();
    if (s.isRepaint()) style.Draw(position, content, false, false, false, false);
}

void GUI::Box(const Rect& position, const GUIContent& content) { Box(position, content, skin().box); }
void GUI::Box(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUIState& s = Current();
    // The id itself is not needed, but the call advances the counter: a box that appears for only
    // some events would shift the ids after it.
    GUIUtility::GetControlID(FocusType::Passive);
    if (s.isRepaint()) style.Draw(position, content, false, false, false, false);
}

bool GUI::Button(const Rect& position, const GUIContent& content) { return Button(position, content, skin().button); }
bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUIState& s = Current();
    const int id = GUIUtility::GetControlID(kButtonHint, FocusType::Passive);
    if (s.isRepaint()) {
        // While another control holds the press, this one is not highlighted, even with the
        // pointer over it.
        const bool over = s.HitTest(position) && (s.hot == 0 || s.hot == id) && s.enabled;
        style.Draw(position, content, over, s.hot == id, false, s.keyboard == id);
        return false;
    }
    return DoControl(s, id, position);
}

bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content) {
    return Toggle(position, value, content, skin().toggle);
}
// Returns the new value rather than storing it: the caller has to keep the result and pass it in
// next time, or the toggle springs back.
bool GUI::Toggle(const Rect& position, bool value, const GUIContent& content, const GUIStyle& style) {
    GUIState& s = Current();
    const int id = GUIUtility::GetControlID(kToggleHint, FocusType::Passive);
    if (s.isRepaint()) {
        const bool over = s.HitTest(position) && (s.hot == 0 || s.hot == id) && s.enabled;
        style.Draw(position, content, over, s.hot == id, value, s.keyboard == id);
        // The check box sits in the left padding when the style leaves room for it.
        if (style.padding.left >= 14) {
            // The 12-unit box starts 2 units in, which is why 14 units of padding are required. It
            // is centred vertically: in a 20-unit high control it begins (20 - 12) / 2 = 4 units
            // down.
            const float side = 12;
            const Rect box{position.x + 2, position.y + (position.height - side) / 2, side, side};
            DrawCommand frame;
            // Commands pushed straight to the sink carry screen coordinates, so the rect, the clip
            // and the corner radius are converted here.
            frame.rect = s.ToScreen(box);
            frame.clip = s.ClipOnScreen();
            frame.color = s.Tint(s.Tint(Color{0.1f, 0.1f, 0.1f, 1}, s.background), s.color);
            frame.cornerRadius = 2 * s.matrix.scale.x;
            frame.controlId = id;
            s.sink->push_back(frame);
            if (value) {
                // The mark is inset by 3 units on each side, leaving a 6-unit square. It is pushed
                // after the frame and copies its clip and control id.
                DrawCommand mark = frame;
                mark.rect = s.ToScreen({box.x + 3, box.y + 3, side - 6, side - 6});
                mark.color = s.Tint(s.Tint(Color{0.85f, 0.85f, 0.85f, 1}, s.content), s.color);
                s.sink->push_back(mark);
            }
        }
        return value;
    }
    return DoControl(s, id, position) ? !value : value;
}

std::string GUI::TextField(const Rect& position, const std::string& text) {
    return TextField(position, text, skin().textField);
}
// Editing works on a copy of the text that is returned, so the caller must pass the result back in
// for the next event. A negative maxLength means no limit.
std::string GUI::TextField(const Rect& position, const std::string& text, const GUIStyle& style, int maxLength) {
    GUIState& s = Current();
    const int id = GUIUtility::GetControlID(kTextFieldHint, FocusType::Keyboard);
    Event& e = s.event;
    s.RefreshMouse();
    std::string result = text;
    switch (e.type) {
        case EventType::MouseDown:
            if (s.enabled && s.HitTest(position)) {
                TakeHot(s, id);
                // The press takes both holds: hot until the button is released, and the keyboard
                // until the editing ends.
                TakeKeyboard(s, id);
                e.Use();
            } else if (s.keyboard == id) {
                s.keyboard = 0;  // a press elsewhere ends the editing
            }
            break;
        case EventType::MouseUp:
            ReleaseHot(s, id);
            break;
        case EventType::KeyDown:
            if (s.keyboard != id || !s.enabled) break;
            if (e.keyCode == KeyCode::Backspace) {
                // Removes a whole code point, not a byte: "é" is two bytes in UTF-8, and cutting
                // one would leave invalid text.
                if (!result.empty()) result.resize(result.size() - Engine::detail::LastCodePointLength(result));
            } else if (e.keyCode == KeyCode::Return || e.keyCode == KeyCode::KeypadEnter || e.keyCode == KeyCode::Escape) {
                // These keys end the editing and keep the text as it is; no line break is
                // inserted.
                s.keyboard = 0;
            } else if (e.character >= 0x20 && e.character != 0x7F) {
                std::string next = result;
                Engine::detail::AppendUtf8(next, e.character);
                // The limit counts UTF-16 units, not bytes or code points. With maxLength 3,
                // adding an emoji that takes two units to "ab" gives 4, so the whole character is
                // refused. Text that is already too long is not cut, and Backspace still works on
                // it.
                if (maxLength < 0 || static_cast<int>(Support::DotNet::Utf16Length(next)) <= maxLength) result = std::move(next);
            } else {
                // Keys the field has no use for skip the Use call below and stay available to
                // other code.
                break;
            }
            e.Use();
            // A refused character, or Backspace on empty text, is consumed without reporting a
            // change.
            if (result != text) s.changed = true;
            break;
        case EventType::Repaint: {
            const bool over = s.HitTest(position) && s.enabled;
            style.Draw(position, GUIContent(text), over, s.hot == id, false, s.keyboard == id);
            break;
        }
        default: break;
    }
    return result;
}

int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount) {
    return SelectionGrid(position, selected, texts, xCount, skin().button);
}
int GUI::SelectionGrid(const Rect& position, int selected, const std::vector<std::string>& texts, int xCount,
                       const GUIStyle& style) {
    // With no texts the selection is returned untouched, which also keeps the row count below from
    // being zero when it divides the height.
    if (texts.empty()) return selected;
    xCount = std::max(1, xCount);
    // Rounds up so that a partly filled last row counts: 5 texts in 2 columns give (5 + 1) / 2 = 3
    // rows.
    const int rows = (static_cast<int>(texts.size()) + xCount - 1) / xCount;
    const float spacing = static_cast<float>(std::max(style.margin.left, style.margin.right));
    // Gaps lie only between cells: a width of 100 with 2 columns and a spacing of 4 gives cells 48
    // wide.
    const float w = (position.width - spacing * (xCount - 1)) / xCount;
    const float h = (position.height - spacing * (rows - 1)) / rows;
    int result = selected;
    GUIState& s = Current();
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const int col = i % xCount;
        const int row = i / xCount;
        const Rect cell{position.x + col * (w + spacing), position.y + row * (h + spacing), w, h};
        // The loop goes on after a click, so the same number of ids is taken for every event and
        // later controls keep theirs.
        const int id = GUIUtility::GetControlID(kButtonHint, FocusType::Passive);
        if (s.isRepaint()) {
            const bool over = s.HitTest(cell) && (s.hot == 0 || s.hot == id) && s.enabled;
            style.Draw(cell, GUIContent(texts[static_cast<std::size_t>(i)]), over, s.hot == id, i == selected, false);
        } else if (DoControl(s, id, cell)) {
            // Clicking the selected cell returns the same index, though DoControl still sets
            // changed.
            result = i;
        }
    }
    return result;
}

// Groups and scroll views

void GUI::BeginGroup(const Rect& position) { BeginGroup(position, GUIContent::none(), GUIStyle::none()); }
void GUI::BeginGroup(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    GUIState& s = Current();
    GUIUtility::GetControlID(FocusType::Passive);
    if (s.isRepaint()) style.Draw(position, content, false, false, false, false);
    // Must be balanced by EndGroup, or the clip stays in force for the controls that follow.
    s.PushClip(position, {0, 0});
}
void GUI::EndGroup() { Current().PopClip(); }

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect, bool alwaysH, bool alwaysV) {
    const auto& sk = skin();
    return BeginScrollView(position, scrollPosition, viewRect, alwaysH, alwaysV, sk.horizontalScrollbar,
                           sk.verticalScrollbar, sk.scrollView);
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect, bool alwaysH,
                             bool alwaysV, const GUIStyle& hBar, const GUIStyle& vBar, const GUIStyle& background) {
    GUIState& s = Current();
    const int id = GUIUtility::GetControlID(kScrollViewHint, FocusType::Passive);
    // Drag and wheel state outlives the call and is found by control id, so a shifted id would
    // pick up another view's state.
    auto& state = s.scrolls[id];
    // A wheel step is worked out in EndScrollView, after this function has already returned the
    // old position. It is handed over here once, replacing the caller's value.
    if (state.apply) {
        scrollPosition = state.position;
        state.apply = false;
    }
    const bool needH = alwaysH || viewRect.width > position.width;
    const bool needV = alwaysV || viewRect.height > position.height;
    // A scroll bar style without a size (GUIStyle::none) hides that bar.
    const float barW = needV ? vBar.fixedWidth : 0.0f;
    const float barH = needH ? hBar.fixedHeight : 0.0f;
    // The bars take their room from the view; the size stops at zero when the view is narrower or
    // lower than its bars.
    Rect clip{position.x, position.y, std::max(0.0f, position.width - barW), std::max(0.0f, position.height - barH)};
    // A press inside the view that moves more than a few units becomes a drag of the content (as a
    // finger scrolls it); the view then holds the pointer, so the pressed control gets no click.
    Event& e = s.event;
    s.RefreshMouse();
    const float threshold = 8.0f;
    switch (e.type) {
        case EventType::MouseDown:
            // The press is only noted and the event left unused, so that a control inside the view
            // can still take it.
            state.pressed = s.HitTest(clip);
            state.dragging = false;
            state.pressAt = e.mousePosition;
            state.scrollAtPress = scrollPosition;
            break;
        case EventType::MouseDrag: {
            // Before the drag starts, a control inside may hold the press without blocking it.
            // Once dragging, the view gives way if something else has become hot.
            if (!state.pressed || (s.hot != 0 && s.hot != id && state.dragging)) break;
            // An axis that needs no scrolling gives a zero distance, so it neither starts a drag
            // nor moves.
            const Vector2 d{needH ? e.mousePosition.x - state.pressAt.x : 0.0f, needV ? e.mousePosition.y - state.pressAt.y : 0.0f};
            if (!state.dragging && std::abs(d.x) <= threshold && std::abs(d.y) <= threshold) break;
            if (!state.dragging) {
                state.dragging = true;
                // Replaces the id of the pressed control, whose MouseUp check then fails and
                // reports no click.
                TakeHot(s, id);
            }
            // Measured from the press point rather than added up per event: pressed at y 100 with
            // scroll 40 and now at y 70, d.y is -30 and the position becomes 70.
            scrollPosition = {state.scrollAtPress.x - d.x, state.scrollAtPress.y - d.y};
            s.changed = true;
            e.Use();
            break;
        }
        case EventType::MouseUp:
            state.pressed = false;
            // Only a release that ends a drag is consumed; after a plain press it is left for the
            // control inside.
            if (state.dragging) {
                state.dragging = false;
                ReleaseHot(s, id);
            }
            break;
        default: break;
    }
    // The position stays within the content (a content smaller than the view does not scroll).
    scrollPosition.x = std::clamp(scrollPosition.x, 0.0f, std::max(0.0f, viewRect.width - clip.width));
    scrollPosition.y = std::clamp(scrollPosition.y, 0.0f, std::max(0.0f, viewRect.height - clip.height));
    // EndScrollView has no parameters for the view, so everything it needs for the wheel is saved
    // here after clamping.
    state.position = scrollPosition;
    state.rect = position;
    state.viewRect = viewRect;
    state.visible = {scrollPosition.x, scrollPosition.y, clip.width, clip.height};
    if (s.isRepaint()) {
        background.Draw(position, GUIContent::none(), false, false, false, false);
        // The thumb has the share of the track that the view has of the content. A track and view
        // of 100 over content of 300 give a thumb of about 33; at the largest offset, 200, it
        // starts near 67 and so ends at the track's end.
        const auto bar = [&](const GUIStyle& track, const GUIStyle& thumbStyle, const Rect& r, bool vertical) {
            track.Draw(r, GUIContent::none(), false, false, false, false);
            const float content = vertical ? viewRect.height : viewRect.width;
            const float view = vertical ? clip.height : clip.width;
            const float offset = vertical ? scrollPosition.y : scrollPosition.x;
            // A bar that is forced on may have empty content; its track is drawn, but the
            // divisions below must not run.
            if (content <= 0) return;
            const float length = (vertical ? r.height : r.width) * std::min(1.0f, view / content);
            const float at = (vertical ? r.height : r.width) * (offset / content);
            thumbStyle.Draw(vertical ? Rect{r.x, r.y + at, r.width, length} : Rect{r.x + at, r.y, length, r.height},
                            GUIContent::none(), false, false, false, false);
        };
        const auto& sk = skin();
        // The bar is as long as the clip, not the whole view, which leaves the corner free when
        // both bars are shown.
        if (barW > 0) bar(vBar, sk.verticalScrollbarThumb, {position.xMax() - barW, position.y, barW, clip.height}, true);
        if (barH > 0) bar(hBar, sk.horizontalScrollbarThumb, {position.x, position.yMax() - barH, clip.width, barH}, false);
    }
    s.PushClip(clip, {viewRect.x - scrollPosition.x, viewRect.y - scrollPosition.y});
    // Views can be nested, so the ids form a stack and EndScrollView closes the innermost one.
    s.scrollStack.push_back(id);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel) {
    GUIState& s = Current();
    if (s.scrollStack.empty()) throw std::logic_error("GUI Error: EndScrollView without BeginScrollView");
    const int id = s.scrollStack.back();
    s.scrollStack.pop_back();
    // The clip is popped before the hit test below because state.rect is in the coordinates that
    // were in force when BeginScrollView was called.
    s.PopClip();
    auto& state = s.scrolls[id];
    Event& e = s.event;
    // An inner view ends before the outer one, so it gets the wheel first.
    if (handleScrollWheel && e.type == EventType::ScrollWheel && s.HitTest(state.rect)) {
        // One wheel unit scrolls 20 units, so a delta of 3 moves the content by 60, within the
        // same limits as in BeginScrollView.
        Vector2 next{state.position.x + e.delta.x * 20, state.position.y + e.delta.y * 20};
        next.x = std::clamp(next.x, 0.0f, std::max(0.0f, state.viewRect.width - state.visible.width));
        next.y = std::clamp(next.y, 0.0f, std::max(0.0f, state.viewRect.height - state.visible.height));
        if (next.x != state.position.x || next.y != state.position.y) {
            state.position = next;
            state.apply = true;
            s.changed = true;
        }
        // Consumed even when the view is already at its end and nothing moved.
        e.Use();
    }
}

Rect GUIClip::visibleRect() {
    GUIState& s = Current();
    const Rect clip = s.TopClip();
    const Vector2 origin = s.Origin();
    // Expresses the clip in the coordinates that controls use now: with the clip at y 10 and the
    // origin at -30, the visible part starts at y 40.
    return {clip.x - origin.x, clip.y - origin.y, clip.width, clip.height};
}

// Windows

namespace detail {

// Records the window without running its function. Dragging changes w.rect between calls, and
// w.returned tells that apart from a move by the caller. Returned x 10 and dragged to 15: a caller
// that passes 10 again gets 15 back. If it then ignores the result and passes 10 once more, that
// differs from the returned 15 and the window goes back to 10.
Rect RegisterWindow(GUIState& s, int id, const Rect& rect, WindowFunction func, const std::string& title,
                    const GUIStyle& style, bool layout, const GUILayoutOptions& options) {
    auto& w = s.windows[id];
    const bool fresh = !w.known;
    if (fresh || !(rect == w.returned)) {
        // The code moved or resized it (or it is new): its rect is the new start.
        w.rect = rect;
        w.minSize = rect.size();
    }
    // The end of the list is the front, so a new window opens above the others. Known windows keep
    // their place.
    if (fresh) s.order.push_back(id);
    w.id = id;
    w.known = true;
    w.registered = true;
    w.layout = layout;
    w.func = std::move(func);
    w.title = title;
    w.style = style;
    w.options = options;
    // DragWindow later needs the matrix in force at registration to turn pointer movement into the
    // window's units.
    w.matrix = s.matrix;
    // Size options override the minimum taken from the rect; if several set the same axis, the
    // last one wins.
    for (const auto& o : options) {
        if (o.type == GUILayoutOption::Type::FixedWidth || o.type == GUILayoutOption::Type::MinWidth) w.minSize.x = o.value;
        if (o.type == GUILayoutOption::Type::FixedHeight || o.type == GUILayoutOption::Type::MinHeight) w.minSize.y = o.value;
    }
    // Registering an id again replaces its data above but does not list it twice.
    if (std::find(s.registeredOrder.begin(), s.registeredOrder.end(), id) == s.registeredOrder.end())
        s.registeredOrder.push_back(id);
    w.returned = w.rect;
    return w.rect;
}

}  // namespace detail

Rect GUI::Window(int id, const Rect& clientRect, WindowFunction func, const std::string& title) {
    return Window(id, clientRect, std::move(func), title, skin().window);
}
Rect GUI::Window(int id, const Rect& clientRect, WindowFunction func, const std::string& title, const GUIStyle& style) {
    return detail::RegisterWindow(Current(), id, clientRect, std::move(func), title, style, false, {});
}

// The rect is simply larger than a usual window, so that all of its area can be dragged.
void GUI::DragWindow() { DragWindow({0, 0, 10000, 10000}); }

// Works on the window whose function is running. It takes the press like any control, so it should
// come after the controls it overlaps, or it gets their presses first.
void GUI::DragWindow(const Rect& position) {
    GUIState& s = Current();
    if (s.currentWindow < 0) throw std::logic_error("Dragging windows can only be done inside a window function");
    const int id = GUIUtility::GetControlID(kDragWindowHint, FocusType::Passive);
    auto& w = s.windows[s.currentWindow];
    Event& e = s.event;
    s.RefreshMouse();
    switch (e.type) {
        case EventType::MouseDown:
            if (s.HitTest(position)) {
                TakeHot(s, id);
                e.Use();
            }
            break;
        case EventType::MouseDrag:
            if (s.hot == id) {
                // The pointer moved this much in screen pixels; the window moves as much in its units.
                const Vector2 now = w.matrix.InverseMultiplyPoint(s.screenMouse);
                // Both points go through the inverse matrix, so only the scaled difference counts:
                // at a scale of 2, 10 pixels move the window by 5 units.
                const Vector2 before = w.matrix.InverseMultiplyPoint(s.previousMouse);
                w.rect.x += now.x - before.x;
                w.rect.y += now.y - before.y;
                e.Use();
            }
            break;
        case EventType::MouseUp:
            ReleaseHot(s, id);
            break;
        default: break;
    }
}

void GUI::FocusWindow(int id) {
    GUIState& s = Current();
    s.focusedWindow = id;
    BringWindowToFront(id);
}

// A focusedWindow of -1 means that no window has the focus.
void GUI::UnfocusWindow() { Current().focusedWindow = -1; }

void GUI::BringWindowToFront(int id) {
    GUIState& s = Current();
    const auto it = std::find(s.order.begin(), s.order.end(), id);
    // An id that was never registered is ignored rather than added to the order.
    if (it == s.order.end()) return;
    s.order.erase(it);
    s.order.push_back(id);
}

// Utility

int GUIUtility::GetControlID(FocusType focus) { return GetControlID(0, focus); }
// Neither argument affects the id, which depends only on how many were taken before. Hot, keyboard
// and scroll state are compared with it across events.
int GUIUtility::GetControlID(int, FocusType) { return ++Current().nextId; }
int GUIUtility::hotControl() { return Current().hot; }
void GUIUtility::SetHotControl(int id) {
    GUIState& s = Current();
    s.hot = id;
    s.hotOwner = s.currentWindow;
}
int GUIUtility::keyboardControl() { return Current().keyboard; }
void GUIUtility::SetKeyboardControl(int id) {
    GUIState& s = Current();
    s.keyboard = id;
    s.keyboardOwner = s.currentWindow;
}
namespace {

// Keeps every text that was set, oldest first; the mutex guards each access to the list.
struct Clipboard {
    std::mutex mutex;
    std::vector<std::string> history;
};

Clipboard& TheClipboard() {
    // The initializer runs once, even with several threads, so the reset is registered once. The
    // object is never deleted, which keeps the pointer captured by the reset valid through program
    // exit.
    static Clipboard* clipboard = [] {
        auto* c = new Clipboard();
        Engine::GameEngine::RegisterProcessReset([c] {
            std::lock_guard lock(c->mutex);
            c->history.clear();
        });
        return c;
    }();
    return *clipboard;
}

}  // namespace

std::string GUIUtility::systemCopyBuffer() {
    auto& c = TheClipboard();
    std::lock_guard lock(c.mutex);
    return c.history.empty() ? std::string{} : c.history.back();
}

void GUIUtility::SetSystemCopyBuffer(std::string text) {
    auto& c = TheClipboard();
    std::lock_guard lock(c.mutex);
    c.history.push_back(std::move(text));
}

std::vector<std::string> GUIUtility::clipboardHistory() {
    auto& c = TheClipboard();
    std::lock_guard lock(c.mutex);
    // Returns a copy made under the lock, so the caller can read it while others add entries.
    return c.history;
}

// FNV-1a over the bytes. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended, and the final mask clears the top bit so that the result is never negative.
int GUIUtility::HashOf(std::string_view text) noexcept {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h & 0x7FFFFFFF);
}

// The origin is added before the matrix is applied: with origin (10, 10) and a matrix that only
// scales by 2, the point (5, 5) becomes (30, 30).
Vector2 GUIUtility::GUIToScreenPoint(Vector2 p) {
    GUIState& s = Current();
    const Vector2 o = s.Origin();
    return s.matrix.MultiplyPoint({p.x + o.x, p.y + o.y});
}

// Undoes GUIToScreenPoint, so the steps run in reverse: first the inverse matrix, then the origin
// is subtracted.
Vector2 GUIUtility::ScreenToGUIPoint(Vector2 p) {
    GUIState& s = Current();
    const Vector2 gui = s.matrix.InverseMultiplyPoint(p);
    const Vector2 o = s.Origin();
    return {gui.x - o.x, gui.y - o.y};
}

}  // namespace Engine::IMGUI
