#pragma once

#include "Engine/Rect.h"
#include "Engine/Vector2.h"

namespace Vantor::List {

// One immediate-mode list, kept by its caller between passes.
struct ListViewState {
    static constexpr int RowHeight = 16;

    ListViewState() { Init(0, RowHeight); }
    explicit ListViewState(int totalRows) { Init(totalRows, RowHeight); }
    ListViewState(int totalRows, int rowHeight) { Init(totalRows, rowHeight); }
    void Init(int rows, int height) {
        row = -1;
        column = 0;
        scrollPos = {0, 0};
        totalRows = rows;
        rowHeight = height;
    }

    int row = -1;  // selected row, -1 for none
    int column = 0;
    Engine::Vector2 scrollPos;
    int totalRows = 0;
    int rowHeight = RowHeight;
    int id = 0;
    int draggedTo = -1;
    bool drawDropHere = false;
    Engine::Rect dropHereRect;
};

// One cell handed out by the list.
struct ListViewElement {
    int Row = 0;
    int Column = 0;
    Engine::Rect Position;
};

// What the list being drawn knows of its view (one shared instance: one list at a time).
struct InternalListViewState {
    int InvisibleRows = 0;  // first row in view, not clamped
    int EndRow = 0;         // last row in view
    int RectHeight = 0;
    ListViewState* State = nullptr;
    bool BeganHorizontal = false;
    Engine::Rect Rect;
};

}  // namespace Vantor::List
