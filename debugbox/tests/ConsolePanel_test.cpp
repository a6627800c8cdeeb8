/*
 * Drives both debug consoles, the UI-element ConsolePanel and the immediate-mode
 * ConsolePanelLegacy, against the shared LogCache. Tests write lines through Engine::Debug or
 * straight into the cache, then read the entries, texts and refresh counters the console derived
 * from them. The first console is opened in a real window and hears of main-thread lines at once,
 * while worker lines wait for a frame. The legacy one fetches while drawing, so its tests call
 * Draw after a change and before checking it.
 */
#include <gmock/gmock.h>

#include <thread>

#include "BoxTest.h"
#include "Engine/Debug.h"
#include "Engine/GameEngine.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"
#include "Engine/UIElements/Button.h"
#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Box/ConsolePanel.h"
#include "Vantor/Box/ConsolePanelLegacy.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugController.h"

namespace {

using namespace Vantor::Box;
using namespace Engine::UIElements;

// The virtual wall clock starts at 2024-01-01 00:00:00 UTC; the tests run with TZ=UTC semantics only
// through the cache's own formatting, so times are compared as the cache wrote them.
class ConsoleTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        // The legacy console keeps state at class level, which would otherwise carry over from one
        // test to the next.
        ConsolePanelLegacy::ResetForTests();
    }
    // The console in a window of its own, shown and past its enter animation.
    ConsolePanel& Open() {
        EXPECT_TRUE(DebugBox::OpenUIPanel<ConsolePanel>());
        window_ = Live<UI::Settings::Window::WindowController>().back();
        engine().RunFrames(40);
        // The cast is sound because this window was just opened for a ConsolePanel. The reference
        // is good only while the window lives.
        return static_cast<ConsolePanel&>(*window_->SubPanel());
    }
    static std::vector<std::string> Texts(ConsolePanel& panel) {
        std::vector<std::string> texts;
        for (const auto& e : panel.Entries()) texts.push_back(e->message);
        return texts;
    }
    static void Developer(int priority, const char* tag, const char* message) {
        // Goes past Engine::Debug into the cache, so the entry counts as a virtual log line and
        // not as a debug one. In these tests priority 4 is used for info and 5 for warning; the
        // stack trace is empty.
        LogCache::PushLog(priority, tag, message, std::make_shared<const Foundation::IO::StackTrace>(std::vector<Foundation::IO::StackFrame>{}));
    }
    // Null until Open has run.
    UI::Settings::Window::WindowController* window_ = nullptr;
};

TEST_F(ConsoleTest, LineTextAndDetail) {
    ConsolePanel& panel = Open();
    Engine::Debug::Log("hello");
    ASSERT_EQ(panel.Entries().size(), 1u);
    const auto& entry = *panel.Entries()[0];
    // The entry is listed as soon as it is logged, but the list's label is looked up only after a
    // frame.
    engine().Step();
    auto* label = panel.LogListView()->Q<Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "[" + entry.datetime + "]【调试】 :hello");
    EXPECT_EQ(entry.datetime.size(), 12u);
    panel.LogListView()->SetSelection(0);
    EXPECT_EQ(panel.DetailText()->text(), "hello");
    EXPECT_EQ(panel.DetailCopyText(), "hello\n" + entry.stacktrace);
    // The selection has just changed the detail text, so the panel is refreshed before its bounds
    // are read for the tap.
    window_->Document()->Refresh();
    const Engine::Rect r = panel.DetailText()->worldBound();
    // Two units in from the corner hits the text however short it is. The tap must copy message
    // and stack trace, though only the message is displayed.
    window_->Document()->panel().Tap({r.x + 2, r.y + 2});
    EXPECT_EQ(Engine::IMGUI::GUIUtility::systemCopyBuffer(), "hello\n" + entry.stacktrace);
}

TEST_F(ConsoleTest, FiltersBySourceLevelAndSearch) {
    ConsolePanel& panel = Open();
    Engine::Debug::LogWarning("engine warning");
    Engine::Debug::LogError("engine error");
    Developer(5, "Net", "dev warning");
    Developer(4, "Net", "dev info");
    EXPECT_EQ(panel.Entries().size(), 4u);
    // The level filter is an exact match, not a minimum: of the four lines, the error is dropped
    // along with the info line.
    panel.LogLevelEnumField()->SetValue(3);  // Warning: warnings only
    EXPECT_THAT(Texts(panel), ::testing::ElementsAre("engine warning", "dev warning"));
    // Filters add up. With Warning still chosen, switching the debug source off leaves only the
    // developer's warning.
    panel.DebugLogToggle()->SetValue(false);
    EXPECT_THAT(Texts(panel), ::testing::ElementsAre("dev warning"));
    panel.VirtualLogToggle()->SetValue(false);
    EXPECT_TRUE(panel.Entries().empty()) << "both sources off";
    panel.VirtualLogToggle()->SetValue(true);
    panel.DebugLogToggle()->SetValue(true);
    // Sources and level are opened up again so that the search alone decides the next counts.
    panel.LogLevelEnumField()->SetValue(0);  // Verbose: every level
    panel.SearchBar()->SetValue("   ");
    EXPECT_EQ(panel.Entries().size(), 4u) << "a blank search lists everything";
    // "Net" occurs in neither message, only in the tag of the two developer lines, so 2 of 4
    // remain.
    panel.SearchBar()->SetValue("Net");
    EXPECT_EQ(panel.Entries().size(), 2u) << "the tag counts";
}

TEST_F(ConsoleTest, InvalidPatternListsNothingAndShowsTheError) {
    ConsolePanel& panel = Open();
    Engine::Debug::Log("a(b");
    panel.RegexToggle()->SetValue(true);
    // The open group makes "a(" an invalid pattern, yet as plain text it occurs in "a(b". One
    // input therefore covers both the failure and the recovery when the regex toggle goes off.
    panel.SearchBar()->SetValue("a(");
    EXPECT_TRUE(panel.Entries().empty());
    EXPECT_FALSE(panel.DetailText()->text().empty());
    EXPECT_EQ(*panel.DetailText()->inlineStyle().color, (Engine::Color{1, 0, 0, 1}));
    panel.RegexToggle()->SetValue(false);
    EXPECT_EQ(panel.Entries().size(), 1u) << "the same text as a plain search";
    EXPECT_TRUE(panel.DetailText()->text().empty());
}

TEST_F(ConsoleTest, ClearEmptiesTheSelectionAndTheDetail) {
    ConsolePanel& panel = Open();
    Engine::Debug::Log("one");
    panel.LogListView()->SetSelection(0);
    EXPECT_EQ(panel.DetailText()->text(), "one");
    // Clear empties the shared cache as well as this view, so other readers of the cache lose the
    // lines too.
    panel.Clear();
    EXPECT_EQ(LogCache::Count(), 0u);
    EXPECT_TRUE(panel.Entries().empty());
    EXPECT_TRUE(panel.DetailText()->text().empty());
    EXPECT_TRUE(panel.StackText()->text().empty());
}

TEST_F(ConsoleTest, ListeningToggleSwitchesRecording) {
    ConsolePanel& panel = Open();
    EXPECT_TRUE(panel.ListenToggle()->value());
    // Lines logged while listening is off are dropped, not held back: the count is 1 after "seen",
    // not 2.
    panel.ListenToggle()->SetValue(false);
    Engine::Debug::Log("unseen");
    EXPECT_EQ(LogCache::Count(), 0u);
    panel.ListenToggle()->SetValue(true);
    Engine::Debug::Log("seen");
    EXPECT_EQ(LogCache::Count(), 1u);
}

TEST_F(ConsoleTest, HiddenConsoleRefreshesOnceWhenShown) {
    DebugBox::Run();
    // Panels are discovered on the manual pool, so DebugPanels() is checked only after Settle has
    // run that work and the frames that deliver it.
    Settle();
    auto* box = DebugBoxToolKit::Debugger();
    ASSERT_NE(box->DebugPanels(), nullptr);
    box->SelectTab(1);
    // Tab numbers follow the discovery order. If a new registration moves the console away from
    // tab 1, this cast gives null and the test stops here.
    auto* console = dynamic_cast<ConsolePanel*>(box->SelectedPanel().get());
    ASSERT_NE(console, nullptr);
    box->SelectTab(2);
    const auto before = console->refreshes();
    // While another tab is shown, the 50 lines only raise modifyCount to 50. Selecting the console
    // again turns them into a single refresh.
    for (int i = 0; i < 50; ++i) Engine::Debug::Log("line " + std::to_string(i));
    EXPECT_EQ(console->refreshes(), before);
    EXPECT_EQ(console->modifyCount(), 50);
    box->SelectTab(1);
    EXPECT_EQ(console->refreshes(), before + 1);
    EXPECT_EQ(console->Entries().size(), 50u);
}

TEST_F(ConsoleTest, WorkerLinesAppearAfterAMainThreadFrame) {
    ConsolePanel& panel = Open();
    const auto before = panel.refreshes();
    std::thread worker([] {
        for (int i = 0; i < 20; ++i) Developer(4, "Worker", "from a worker");
    });
    // Joining first means that all 20 lines are in the cache before the checks, so their absence
    // from the panel is due to the waiting frame and not to timing.
    worker.join();
    EXPECT_EQ(panel.refreshes(), before) << "no refresh off the main thread";
    EXPECT_TRUE(panel.Entries().empty());
    engine().Step();
    EXPECT_EQ(panel.refreshes(), before + 1) << "one refresh for the frame";
    EXPECT_EQ(panel.Entries().size(), 20u);
}

TEST_F(ConsoleTest, TenThousandEntriesBindOnlyTheVisibleItems) {
    // No console is open yet to receive the lines, so the cache is initialised by hand before they
    // are pushed.
    LogCache::Initialized();
    for (int i = 0; i < 10000; ++i) Developer(3, "T", "entry");
    ConsolePanel& panel = Open();
    engine().Step();
    EXPECT_EQ(panel.Entries().size(), 10000u);
    // The limits stay far below 10000 because rows are made for the visible part and reused. A
    // list that made or bound one item per entry would break them.
    EXPECT_LT(panel.LogListView()->madeItemCount(), 40u);
    EXPECT_LT(panel.LogListView()->bindCount(), 200u);
}

TEST(ConsolePanelLegacyText, CaptionsAndDetail) {
    EXPECT_EQ(ConsolePanelLegacy::LevelCaption(LogLevel::Warning, true, 3), "✔Warning[3]");
    // A level that is switched off gets two spaces in place of the check mark, and a zero count is
    // still written.
    EXPECT_EQ(ConsolePanelLegacy::LevelCaption(LogLevel::Info, false, 0), "  Info[0]");
    LogEntry entry;
    entry.level = LogLevel::Warning;
    entry.message = "msg";
    entry.stacktrace = "stack";
    // The hex colour is the yellow 255, 235, 4 (ff, eb, 04). Markup belongs to the displayed text
    // only; the copied text has the same message and stack without tags.
    EXPECT_EQ(ConsolePanelLegacy::DetailText(entry), "<color=#ffeb04ff><b>msg</b></color>\n\nstack");
    EXPECT_EQ(ConsolePanelLegacy::CopyText(entry), "msg\n\nstack");
}

class LegacyConsoleTest : public ConsoleTest {
protected:
    // Runs one GUI frame with the console in a fixed 480 by 560 area. GUI errors are gathered
    // during the frame and checked afterwards, so each Draw also proves that the pass was well
    // formed. A failed ASSERT here leaves only Draw, not the calling test.
    void Draw() {
        gui_.Frame([this] {
            Engine::IMGUI::GUILayout::BeginArea({0, 0, 480, 560});
            legacy_.OnDraw();
            Engine::IMGUI::GUILayout::EndArea();
        });
        ASSERT_TRUE(gui_.errors().empty()) << gui_.errors().front();
    }
    Engine::IMGUI::GUISystem gui_;
    ConsolePanelLegacy legacy_;
};

TEST_F(LegacyConsoleTest, FetchesLazilyAndCounts) {
    legacy_.OnInitialized();
    Draw();
    EXPECT_EQ(legacy_.fetches(), 1u);
    Draw();
    EXPECT_EQ(legacy_.fetches(), 1u) << "nothing changed";
    // Three lines between two draws cost one fetch, so the counter goes from 1 to 2.
    for (int i = 0; i < 3; ++i) Engine::Debug::LogWarning("w");
    Draw();
    EXPECT_EQ(legacy_.fetches(), 2u);
    EXPECT_EQ(legacy_.Entries().size(), 3u);
    const std::string dump = [&] {
        std::string all;
        for (const auto& command : gui_.displayList().commands) all += command.text + "\n";
        return all;
    }();
    EXPECT_THAT(dump, ::testing::HasSubstr("✔Warning[3]"));
    legacy_.Clear();
    EXPECT_EQ(LogCache::Count(), 0u);
    // Ends the subscription made by OnInitialized. A line logged later must not raise modifyCount,
    // which the Clear above has to leave at 0.
    legacy_.OnDestroy();
    Engine::Debug::Log("after");
    EXPECT_EQ(legacy_.modifyCount(), 0) << "unsubscribed";
}

TEST_F(LegacyConsoleTest, PressOnALineSelectsItWithoutBreakingThePass) {
    legacy_.OnInitialized();
    for (const char* text : {"first", "second", "third"}) Engine::Debug::Log(text);
    Draw();
    const auto rows = gui_.displayList().FindText("second");
    // Exactly one match, since nothing is selected yet and the detail area does not repeat the
    // message.
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(gui_.displayList().FindText("first").size(), 1u) << "the first line is drawn too";
    EXPECT_LT(gui_.displayList().FindText("first")[0]->rect.y, rows[0]->rect.y);
    EXPECT_EQ(gui_.displayList().FindText("first")[0]->clip.width, rows[0]->clip.width) << "the first cell is as wide as the rest";
    // A copy of the rectangle, so the tap does not rely on the earlier display list.
    const Engine::Rect r = rows[0]->rect;
    gui_.Tap({r.x + 5, r.y + r.height / 2});
    // The tap's effect is checked after another draw. Rows count from 0, so "second" is row 1.
    Draw();
    ASSERT_NE(legacy_.SelectedEntry(), nullptr);
    EXPECT_EQ(legacy_.SelectedEntry()->message, "second");
    EXPECT_EQ(legacy_.listViewState().row, 1);
    // The bold tags appear only in the detail text, which tells it apart from the row with the
    // same message.
    const auto detail = gui_.displayList().FindText("<b>second</b>");
    ASSERT_FALSE(detail.empty());
    gui_.Tap({detail[0]->rect.x + 5, detail[0]->rect.y + 5});
    Draw();
    EXPECT_EQ(Engine::IMGUI::GUIUtility::systemCopyBuffer(), ConsolePanelLegacy::CopyText(*legacy_.SelectedEntry()));
    legacy_.Clear();
    Draw();
    EXPECT_EQ(legacy_.SelectedEntry(), nullptr);
    EXPECT_FALSE(gui_.displayList().FindText("✔Debug[0]").empty()) << "the counts return to 0";
}

TEST_F(LegacyConsoleTest, InvalidPatternIsCaught) {
    legacy_.OnInitialized();
    Engine::Debug::Log("x");
    Draw();
    // The second argument selects regex matching. "(" fails as a pattern and is harmless as plain
    // text, so the last call must clear the error.
    legacy_.SetSearch("(", true);
    // The search takes effect at the next fetch, which happens in Draw; the entries and the error
    // are read only after it.
    Draw();
    EXPECT_TRUE(legacy_.Entries().empty());
    EXPECT_FALSE(legacy_.SearchError().empty());
    EXPECT_FALSE(gui_.displayList().FindText(legacy_.SearchError()).empty()) << "shown in the detail area";
    legacy_.SetSearch("(", false);
    Draw();
    EXPECT_TRUE(legacy_.SearchError().empty());
}

}  // namespace
