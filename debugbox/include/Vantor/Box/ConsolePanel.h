/*
 * Keeps a filtered list of log entries and the elements that display it, joining cache
 * notifications, which may come from other threads, to a view that belongs to the main thread.
 * Atomics carry the enabled state, the change count and the pending-refresh mark across that
 * border; the entry list and element pointers have no lock here and must stay on the main thread.
 * The panel has to be owned by a shared_ptr before shared_from_this can work, which the
 * make_shared in DebugInjectorAttribute::Register provides.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"
#include "Vantor/Box/IUIDebugPanel.h"
#include "Vantor/Box/LogCache.h"

namespace Engine {
// A forward declaration is enough while this header holds just a pointer; code that calls the
// queue needs its full definition.
class MainThreadQueue;
}

namespace Vantor::Box {

// The log viewer tab "系统日志": the cache's lines filtered by level, source and search text, the
// selected line's message and stack, copy, clear and recording on and off. Lines recorded off the
// main thread are counted and shown by one refresh on the main thread at the next frame.
class ConsolePanel final : public IUIDebugPanel, public std::enable_shared_from_this<ConsolePanel> {
public:
    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 1000; }

    void OnInitialized() override;
    // Sets a flag and builds nothing, so it does not depend on OnCreateView having run.
    void OnEnable() override { isEnable_.store(true); }
    void OnCreateView(Engine::UIElements::VisualElement& parent) override;
    void OnDisable() override { isEnable_.store(false); }
    void OnDestroy() override;

    void OnDataChanged();
    void Refresh();
    void Clear();
    static void CopyToClipboard(const std::string& text);
    // "[time]【mark】 tag:message", as both consoles list a line.
    static std::string LineText(const LogEntry& entry);

    bool IsEnable() const noexcept { return isEnable_.load(); }
    int modifyCount() const noexcept { return _modifyCount.load(); }
    std::size_t refreshes() const noexcept { return refreshes_; }
    // Returns the live vector, not a copy: a later change to the list can invalidate iterators
    // taken from it.
    const std::vector<LogEntryRef>& Entries() const noexcept { return _listEntries; }

    Engine::UIElements::VisualElement* ContentRoot() const noexcept { return content_.get(); }
    Engine::UIElements::ListView* LogListView() const noexcept { return list_; }
    Engine::UIElements::ScrollView* DetailScrollView() const noexcept { return detail_; }
    Engine::UIElements::TextField* SearchBar() const noexcept { return search_; }
    Engine::UIElements::Toggle* RegexToggle() const noexcept { return regex_; }
    Engine::UIElements::Toggle* VirtualLogToggle() const noexcept { return virtualLog_; }
    Engine::UIElements::Toggle* DebugLogToggle() const noexcept { return debugLog_; }
    Engine::UIElements::Toggle* ListenToggle() const noexcept { return listen_; }
    Engine::UIElements::EnumField* LogLevelEnumField() const noexcept { return level_; }
    Engine::UIElements::Toggle* LockScrollToggle() const noexcept { return lockScroll_; }
    Engine::UIElements::Label* DetailText() const noexcept { return detailText_; }
    Engine::UIElements::Label* StackText() const noexcept { return stackText_; }
    const std::string& DetailCopyText() const noexcept { return copyText_; }

    // "-virtualLog 1" opens this panel in a window of its own.
    static void ConnectVirtualLogCommand();

private:
    void Build();
    void ShowSelection();
    // The copied text is passed apart from the displayed message and stack, so the clipboard form
    // can differ from what the labels show.
    void ShowDetail(std::string text, Engine::Color color, std::string stack, std::string copy);

    // Starts at 1, not 0, so the count is already nonzero before the first notification.
    std::atomic<int> _modifyCount{1};
    std::atomic<bool> isEnable_{false};
    std::atomic<bool> refreshPosted_{false};
    std::vector<LogEntryRef> _listEntries;
    // The one element held by shared ownership; the raw pointers below own nothing, are null until
    // assigned, and must not be used after their elements are destroyed.
    std::shared_ptr<Engine::UIElements::VisualElement> content_;
    Engine::UIElements::ListView* list_ = nullptr;
    Engine::UIElements::ScrollView* detail_ = nullptr;
    Engine::UIElements::TextField* search_ = nullptr;
    Engine::UIElements::Toggle* regex_ = nullptr;
    Engine::UIElements::Toggle* virtualLog_ = nullptr;
    Engine::UIElements::Toggle* debugLog_ = nullptr;
    Engine::UIElements::Toggle* listen_ = nullptr;
    Engine::UIElements::EnumField* level_ = nullptr;
    Engine::UIElements::Toggle* lockScroll_ = nullptr;
    Engine::UIElements::Label* detailText_ = nullptr;
    Engine::UIElements::Label* stackText_ = nullptr;
    std::string copyText_;
    std::uint64_t subscription_ = 0;
    // Not owned, so the queue must outlive any use made of it through this panel.
    Engine::MainThreadQueue* queue_ = nullptr;
    std::size_t refreshes_ = 0;
    bool showingError_ = false;
};

}  // namespace Vantor::Box
