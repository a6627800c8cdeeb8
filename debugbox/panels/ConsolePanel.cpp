/*
 * Shows the cached log lines in a retained panel with search and filter controls, a list and a
 * detail box. The view is built once, at the first OnCreateView, and kept; Refresh then refills
 * _listEntries from LogCache with the controls' current values and has the list redraw them. A
 * change in the cache arrives through OnDataChanged, which refreshes at once or counts the change
 * until the panel is shown or a posted task runs. Callbacks that need the panel hold weak handles
 * to it, so it has to be owned by a shared_ptr before OnInitialized.
 */
#include "Vantor/Box/ConsolePanel.h"

#include "Engine/GameEngine.h"
#include "Engine/IMGUI/GUIUtility.h"
#include "Engine/MainThreadQueue.h"
#include "Foundation/IO/CommandReceiver.h"
#include "UI/UIFactory.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/LogLevelExtension.h"

namespace Vantor::Box {

VANTOR_DEBUG_INJECTOR(ConsolePanel);

using namespace Engine::UIElements;

namespace {
// The order has to follow the bits of LogLevel, because Refresh shifts 1 by the chosen position:
// "Warning" at position 3 gives 1 << 3 = 8.
const std::vector<std::string>& LevelNames() {
    static const std::vector<std::string> names{"Verbose", "Debug", "Info", "Warning", "Error", "Assert"};
    return names;
}

std::shared_ptr<VisualElement> Row() {
    auto row = std::make_shared<VisualElement>();
    row->style().flexDirection = FlexDirection::Row;
    return row;
}

// The initializer registers the console opener during static initialization; the comma operator
// then supplies a value for the constant.
const bool connected = (ConsolePanel::ConnectVirtualLogCommand(), true);
}  // namespace

// Both console panels use this for their rows. Datetime "12:00", tag "Net" and message "up" give
// "[12:00]", the level's mark, then " Net:up".
std::string ConsolePanel::LineText(const LogEntry& entry) {
    std::string text = "[" + entry.datetime + "]";
    text += LogLevelExtension::Mark(entry.level);
    text += " " + entry.tag + ":" + entry.message;
    return text;
}

// The opener captures nothing, so it depends on no existing panel and finds or opens one through
// DebugBox when it is called.
void ConsolePanel::ConnectVirtualLogCommand() {
    Foundation::IO::CommandReceiver::SetConsoleOpener([] { return DebugBox::OpenUIPanel<ConsolePanel>(); });
}

void ConsolePanel::OnInitialized() {
    // Kept for OnDataChanged, which only counts changes while this is null.
    queue_ = &Engine::GameEngine::Get().Queue();
    LogCache::Initialized();
    // A second initialization would otherwise leave two handlers, each counting the same change.
    // An id of 0 means no subscription.
    if (subscription_ != 0) LogCache::DataChanged().Unsubscribe(subscription_);
    std::weak_ptr<ConsolePanel> weak = weak_from_this();
    subscription_ = LogCache::DataChanged().Subscribe([weak] {
        if (auto self = weak.lock()) self->OnDataChanged();
    });
}

// On the main thread a shown panel refreshes directly. A hidden one only counts the change, and
// OnCreateView catches up. Without an engine the caller is treated as being off the main thread.
void ConsolePanel::OnDataChanged() {
    const bool onMain = Engine::GameEngine::Exists() && Engine::GameEngine::Get().IsMainThread();
    if (onMain && isEnable_.load()) {
        Refresh();
        return;
    }
    // The count goes up before refreshPosted_ is tested, so a task that is already waiting will
    // see this change too.
    _modifyCount.fetch_add(1);
    // Lines from other threads reach a shown list through one refresh on the main thread per frame.
    if (onMain || queue_ == nullptr || refreshPosted_.exchange(true)) return;
    std::weak_ptr<ConsolePanel> weak = weak_from_this();
    queue_->Post([weak] {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the count is read and the list refreshed: a line that arrives meanwhile
        // can then post a new task instead of relying on this one.
        self->refreshPosted_.store(false);
        // A panel hidden since the post keeps its count for OnCreateView, and a count already
        // zeroed by another Refresh needs no second one.
        if (self->isEnable_.load() && self->_modifyCount.load() > 0) self->Refresh();
    });
}

// Reusing content_ keeps the search text, filters and selection when the panel is shown again.
// Build has to come before Refresh, which does nothing while list_ is null.
void ConsolePanel::OnCreateView(VisualElement& parent) {
    if (!content_) Build();
    parent.Add(content_);
    // The exchange reads and zeroes in one step, so a change counted by another thread in between
    // is not lost.
    if (_modifyCount.exchange(0) > 0) Refresh();
}

void ConsolePanel::OnDestroy() {
    _listEntries.clear();
    if (subscription_ != 0) LogCache::DataChanged().Unsubscribe(subscription_);
    // With the id back at 0, a repeated OnDestroy skips the unsubscribe and OnInitialized can
    // subscribe anew.
    subscription_ = 0;
}

// The raw pointers stored here (search_, list_, detailText_ and so on) borrow elements held by the
// tree under content_, so they must not outlive it. All controls exist before the callbacks are
// registered at the end, since Refresh reads them together.
void ConsolePanel::Build() {
    content_ = std::make_shared<VisualElement>();
    content_->style().width = Length::Percent(100);
    content_->style().height = Length::Percent(100);

    auto searchRow = Row();
    searchRow->style().minHeight = Length::Pixels(46);
    auto search = UI::UIFactory::CreateTextField();
    search->SetLabel("搜索:");
    search->labelElement().style().minWidth = Length::Pixels(0);
    search->labelElement().style().maxHeight = Length::Pixels(46);
    auto regex = UI::UIFactory::CreateToggle();
    regex->SetText("正则匹配");
    regex->SetValueWithoutNotify(false);
    auto clear = UI::UIFactory::CreateButton();
    clear->SetText("清空");
    clear->style().width = Length::Pixels(100);
    search_ = search.get();
    regex_ = regex.get();
    searchRow->Add(search);
    searchRow->Add(regex);
    searchRow->Add(clear);

    auto filterRow = Row();
    filterRow->style().alignItems = Align::Center;
    filterRow->style().marginTop = 16;
    filterRow->style().marginBottom = 16;
    filterRow->style().minHeight = Length::Pixels(40);
    const auto toggle = [&](const char* text) {
        auto t = UI::UIFactory::CreateToggle();
        t->SetText(text);
        filterRow->Add(t);
        return t.get();
    };
    virtualLog_ = toggle("虚拟日志");
    debugLog_ = toggle("调试日志");
    listen_ = toggle("持续监听");
    // This toggle mirrors the cache's own listening flag rather than a setting of the panel, and
    // its callback writes back to the cache.
    listen_->SetValueWithoutNotify(LogCache::IsEnable());
    lockScroll_ = toggle("锁定滚动");
    auto level = UI::UIFactory::CreateEnumField();
    level->SetLabel("日志等级");
    level->style().flexGrow = 1;
    level->style().flexShrink = 1;
    level->Init(LevelNames(), 0);
    // The initial value 0 makes Refresh ask for AllLevels; the mixed display shows that no single
    // level is picked.
    level->SetShowMixedValue(true);
    level_ = level.get();
    filterRow->Add(level);

    auto list = std::make_shared<ListView>();
    list->style().flexGrow = 1;
    // A list's rows are a view onto its items, not its size: it takes what the column leaves.
    list->style().flexBasis = Length::Pixels(0);
    list->style().SetPadding(16);
    list->AddToClassList("BorderBox");
    list->SetFixedItemHeight(48);
    list->selectionType = SelectionType::Single;
    list->SetHorizontalScrollingEnabled(false);
    std::weak_ptr<ConsolePanel> weak = weak_from_this();
    list->makeItem = [] {
        auto label = UI::UIFactory::CreateLabel();
        // Rows have a fixed height, so a long message is cut with an ellipsis instead of wrapping.
        label->style().textOverflow = TextOverflow::Ellipsis;
        label->style().overflow = Overflow::Hidden;
        label->style().whiteSpace = WhiteSpace::NoWrap;
        return label;
    };
    list->bindItem = [weak](VisualElement& element, int index) {
        auto self = weak.lock();
        // The entries can shrink between two refreshes of the list, for instance in Clear, so the
        // index is checked against the current size.
        if (!self || index < 0 || static_cast<std::size_t>(index) >= self->_listEntries.size()) return;
        const LogEntry& entry = *self->_listEntries[static_cast<std::size_t>(index)];
        // The cast relies on makeItem above creating nothing but labels.
        auto& label = static_cast<Label&>(element);
        label.SetText(LineText(entry));
        label.style().color = LogLevelExtension::Color(entry.level);
    };
    // The source reports only a count; bindItem reads the content from _listEntries, so
    // RefreshItems has to follow a refill.
    list->SetItemsSource([weak] {
        auto self = weak.lock();
        return self ? self->_listEntries.size() : std::size_t{0};
    });
    list->selectionChanged().AddListener([weak](const std::vector<int>&) {
        if (auto self = weak.lock()) self->ShowSelection();
    });
    list_ = list.get();

    auto detail = std::make_shared<ScrollView>();
    detail->style().height = Length::Pixels(200);
    detail->style().minHeight = Length::Pixels(200);
    detail->style().maxHeight = Length::Pixels(200);
    detail->style().marginTop = 10;
    detail->style().SetPadding(16);
    detail->horizontalScrollerVisibility = ScrollerVisibility::Hidden;
    detail->AddToClassList("BorderBox");
    auto detailText = std::make_shared<Label>();
    detailText->style().color = Engine::Color{1, 1, 1, 1};
    detailText->style().fontSize = 24;
    detailText->style().whiteSpace = WhiteSpace::Normal;
    detailText->SetEnableRichText(true);
    auto stackText = std::make_shared<Label>();
    stackText->style().color = Engine::Color{1, 1, 1, 1};
    stackText->style().fontSize = 24;
    stackText->style().whiteSpace = WhiteSpace::Normal;
    // Stack traces can contain angle brackets, as in template arguments, which rich text could
    // take for tags.
    stackText->SetEnableRichText(false);
    // copyText_ is read at the click, so this one callback serves whichever entry is shown then.
    detailText->RegisterCallback<ClickEvent>([weak](ClickEvent&) {
        if (auto self = weak.lock()) CopyToClipboard(self->copyText_);
    });
    detailText_ = detailText.get();
    stackText_ = stackText.get();
    detail->Add(detailText);
    detail->Add(stackText);
    detail_ = detail.get();

    content_->Add(searchRow);
    content_->Add(filterRow);
    content_->Add(list);
    content_->Add(detail);

    // Shared by the search and filter controls: Refresh reads all their values again, so the
    // events' own values are not needed.
    const auto refresh = [weak] {
        if (auto self = weak.lock()) self->Refresh();
    };
    search->RegisterValueChangedCallback([refresh](ChangeEvent<std::string>&) { refresh(); });
    regex->RegisterValueChangedCallback([refresh](ChangeEvent<bool>&) { refresh(); });
    virtualLog_->RegisterValueChangedCallback([refresh](ChangeEvent<bool>&) { refresh(); });
    debugLog_->RegisterValueChangedCallback([refresh](ChangeEvent<bool>&) { refresh(); });
    level->RegisterValueChangedCallback([refresh](ChangeEvent<int>& e) {
        e.StopPropagation();
        refresh();
    });
    listen_->RegisterValueChangedCallback([](ChangeEvent<bool>& e) { LogCache::SetIsEnable(e.newValue); });
    clear->clicked().AddListener([weak] {
        if (auto self = weak.lock()) self->Clear();
    });
}

void ConsolePanel::Refresh() {
    if (list_ == nullptr || list_->parent() == nullptr) return;
    // Zeroed before the fetch, so a line that arrives during it is counted again and not lost.
    _modifyCount.store(0);
    ++refreshes_;
    const int choice = level_->value();
    // A choice of 4 ("Error") asks for bit 1 << 4 = 16 alone, while 0 or less asks for all levels.
    const LogLevel mask = choice <= 0 ? AllLevels : static_cast<LogLevel>(1 << choice);
    try {
        LogCache::GetLogEntries(_listEntries, mask, regex_->value(), search_->value(), virtualLog_->value(), debugLog_->value());
        // After a failed pattern the detail box still holds the error text; the first good fetch
        // puts the selected entry back. Otherwise the detail is left as it is.
        if (showingError_) ShowSelection();
    } catch (const RegexParseError& error) {
        // A pattern that does not parse lists nothing and says why where the detail goes.
        _listEntries.clear();
        list_->ClearSelection();
        ShowDetail(error.what(), LogLevelExtension::Color(LogLevel::Error), {}, {});
        // Has to follow ShowDetail, which resets the flag.
        showingError_ = true;
    }
    list_->RefreshItems();
    // With the lock toggle on, a refresh leaves the scroll position alone.
    if (!lockScroll_->value()) list_->ScrollToItem(-1);
}

void ConsolePanel::ShowSelection() {
    const int index = list_->selectedIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= _listEntries.size()) {
        // Nothing selected (after "清空", say): nothing to show.
        ShowDetail({}, Engine::Color{1, 1, 1, 1}, {}, {});
        return;
    }
    const LogEntry& entry = *_listEntries[static_cast<std::size_t>(index)];
    ShowDetail(entry.tag + entry.message, LogLevelExtension::Color(entry.level), entry.stacktrace,
               entry.message + "\n" + entry.stacktrace);
}

// The one place that changes the detail box, so text, colour, stack and copy text stay in step. An
// error passes an empty copy text.
void ConsolePanel::ShowDetail(std::string text, Engine::Color color, std::string stack, std::string copy) {
    showingError_ = false;
    detailText_->SetText(std::move(text));
    detailText_->style().color = color;
    stackText_->SetText(std::move(stack));
    copyText_ = std::move(copy);
}

void ConsolePanel::Clear() {
    _listEntries.clear();
    LogCache::Clear();
    if (list_ != nullptr) list_->ClearSelection();
    // Called directly so the rows and detail are updated even if the cache does not report the
    // clearing as a change.
    Refresh();
}

void ConsolePanel::CopyToClipboard(const std::string& text) {
    Engine::IMGUI::GUIUtility::SetSystemCopyBuffer(text);
}

}  // namespace Vantor::Box
