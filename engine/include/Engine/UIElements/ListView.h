#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Event.h"
#include "Engine/UIElements/ScrollView.h"

namespace Engine::UIElements {

enum class SelectionType { None, Single, Multiple };

// A vertical list of fixed-height items over an items source. Only the rows in view (and one more)
// exist as elements: the list makes them with makeItem once and binds each to the row it shows with
// bindItem whenever its row changes, so a layout costs the same for ten rows as for ten thousand.
class ListView final : public VisualElement {
public:
    ListView();
    std::string_view typeName() const noexcept override { return "ListView"; }

    std::function<std::shared_ptr<VisualElement>()> makeItem;
    std::function<void(VisualElement&, int)> bindItem;
    std::function<void(VisualElement&, int)> unbindItem;

    // The number of rows; the caller keeps the items and reads them in bindItem.
    void SetItemsSource(std::function<std::size_t()> count);
    template <class T>
    void SetItemsSource(const std::vector<T>* items) {
        SetItemsSource([items] { return items ? items->size() : std::size_t{0}; });
    }
    std::size_t itemCount() const { return count_ ? count_() : 0; }

    float fixedItemHeight() const noexcept { return itemHeight_; }
    void SetFixedItemHeight(float height);
    SelectionType selectionType = SelectionType::Single;
    bool horizontalScrollingEnabled() const noexcept;
    void SetHorizontalScrollingEnabled(bool enabled);

    int selectedIndex() const noexcept { return selected_.empty() ? -1 : selected_.front(); }
    const std::vector<int>& selectedIndices() const noexcept { return selected_; }
    void SetSelection(int index);
    void ClearSelection();
    // Raised when the selection changes, with the selected indices.
    Engine::Event<const std::vector<int>&>& selectionChanged() noexcept { return selectionChanged_; }

    // Binds every shown row again (the items changed).
    void RefreshItems();
    // Makes the row elements anew.
    void Rebuild();
    // -1 scrolls to the last row.
    void ScrollToItem(int index);

    ScrollView& scrollView() noexcept { return *scroll_; }
    // The rows bound now (first shown row to last), for tests and dumps.
    std::vector<int> BoundRows() const;
    // Made row elements (grows with the rows in view, not with the items).
    std::size_t madeItemCount() const noexcept { return pool_.size(); }
    // bindItem calls so far.
    std::size_t bindCount() const noexcept { return binds_; }

protected:
    void OnLayout() override;

private:
    struct Row {
        std::shared_ptr<VisualElement> holder;  // the list's wrapper, positioned at the row
        std::shared_ptr<VisualElement> item;    // what makeItem made
        int index = -1;
    };
    void Virtualize();
    void UpdateSelectionClasses();
    void SelectFromPointer(VisualElement* holder);

    std::shared_ptr<ScrollView> scroll_;
    std::function<std::size_t()> count_;
    std::vector<Row> pool_;
    std::vector<int> selected_;
    Engine::Event<const std::vector<int>&> selectionChanged_;
    float itemHeight_ = 22.0f;
    std::size_t binds_ = 0;
    bool rebindAll_ = true;
    int pendingScrollTo_ = -2;  // -2: none
};

}  // namespace Engine::UIElements
