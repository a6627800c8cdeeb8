#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Vector2.h"
#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/LogCache.h"
#include "Vantor/List/ListViewState.h"

namespace Vantor::Box {

// The log viewer of the immediate-mode box, drawn every pass; it fetches the cache's lines again only
// when the filter changed or lines arrived.
class ConsolePanelLegacy final : public IDebugPanel {
public:
    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 560; }
    bool InterceptTouchEvent() const override { return true; }

    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override;

    void OnDataChanged() { _modifyCount->fetch_add(1); }
    void Clear();
    // What the search field and the regex check box set; the next draw fetches again.
    void SetSearch(std::optional<std::string> search, bool isRegex) {
        SearchFilter = std::move(search);
        _isRegex = isRegex;
        _modifyCount->fetch_add(1);
    }

    // Shared by every legacy console of the process.
    static LogLevel LogLevelMask() noexcept;
    static void ResetForTests() noexcept;

    std::optional<std::string> SearchFilter;
    const std::vector<LogEntryRef>& Entries() const noexcept { return _listEntries; }
    const LogEntryRef& SelectedEntry() const noexcept { return _selectedEntry; }
    const std::string& SearchError() const noexcept { return searchError_; }
    int modifyCount() const noexcept { return _modifyCount->load(); }
    std::size_t fetches() const noexcept { return fetches_; }
    List::ListViewState& listViewState() noexcept { return _listViewState; }

    // "{0}{1}[{2}]": the level toggle's caption.
    static std::string LevelCaption(LogLevel level, bool shown, int count);
    // The detail button's rich text and the text it copies.
    static std::string DetailText(const LogEntry& entry);
    static std::string CopyText(const LogEntry& entry);

private:
    static bool InLayoutOrNoPass();
    void Select(LogEntryRef entry);

    std::vector<LogEntryRef> _listEntries;
    std::optional<LogEntryRef> pendingSelection_;
    bool needsFetch_ = false;
    // Shared with the cache's subscription, which may outlive the panel by one raise.
    std::shared_ptr<std::atomic<int>> _modifyCount = std::make_shared<std::atomic<int>>(1);
    bool _isRegex = false;
    bool _lockScroll = false;
    LogEntryRef _selectedEntry;
    Engine::Vector2 _stackScrollPosition;
    List::ListViewState _listViewState{0, 16};
    std::string searchError_;
    std::uint64_t subscription_ = 0;
    std::size_t fetches_ = 0;
};

}  // namespace Vantor::Box
