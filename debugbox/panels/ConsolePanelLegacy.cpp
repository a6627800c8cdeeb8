/*
 * Draws the log view in immediate mode: level toggles, a toolbar, the list of lines and a detail
 * area, all laid out anew in each pass of OnDraw. A changed filter or a count raised by LogCache
 * only requests a fetch, which waits for a layout pass, as does a change of the selected entry.
 * The level mask is shared by all panels of this class, while search text, regex choice and scroll
 * lock belong to each panel. Row text and clipboard access come from ConsolePanel.
 */
#include "Vantor/Box/ConsolePanelLegacy.h"

#include <cmath>

#include "Engine/IMGUI/Event.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Support/CompositeFormat.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/ConsolePanel.h"
#include "Vantor/Box/LogLevelExtension.h"
#include "Vantor/List/ListViewGUI.h"

namespace Vantor::Box {

VANTOR_DEBUG_INJECTOR(ConsolePanelLegacy);

using namespace Engine::IMGUI;

namespace {
// Starts at 63, binary 111111: one bit for each of the six levels. The function-local static is
// made at first use, so callers do not depend on initialization order.
std::atomic<int>& SharedMask() {
    static std::atomic<int> mask{63};
    return mask;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "Verbose";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
    }
    // Reached by a value that is no single level, such as a combined mask.
    return "";
}

// Sets the colour in all eight states, so text does not change colour when hovered, pressed or
// switched on. It writes to the style it is given, so OnDraw passes copies of the shared ones.
void Tint(GUIStyle& style, Engine::Color color) {
    for (GUIStyleState* state : {&style.normal, &style.hover, &style.active, &style.focused, &style.onNormal, &style.onHover,
                                 &style.onActive, &style.onFocused}) {
        state->textColor = color;
    }
}

// One set per process, made at the first draw from the skin of that pass.
struct Styles {
    GUIStyle listItem, listBackground, level, checkBox, textField, stackTrace;
};

const Styles& TheStyles() {
    // The lambda runs once, inside a pass because it reads GUI::skin(). A skin set later does not
    // change these styles.
    static const Styles styles = [] {
        const GUISkin& skin = GUI::skin();
        Styles s;
        s.listItem = GUIStyle("ListItem");
        s.listItem.fontSize = 14;
        s.listItem.wordWrap = false;
        s.listItem.clipping = TextClipping::Clip;
        s.listItem.padding = skin.label.padding;
        s.listItem.alignment = TextAnchor::MiddleLeft;
        s.listItem.normal.background = {0, 0, 0, 0};
        s.listItem.onNormal.background = skin.button.hover.background;
        s.listItem.onActive.background = skin.button.hover.background;
        s.listItem.onFocused.background = skin.button.hover.background;
        s.listItem.hover.background = skin.button.hover.background;
        s.listBackground = skin.box;
        s.level = GUIStyle("Level");  // the caption alone: its mark tells the state
        s.level.fontSize = 12;
        s.level.alignment = TextAnchor::MiddleCenter;
        s.checkBox = skin.label;
        s.checkBox.fontSize = 14;
        Tint(s.checkBox, {1, 1, 1, 1});
        s.checkBox.alignment = TextAnchor::MiddleLeft;
        s.textField = skin.textField;
        s.textField.fontSize = 14;
        s.textField.fixedHeight = 20;
        // Copied after checkBox has been tinted, so the stack text takes over its white colour.
        s.stackTrace = s.checkBox;
        s.stackTrace.fontSize = 14;
        s.stackTrace.alignment = TextAnchor::UpperLeft;
        s.stackTrace.wordWrap = true;
        return s;
    }();
    return styles;
}

// Maps 0..1 to 0..255 with rounding: 0.5 gives 127.5, which becomes 128, or "80" in hex. The value
// has to stay within 0..1 to fit the two hex digits DetailText gives it.
int Channel(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

// The mark is part of the caption, and the result is the new value; callers compare it with the
// old one to notice a press.
bool CheckBox(bool value, const char* text, const GUIStyle& style) {
    return GUILayout::Toggle(value, std::string(value ? "☑" : "☐") + text, style, {GUILayout::Width(80)});
}
}  // namespace

LogLevel ConsolePanelLegacy::LogLevelMask() noexcept {
    return static_cast<LogLevel>(SharedMask().load());
}

void ConsolePanelLegacy::ResetForTests() noexcept {
    SharedMask().store(63);
}

// Warning, shown, with 3 lines gives "✔Warning[3]". A hidden level has two spaces in place of the
// mark.
std::string ConsolePanelLegacy::LevelCaption(LogLevel level, bool shown, int count) {
    return Support::DotNet::Format("{0}{1}[{2}]", shown ? "✔" : "  ", LevelName(level), count);
}

// The colour (1, 0, 0, 1) is written as #ff0000ff. The message comes first in bold, then an empty
// line and the stack trace. Both are passed as arguments, so braces in them are not read as
// placeholders.
std::string ConsolePanelLegacy::DetailText(const LogEntry& entry) {
    const Engine::Color c = LogLevelExtension::Color(entry.level);
    return Support::DotNet::Format("<color=#{0:x2}{1:x2}{2:x2}{3:x2}><b>{4}</b></color>{6}{6}{5}", Channel(c.r), Channel(c.g),
                                   Channel(c.b), Channel(c.a), entry.message, entry.stacktrace, "\n");
}

// Same order as DetailText but without its tags, so the clipboard receives plain text.
std::string ConsolePanelLegacy::CopyText(const LogEntry& entry) {
    return Support::DotNet::Format("{0}{2}{2}{1}", entry.message, entry.stacktrace, "\n");
}

void ConsolePanelLegacy::OnInitialized() {
    LogCache::Initialized();
    if (subscription_ != 0) LogCache::DataChanged().Unsubscribe(subscription_);
    // The handler reaches only the atomic counter, never the panel, so it can run on whichever
    // thread reports the change. OnDraw reads the count later.
    std::weak_ptr<std::atomic<int>> counter = _modifyCount;
    subscription_ = LogCache::DataChanged().Subscribe([counter] {
        if (auto count = counter.lock()) count->fetch_add(1);
    });
}

void ConsolePanelLegacy::OnDestroy() {
    _listEntries.clear();
    if (subscription_ != 0) LogCache::DataChanged().Unsubscribe(subscription_);
    subscription_ = 0;
    _selectedEntry.reset();
}

// Select defers the change when this runs inside an input pass, so the detail area keeps its old
// entry until the next layout pass.
void ConsolePanelLegacy::Clear() {
    _listEntries.clear();
    LogCache::Clear();
    Select(nullptr);
}

// Outside a pass there are no placed controls to disturb, so that counts as layout. The first test
// also keeps Event::current() from being asked without a GUI system.
bool ConsolePanelLegacy::InLayoutOrNoPass() {
    return GUISystem::Current() == nullptr || Event::current().type == EventType::Layout;
}

void ConsolePanelLegacy::Select(LogEntryRef entry) {
    // What the detail area shows changes only between passes of one event, never inside one: a button
    // that appears mid-event would not match the controls its layout pass placed.
    if (InLayoutOrNoPass()) {
        _selectedEntry = std::move(entry);
        pendingSelection_.reset();
    } else {
        // An engaged optional holding null means "deselect at the next layout pass", which differs
        // from an empty optional, meaning nothing is pending.
        pendingSelection_ = std::move(entry);
    }
}

void ConsolePanelLegacy::OnDraw() {
    const Styles& styles = TheStyles();
    bool changed = false;
    // Applied before any control is placed, so the whole pass sees one selection. Select takes its
    // argument by value, so resetting the optional inside it is harmless.
    if (pendingSelection_ && InLayoutOrNoPass()) Select(*pendingSelection_);

    GUILayout::BeginHorizontal({GUILayout::Height(20)});
    const auto counts = LogCache::LogsCount();
    for (const LogLevel level : LogCache::AllLogLevels()) {
        // Read again for each level, because an earlier toggle in this loop may have changed it.
        const int mask = SharedMask().load();
        const bool shown = (mask & static_cast<int>(level)) != 0;
        // A level missing from the counts is shown with 0.
        const auto found = counts.find(level);
        // A copy, since the tint differs by level and the shared style must stay unchanged.
        GUIStyle style = styles.level;
        Tint(style, LogLevelExtension::Color(level));
        const bool now = GUILayout::Toggle(shown, LevelCaption(level, shown, found == counts.end() ? 0 : found->second), style,
                                           {GUILayout::Width(74)});
        if (now != shown) {
            // Switching off the level with bit 8 turns 63 into 55; switching it on again sets the
            // bit and gives 63.
            SharedMask().store(now ? (mask | static_cast<int>(level)) : (mask & ~static_cast<int>(level)));
            changed = true;
        }
    }
    GUILayout::EndHorizontal();

    GUILayout::BeginHorizontal();
    if (GUILayout::Button("清除", {GUILayout::Height(24)})) {
        Clear();
        changed = true;
    }
    GUILayout::Space(5);
    const std::string search = GUILayout::TextField(SearchFilter.value_or(""), styles.textField, {GUILayout::Width(160)});
    // An unset filter compares as empty text, so an untouched field stays unset and requests no
    // fetch.
    if (search != SearchFilter.value_or("")) {
        SearchFilter = search;
        changed = true;
    }
    GUILayout::Space(5);
    const bool regex = CheckBox(_isRegex, "正则匹配", styles.checkBox);
    if (regex != _isRegex) {
        _isRegex = regex;
        changed = true;
    }
    // The lock affects only scrolling, so it does not request a fetch.
    _lockScroll = CheckBox(_lockScroll, "锁定滚动", styles.checkBox);
    const bool listening = LogCache::IsEnable();
    if (CheckBox(listening, "监听中", styles.checkBox) != listening) {
        LogCache::SetIsEnable(!listening);
        // Runs for a change in either direction, so switching listening on starts from a stopped
        // cache.
        LogCache::Stop();
        if (!listening) LogCache::Start();
    }
    GUILayout::FlexibleSpace();
    GUILayout::EndHorizontal();
    GUILayout::Space(5);

    // A press arrives in an input pass while the fetch waits for layout, so the request has to
    // survive in a member between passes.
    needsFetch_ = needsFetch_ || changed;
    // Fetched in the layout pass, so every pass of an event lists the same lines.
    if ((needsFetch_ || _modifyCount->load() > 0) && InLayoutOrNoPass()) {
        needsFetch_ = false;
        // Zeroed before the fetch: a line that arrives during it raises the count again and causes
        // another fetch at a later layout pass.
        _modifyCount->store(0);
        ++fetches_;
        try {
            LogCache::GetLogEntries(_listEntries, LogLevelMask(), _isRegex, SearchFilter.value_or(""), true, true);
            searchError_.clear();
        } catch (const RegexParseError& error) {
            // A pattern that does not parse lists nothing and says why in the detail area.
            _listEntries.clear();
            // Stays until a fetch succeeds, and until then takes the place of the selected entry
            // below.
            searchError_ = error.what();
        }
    }

    // Set before ListView, which works out the visible cells from these values; the row numbers it
    // returns then index _listEntries.
    _listViewState.totalRows = static_cast<int>(_listEntries.size());
    _listViewState.rowHeight = 20;
    // While locked, the position is set to the full height of the rows in each pass: 30 lines give
    // 600.
    if (_lockScroll) _listViewState.scrollPos.y = static_cast<float>(_listViewState.totalRows * 20);
    for (const List::ListViewElement& cell : List::ListViewGUI::ListView(_listViewState, styles.listBackground)) {
        const LogEntryRef& entry = _listEntries[static_cast<std::size_t>(cell.Row)];
        Event& event = Event::current();
        if (event.type == EventType::MouseDown && event.button == 0 && cell.Position.Contains(event.mousePosition)) {
            // Compares entries instead of row numbers, since a fetch can move a line to another
            // row. A newly chosen entry starts with its stack trace scrolled to the top.
            if (_selectedEntry != entry) {
                Select(entry);
                _stackScrollPosition = {0, 0};
            }
        }
        // Rows are painted straight into the rects from the list, which is needed only in the
        // repaint pass.
        if (event.type == EventType::Repaint) {
            GUIStyle style = styles.listItem;
            Tint(style, LogLevelExtension::Color(entry->level));
            style.Draw(cell.Position, ConsolePanel::LineText(*entry), false, false, cell.Row == _listViewState.row, false);
        }
    }

    GUILayout::BeginVertical(GUI::skin().box);
    _stackScrollPosition = GUILayout::BeginScrollView(_stackScrollPosition, {GUILayout::Height(180)});
    if (!searchError_.empty()) {
        GUIStyle style = styles.stackTrace;
        Tint(style, LogLevelExtension::Color(LogLevel::Error));
        GUILayout::Label(searchError_, style);
    } else if (_selectedEntry) {
        // The whole detail text is one button, so a press anywhere on it copies the entry.
        if (GUILayout::Button(DetailText(*_selectedEntry), styles.stackTrace)) {
            ConsolePanel::CopyToClipboard(CopyText(*_selectedEntry));
        }
    }
    GUILayout::EndScrollView();
    GUILayout::EndVertical();
}

}  // namespace Vantor::Box
