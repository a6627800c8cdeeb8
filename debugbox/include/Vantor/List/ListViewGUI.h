#pragma once

#include <vector>

#include "Engine/IMGUI/GUILayoutOption.h"
#include "Engine/IMGUI/GUIStyle.h"
#include "Vantor/List/ListViewState.h"

namespace Vantor::List {

// A list inside one immediate-mode pass that hands out only the cells in view. The caller draws each
// cell it gets; a press in a cell selects it, the arrow, Home, End and page keys move the selection,
// and the list closes its layout groups after the last cell.
class ListViewGUI {
public:
    class Enumerator {
    public:
        bool MoveNext();
        const ListViewElement& Current() const noexcept { return current_; }
        void Reset();

        struct Sentinel {};
        struct Iterator {
            Enumerator* e;
            const ListViewElement& operator*() const noexcept { return e->Current(); }
            Iterator& operator++() {
                if (!e->MoveNext()) e = nullptr;
                return *this;
            }
            bool operator==(Sentinel) const noexcept { return e == nullptr; }
        };
        Iterator begin() {
            Reset();
            return {MoveNext() ? this : nullptr};
        }
        Sentinel end() const noexcept { return {}; }

    private:
        friend class ListViewGUI;
        ListViewState* state_ = nullptr;
        std::vector<int> widths_;
        Engine::Rect firstRect_;
        int firstRow_ = 0;
        int lastRow_ = -1;
        ListViewElement current_;
        bool handedOut_ = false;
        bool finished_ = false;
    };

    static Enumerator ListView(ListViewState& state, const Engine::IMGUI::GUIStyle& style,
                               const Engine::IMGUI::GUILayoutOptions& options = {});
    static Enumerator ListView(ListViewState& state, std::vector<int> columnWidths, const Engine::IMGUI::GUIStyle& style,
                               const Engine::IMGUI::GUILayoutOptions& options = {});
    // The visible-range step alone: `pos` is the list's reserved rect and `visible` the clip's visible
    // rect (both in the scroll view's coordinates). No groups are opened, so none are closed.
    static Enumerator DoListView(const Engine::Rect& pos, const Engine::Rect& visible, ListViewState& state,
                                 std::vector<int> columnWidths = {});

    static Engine::Vector2 ListViewScrollToRow(InternalListViewState& passState, int row);
    static bool ListViewKeyboard(InternalListViewState& passState, int totalColumns);

    static InternalListViewState& PassState() noexcept;
    static int ListViewHash() noexcept;
};

}  // namespace Vantor::List
