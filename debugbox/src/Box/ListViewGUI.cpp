/*
 * Lays out a scrolling list and hands the caller its visible cells one at a time. ListView opens
 * the layout groups, DoListView works out which rows are in view, and the returned enumerator
 * walks their cells, handling clicks along the way and keys at the end. The selection and scroll
 * position live in the caller's ListViewState, while figures for the current pass sit in one
 * shared PassState. A list must therefore be walked to its end, where its groups are closed,
 * before another is started.
 */
#include "Vantor/List/ListViewGUI.h"

#include <algorithm>
#include <cmath>

#include "Engine/IMGUI/Event.h"
#include "Engine/IMGUI/GUIClip.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"

namespace Vantor::List {

using namespace Engine::IMGUI;

InternalListViewState& ListViewGUI::PassState() noexcept {
    static InternalListViewState state;  // main thread: the GUI's thread
    return state;
}

int ListViewGUI::ListViewHash() noexcept {
    static const int hash = GUIUtility::HashOf("ListView");
    return hash;
}

ListViewGUI::Enumerator ListViewGUI::ListView(ListViewState& state, const GUIStyle& style, const GUILayoutOptions& options) {
    return ListView(state, {}, style, options);
}

// The two groups opened here stay open while the caller draws cells. BeganHorizontal tells
// MoveNext to close them, so leaving the loop early would leave the layout unbalanced.
ListViewGUI::Enumerator ListViewGUI::ListView(ListViewState& state, std::vector<int> columnWidths, const GUIStyle& style,
                                              const GUILayoutOptions& options) {
    GUILayout::BeginHorizontal(style);
    state.scrollPos = GUILayout::BeginScrollView(state.scrollPos, options);
    PassState().BeganHorizontal = true;
    state.draggedTo = -1;
    // As wide as the view: the first cell takes the reserved rect's width.
    const Engine::Rect pos = GUILayoutUtility::GetRect(1.0f, static_cast<float>(state.totalRows * state.rowHeight + 3),
                                                       {GUILayout::ExpandWidth(true)});
    return DoListView(pos, GUIClip::visibleRect(), state, std::move(columnWidths));
}

// Finds the rows that the view touches, counting partly visible ones. With an offset of 50, rows
// of 20 and a view of 100, first is 2; the 10 hidden units of that row plus 100 make 5.5 rows,
// rounded up to 6, so last is 2 + 6 - 1 = 7.
ListViewGUI::Enumerator ListViewGUI::DoListView(const Engine::Rect& pos, const Engine::Rect& visible, ListViewState& state,
                                                std::vector<int> columnWidths) {
    // Outside a pass (a test of the range alone) there are no control ids.
    state.id = GUISystem::Current() != nullptr ? GUIUtility::GetControlID(ListViewHash(), FocusType::Passive) : 0;
    Engine::Rect view = pos;
    if (visible.x >= 0 && visible.y >= 0) {
        view = {0, pos.y >= 0 ? state.scrollPos.y : 0.0f, visible.width, visible.height};
    }
    if (view.width <= 0) view.width = 1;
    if (view.height <= 0) view.height = 1;
    // At least 1, as it divides below.
    const int rowHeight = std::max(1, state.rowHeight);
    const float offset = view.y - pos.y;
    const int first = static_cast<int>(offset / static_cast<float>(rowHeight));
    const int last =
        first + static_cast<int>(std::ceil((std::fmod(offset, static_cast<float>(rowHeight)) + view.height) / static_cast<float>(rowHeight))) - 1;
    // Without widths the list has a single column as wide as the view. MoveNext relies on there
    // being at least one entry.
    if (columnWidths.empty()) columnWidths.push_back(static_cast<int>(view.width));
    InternalListViewState& pass = PassState();
    // The pass keeps the unclamped range for paging and scrolling; the enumerator gets it limited
    // to rows that exist. An empty list ends up with a last row of -1 and yields no cells.
    pass.InvisibleRows = first;
    pass.EndRow = last;
    pass.RectHeight = static_cast<int>(view.height);
    pass.State = &state;
    pass.Rect = view;

    Enumerator e;
    e.state_ = &state;
    e.widths_ = std::move(columnWidths);
    e.firstRow_ = std::max(first, 0);
    e.lastRow_ = std::min(last, state.totalRows - 1);
    e.firstRect_ = {0, static_cast<float>(state.rowHeight * e.firstRow_), pos.width, static_cast<float>(state.rowHeight)};
    e.Reset();
    return e;
}

void ListViewGUI::Enumerator::Reset() {
    current_ = {firstRow_, 0, firstRect_};
    handedOut_ = false;
}

// Advances column by column, then row by row: two columns give (0,0), (0,1), (1,0). The first call
// hands out the starting cell without moving. After the last cell it does the closing work once,
// and finished_ makes further calls return false straight away.
bool ListViewGUI::Enumerator::MoveNext() {
    if (finished_ || state_ == nullptr) return false;
    Event* event = (GUISystem::Current() != nullptr) ? &Event::current() : nullptr;
    // Tests the cell handed out by the previous call, which the caller has drawn by now. A control
    // inside the cell thus gets the mouse press first, and a press it has used is no longer a
    // MouseDown here.
    if (handedOut_ && event != nullptr && event->type == EventType::MouseDown && event->button == 0 &&
        current_.Position.Contains(event->mousePosition)) {
        GUIUtility::SetHotControl(state_->id);
        GUIUtility::SetKeyboardControl(state_->id);
        event->Use();
        state_->row = current_.Row;
        state_->column = current_.Column;
        state_->scrollPos = ListViewScrollToRow(PassState(), current_.Row);
    }
    if (handedOut_) {
        ++current_.Column;
        if (current_.Column >= static_cast<int>(widths_.size())) {
            current_.Column = 0;
            ++current_.Row;
            current_.Position.x = firstRect_.x;
            current_.Position.width = static_cast<float>(widths_[0]);
            current_.Position.y += static_cast<float>(state_->rowHeight);
        } else {
            current_.Position.x += current_.Position.width;
            current_.Position.width = static_cast<float>(widths_[static_cast<std::size_t>(current_.Column)]);
        }
    }
    if (state_->totalRows > 0 && current_.Row <= lastRow_ && current_.Row < state_->totalRows) {
        handedOut_ = true;
        return true;
    }
    finished_ = true;
    if (event != nullptr) {
        // Keys are handled after the last cell, so a new selection shows from the next pass on.
        ListViewKeyboard(PassState(), static_cast<int>(widths_.size()));
        if (event->type == EventType::MouseUp && GUIUtility::hotControl() == state_->id) GUIUtility::SetHotControl(0);
    }
    InternalListViewState& pass = PassState();
    // Clearing the flag keeps the groups from being closed twice. A caller that uses DoListView
    // directly opened none, and the flag is not set on that path.
    if (pass.BeganHorizontal) {
        pass.BeganHorizontal = false;
        GUILayout::EndScrollView();
        GUILayout::EndHorizontal();
    }
    return false;
}

// Acts when this list has the keyboard, which a click on a cell gives it. An empty list is turned
// away early, since End would otherwise select row -1. A key that is not handled returns false
// with the event unused, so other controls can still take it.
bool ListViewGUI::ListViewKeyboard(InternalListViewState& pass, int totalColumns) {
    ListViewState* state = pass.State;
    if (state == nullptr || state->totalRows == 0 || !(GUISystem::Current() != nullptr)) return false;
    Event& event = Event::current();
    if (event.type != EventType::KeyDown || GUIUtility::keyboardControl() != state->id) return false;
    // With rows 2 to 7 in view a page is 5 rows, so one row of the old view stays as context.
    const int page = pass.EndRow - pass.InvisibleRows;
    switch (event.keyCode) {
        case Engine::KeyCode::UpArrow:
            if (state->row > 0) --state->row;
            break;
        case Engine::KeyCode::DownArrow:
            if (state->row < state->totalRows - 1) ++state->row;
            break;
        case Engine::KeyCode::RightArrow:
            if (state->column < totalColumns - 1) ++state->column;
            break;
        case Engine::KeyCode::LeftArrow:
            if (state->column > 0) --state->column;
            break;
        case Engine::KeyCode::Home: state->row = 0; break;
        case Engine::KeyCode::End: state->row = state->totalRows - 1; break;
        case Engine::KeyCode::PageUp: state->row = std::max(0, state->row - page); break;
        case Engine::KeyCode::PageDown: state->row = std::min(state->row + page, state->totalRows - 1); break;
        default: return false;
    }
    state->scrollPos = ListViewScrollToRow(pass, state->row);
    event.Use();
    return true;
}

// Moves the view no further than needed. Rows strictly between the first and last visible ones
// leave it alone; those two may be cut off, so they are brought fully in. With rows of 20, a view
// of 100 and rows 2 to 7 showing, row 2 scrolls to 40, and row 7 to 20 * 8 - 100 = 60, which puts
// its bottom edge on the view's.
Engine::Vector2 ListViewGUI::ListViewScrollToRow(InternalListViewState& pass, int row) {
    ListViewState* state = pass.State;
    if (state == nullptr) return {0, 0};
    Engine::Vector2 pos = state->scrollPos;
    if (pass.InvisibleRows < row && row < pass.EndRow) return pos;
    float y = row <= pass.InvisibleRows ? static_cast<float>(row * state->rowHeight)
                                        : static_cast<float>(state->rowHeight * (row + 1) - pass.RectHeight);
    // A list shorter than its view has nothing to scroll: never a negative position.
    const float top = std::max(0.0f, static_cast<float>(state->rowHeight * state->totalRows - pass.RectHeight));
    pos.y = std::clamp(y, 0.0f, top);
    return pos;
}

}  // namespace Vantor::List
