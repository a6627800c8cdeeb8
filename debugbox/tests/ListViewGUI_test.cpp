/*
 * Checks how a list view picks the rows to draw, places their cells, scrolls to a row and reacts
 * to a press and to keys. The plain tests call ListViewGUI directly with made-up rectangles, while
 * ListViewPass runs whole GUI frames with a state that lasts between them. Each call leaves its
 * visible range in a shared pass state, which the scrolling rule works from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoxTest.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"
#include "Vantor/List/ListViewGUI.h"

namespace {

using namespace Vantor::List;
using Engine::Rect;

// With a single column there is one cell per row, so the result is the list of visible rows.
std::vector<int> Rows(ListViewGUI::Enumerator e) {
    std::vector<int> rows;
    for (const auto& cell : e) rows.push_back(cell.Row);
    return rows;
}

TEST(ListViewGUI, VisibleRangeTable) {
    // In the first case 35 / 20 gives row 1 as the first, and the view ends at 35 + 90 = 125,
    // inside row 6. In the second the view ends at 40, exactly where row 2 begins, so row 2 is
    // left out. A view taller than the list stops at the last row.
    const struct {
        int total;
        int height;
        float scroll;
        Rect pos;
        Rect visible;
        std::vector<int> rows;
    } cases[] = {
        {100, 20, 35, {0, 0, 300, 2003}, {0, 35, 300, 90}, {1, 2, 3, 4, 5, 6}},
        {100, 20, 0, {0, 0, 300, 2003}, {0, 0, 300, 40}, {0, 1}},
        {3, 20, 0, {0, 0, 300, 63}, {0, 0, 300, 200}, {0, 1, 2}},
        {0, 20, 0, {0, 0, 300, 3}, {0, 0, 300, 200}, {}},
        {10, 16, 0, {0, 0, 300, 163}, {-1, 0, 300, 32}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // no clip: the whole rect
    };
    for (const auto& c : cases) {
        ListViewState state(c.total, c.height);
        state.scrollPos.y = c.scroll;
        EXPECT_EQ(Rows(ListViewGUI::DoListView(c.pos, c.visible, state)), c.rows) << c.total << " rows at " << c.scroll;
    }
    ListViewState state(100, 20);
    state.scrollPos.y = 35;
    // The returned cells are ignored: the call itself fills the pass state, before anything is
    // enumerated.
    ListViewGUI::DoListView({0, 0, 300, 2003}, {0, 35, 300, 90}, state);
    EXPECT_EQ(ListViewGUI::PassState().InvisibleRows, 1);
    EXPECT_EQ(ListViewGUI::PassState().EndRow, 6);
    EXPECT_EQ(ListViewGUI::PassState().RectHeight, 90);
}

TEST(ListViewGUI, CellsOfColumns) {
    ListViewState state(2, 10);
    std::vector<Rect> cells;
    // Two rows and two columns give four cells, row by row.
    for (const auto& cell : ListViewGUI::DoListView({0, 0, 100, 23}, {0, 0, 100, 50}, state, {30, 70})) cells.push_back(cell.Position);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[1].x, 100);  // starts where the first cell (the list's width) ended
    EXPECT_EQ(cells[1].width, 70);
    EXPECT_EQ(cells[2].y, 10);
    // Only the very first cell has the list's full width; the first cell of the next row has its
    // column's 30.
    EXPECT_EQ(cells[2].width, 30);
}

TEST(ListViewGUI, ScrollToRowNeverGoesNegative) {
    ListViewState state(3, 20);
    InternalListViewState pass;
    // The pass only points to the state, so the state has to outlive it.
    pass.State = &state;
    pass.InvisibleRows = 0;
    pass.EndRow = 9;
    pass.RectHeight = 200;
    // The list is 60 high in a view of 200, so the difference is negative and must be held at
    // zero.
    EXPECT_EQ(ListViewGUI::ListViewScrollToRow(pass, 9).y, 0.0f) << "a short list has nothing to scroll";
    ListViewState longList(100, 20);
    pass.State = &longList;
    pass.InvisibleRows = 10;
    pass.EndRow = 14;
    pass.RectHeight = 90;
    EXPECT_EQ(ListViewGUI::ListViewScrollToRow(pass, 12).y, 0.0f) << "inside the view: unchanged";
    // A row above the view is brought to its top: 3 * 20 = 60.
    EXPECT_EQ(ListViewGUI::ListViewScrollToRow(pass, 3).y, 60.0f);
    // A row below the view is brought to its bottom edge: row 20 ends at 420, and 420 - 90 = 330.
    EXPECT_EQ(ListViewGUI::ListViewScrollToRow(pass, 20).y, 21 * 20 - 90.0f);
    EXPECT_EQ(ListViewGUI::ListViewScrollToRow(pass, 99).y, 2000 - 90.0f);
}

class ListViewPass : public BoxTest {
protected:
    void Draw() {
        gui_.Frame([this] {
            Engine::IMGUI::GUILayout::BeginArea({0, 0, 300, 100});
            // Rows are appended on each pass and not cleared, so drawn_ holds the rows of all
            // frames so far.
            for (const auto& cell : ListViewGUI::ListView(state_, Engine::IMGUI::GUIStyle::none())) drawn_.push_back(cell.Row);
            Engine::IMGUI::GUILayout::EndArea();
        });
    }
    Engine::IMGUI::GUISystem gui_;
    ListViewState state_{50, 20};
    std::vector<int> drawn_;
};

TEST_F(ListViewPass, PressSelectsAndKeysMove) {
    Draw();
    EXPECT_FALSE(drawn_.empty());
    // The 100-high area shows five or six rows of 20, and the bound leaves room for two passes in
    // a frame.
    EXPECT_LE(drawn_.size(), 12u) << "only the rows in view";
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(gui_.errors().empty()) << gui_.errors().front();
    // y = 30 lies in row 1, which spans 20 to 40.
    gui_.Tap({50, 30});
    Draw();
    EXPECT_EQ(state_.row, 1);
    // The press must also give the list keyboard focus, or the keys below would not reach it.
    EXPECT_EQ(gui_.keyboardControl(), state_.id);
    // Each key starts from the row left by the one before. PageUp has a range because its step
    // depends on how many rows fit; a key without a meaning leaves the row alone.
    const struct {
        Engine::KeyCode key;
        int low, high;
    } keys[] = {
        {Engine::KeyCode::UpArrow, 0, 0},    {Engine::KeyCode::UpArrow, 0, 0},  {Engine::KeyCode::End, 49, 49},
        {Engine::KeyCode::DownArrow, 49, 49}, {Engine::KeyCode::PageUp, 43, 48}, {Engine::KeyCode::PageDown, 49, 49},
        {Engine::KeyCode::Home, 0, 0},        {Engine::KeyCode::A, 0, 0},
    };
    for (const auto& k : keys) {
        gui_.KeyDown(k.key);
        Draw();
        EXPECT_GE(state_.row, k.low) << static_cast<int>(k.key);
        EXPECT_LE(state_.row, k.high) << static_cast<int>(k.key);
    }
    EXPECT_GE(state_.scrollPos.y, 0.0f);
    EXPECT_TRUE(gui_.errors().empty());
}

TEST_F(ListViewPass, ZeroRowsStillClosesItsGroups) {
    // Without rows there is nothing to enumerate, yet the layout groups opened for the list must
    // still be closed.
    state_.totalRows = 0;
    Draw();
    Draw();
    EXPECT_TRUE(drawn_.empty());
    EXPECT_TRUE(gui_.errors().empty()) << gui_.errors().front();
}

}  // namespace
