/*
 * Exercises the debug box from discovery to destruction: finding registered panels, opening single
 * windows, switching tabs, moving and expanding the badge, frame rate, screen rotation and the
 * virtual log command. Recording panels write their hooks to one shared log, and tests compare
 * that log with the expected order. A box starts its discovery on the manual pool, so RunBox
 * settles the pool and the frames before a test looks at tabs. Tests that care about one phase
 * clear the log just before it.
 */
#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "BoxTest.h"
#include "Engine/Debug.h"
#include "Engine/Screen.h"
#include "Engine/Time.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ScrollView.h"
#include "Foundation/IO/CommandReceiver.h"
#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/ConsolePanel.h"
#include "Vantor/Box/ConsolePanelLegacy.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugController.h"
#include "Vantor/Box/FPSCalculator.h"
#include "Vantor/Box/PanelDiscovery.h"

// Built on first use and kept for the whole run, so it outlives each fixture and has to be cleared
// between tests.
std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

namespace {

using namespace Vantor::Box;
using namespace Engine::UIElements;
using ::testing::ElementsAre;

class HighPanel final : public RecordingPanel {
public:
    // The highest priority here, which makes this panel tab 0 and the one selected when the box
    // starts.
    HighPanel() : RecordingPanel("High", 50) {}
};
class TieB final : public RecordingPanel {
public:
    TieB() : RecordingPanel("TieB", 5) {}
};
class TieA final : public RecordingPanel {
public:
    TieA() : RecordingPanel("TieA", 5) {}
};
// Registered in the opposite order of their names: ties still come out by name.
VANTOR_DEBUG_INJECTOR(TieB);
VANTOR_DEBUG_INJECTOR(TieA);
VANTOR_DEBUG_INJECTOR(HighPanel);

// Not registered like the panels above, because it would make every discovery fail; one test
// registers it for a single run. The base is built before the throw, but no hook is ever logged.
class ThrowingPanel final : public RecordingPanel {
public:
    ThrowingPanel() : RecordingPanel("Throwing", 1) { throw std::runtime_error("panel constructor failed"); }
};

// Derives from the panel interface but leaves its functions pure, so it cannot be constructed.
// OpenUIPanel must still compile for it and answer false.
class AbstractPanel : public IUIDebugPanel {
public:
    virtual void More() = 0;
};
// Constructible but unrelated to the panel interface, the other reason for a refusal.
struct NotAPanel {};

std::vector<std::string> Titles(const std::vector<std::shared_ptr<IUIDebugPanel>>& panels) {
    std::vector<std::string> titles;
    for (const auto& p : panels) titles.push_back(p->Title());
    return titles;
}

class DebugBoxTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        HookLog().clear();
    }
    // Run starts the discovery and Settle finishes it, so hooks and tabs are ready on return
    // unless a panel's constructor threw. The pointer is valid only until the box is closed.
    DebugController* RunBox() {
        DebugBox::Run({10, 20});
        Settle();
        return DebugBoxToolKit::Debugger();
    }
    static Engine::Vector2 Centre(VisualElement& e) {
        const Engine::Rect r = e.worldBound();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
};

TEST_F(DebugBoxTest, DiscoveryOrdersByPriorityThenTypeName) {
    // Higher priority comes first: High has 50 and leads, and the two panels with 5 come last,
    // TieA before TieB.
    EXPECT_THAT(Titles(PanelDiscovery::Discover<IUIDebugPanel>()), ElementsAre("High", "系统日志", "TieA", "TieB"));
    const auto legacy = PanelDiscovery::Discover<IDebugPanel>();
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_NE(dynamic_cast<ConsolePanelLegacy*>(legacy[0].get()), nullptr);
    EXPECT_TRUE(HookLog().empty()) << "discovery only constructs";
}

TEST_F(DebugBoxTest, OpenUIPanelRefusesWhatIsNotAConcretePanel) {
    // Counted beforehand to show that a refusal leaves no empty window behind.
    const auto before = Live<UI::Settings::Window::WindowController>().size();
    EXPECT_FALSE(DebugBox::OpenUIPanel<AbstractPanel>());
    EXPECT_FALSE(DebugBox::OpenUIPanel<IUIDebugPanel>());
    EXPECT_FALSE(DebugBox::OpenUIPanel<NotAPanel>());
    EXPECT_EQ(Live<UI::Settings::Window::WindowController>().size(), before);
    // A concrete panel whose constructor throws is not a refusal: the exception reaches the caller
    // instead of false.
    EXPECT_THROW(DebugBox::OpenUIPanel<ThrowingPanel>(), std::runtime_error);
}

TEST_F(DebugBoxTest, SingleWindowShowsItsPanelAndClosesAfterTheEnterAnimation) {
    ASSERT_TRUE(DebugBox::OpenUIPanel<HighPanel>());
    ASSERT_TRUE(DebugBox::OpenUIPanel<HighPanel>());
    auto windows = Live<UI::Settings::Window::WindowController>();
    ASSERT_EQ(windows.size(), 2u) << "each call makes its own window and panel";
    auto* window = windows[0];
    EXPECT_EQ(window->gameObject()->name(), "High");
    EXPECT_EQ(window->TitleElement()->text(), "High");
    EXPECT_EQ(window->Document()->panelSettings()->name(), "High");
    // A single window enables its panel before creating the view. The tabbed box does it the other
    // way round, so a panel must not rely on either order.
    EXPECT_THAT(HookLog(), ElementsAre("High.OnInitialized", "High.OnEnable", "High.OnCreateView", "High.OnInitialized",
                                       "High.OnEnable", "High.OnCreateView"));
    // The 300 is what RecordingPanel::Height returns.
    EXPECT_EQ(window->SubContainer()->inlineStyle().height->value, 300);
    EXPECT_FALSE(window->CloseButton()->enabledSelf());
    engine().RunFrames(27, 1.0 / 60);  // 0.45 s
    EXPECT_FALSE(window->CloseButton()->enabledSelf()) << "disabled while the enter animation runs";
    // 27 and 30 frames make 57, or 0.95 s, and the enter animation must be over by then.
    engine().RunFrames(30, 1.0 / 60);
    ASSERT_TRUE(window->CloseButton()->enabledSelf());
    EXPECT_EQ(window->MainContent()->inlineStyle().scale->x, 1.0f);
    EXPECT_EQ(window->MainContent()->inlineStyle().opacity.value_or(0), 1.0f);

    // Drops the opening hooks of both windows so that only the closing ones are compared.
    HookLog().clear();
    window->Document()->panel().Tap(Centre(*window->CloseButton()));
    // The windows are counted after a frame has passed. Only the tapped one goes; the second
    // window and its panel stay.
    engine().Step();
    EXPECT_THAT(HookLog(), ElementsAre("High.OnDisable", "High.OnDestroy"));
    EXPECT_EQ(Live<UI::Settings::Window::WindowController>().size(), 1u);
}

TEST_F(DebugBoxTest, RunTwiceMovesTheBadgeAndRunAfterCloseDiscoversAgain) {
    auto* box = RunBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject()->name(), "Vantor");
    EXPECT_EQ(box->gameObject()->hideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_EQ(box->Shrink()->inlineStyle().translate->x, 10.0f);
    // A second Run keeps the existing controller and only moves the badge, so the pointer stays
    // the same and no second box appears.
    DebugBox::Run({300, 400});
    EXPECT_EQ(DebugBoxToolKit::Debugger(), box);
    EXPECT_EQ(box->Shrink()->inlineStyle().translate->y, 400.0f);
    EXPECT_EQ(Live<DebugController>().size(), 1u);

    DebugBox::CloseDebugWindow();
    // The box is gone from the toolkit at once, without waiting for a frame.
    EXPECT_EQ(DebugBoxToolKit::Debugger(), nullptr);
    DebugBox::CloseDebugWindow();  // no box: nothing
    DebugBox::Back();
    HookLog().clear();
    auto* again = RunBox();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->DebugPanels(), nullptr);
    // The three panels registered above and the console.
    EXPECT_EQ(again->DebugPanels()->size(), 4u);
    EXPECT_EQ(HookLog().front(), "High.OnInitialized") << "a fresh discovery, fresh panels";
}

TEST_F(DebugBoxTest, HookOrderOfTabsAndDestruction) {
    auto* box = RunBox();
    ASSERT_NE(box->DebugPanels(), nullptr);
    // All panels are initialised first, in tab order, but only the selected one gets a view. The
    // console does not record its hooks, so it is missing from the log although it has a tab.
    EXPECT_THAT(HookLog(), ElementsAre("High.OnInitialized", "TieA.OnInitialized", "TieB.OnInitialized", "High.OnCreateView",
                                       "High.OnEnable"));
    ASSERT_EQ(box->Tabs().size(), 4u);
    EXPECT_EQ(box->Tabs()[1]->text(), "系统日志");
    // The selected tab's button is disabled, and it is enabled again when another tab is chosen.
    EXPECT_FALSE(box->Tabs()[0]->enabledSelf());

    // The rows build on each other, as each starts from the tab the previous one left selected.
    // Choosing tab 2 again must call no hook, and the row for tab 3 therefore begins by disabling
    // TieA.
    const struct {
        int tab;
        std::vector<std::string> hooks;
    } cases[] = {
        {2, {"High.OnDisable", "TieA.OnCreateView", "TieA.OnEnable"}},
        {2, {}},
        {3, {"TieA.OnDisable", "TieB.OnCreateView", "TieB.OnEnable"}},
    };
    for (const auto& c : cases) {
        HookLog().clear();
        box->SelectTab(c.tab);
        EXPECT_EQ(HookLog(), c.hooks) << "tab " << c.tab;
        EXPECT_EQ(box->LastSelectedIndex(), c.tab);
        EXPECT_FALSE(box->Tabs()[static_cast<std::size_t>(c.tab)]->enabledSelf());
    }
    EXPECT_TRUE(box->Tabs()[2]->enabledSelf());

    HookLog().clear();
    DebugBox::CloseDebugWindow();
    // The selected panel is disabled first, then the panels are destroyed in tab order, including
    // High, which was disabled earlier and is not disabled twice.
    EXPECT_THAT(HookLog(), ElementsAre("TieB.OnDisable", "High.OnDestroy", "TieA.OnDestroy", "TieB.OnDestroy"));
    EXPECT_EQ(DebugBoxToolKit::Debugger(), nullptr);
}

TEST_F(DebugBoxTest, BoxDestroyedDuringDiscoveryHearsNothing) {
    DebugBox::Run();
    // Closes the box while its discovery still waits in the pool. Settle then delivers the result
    // to a box that no longer exists, which must neither call a hook nor raise an error.
    DebugBox::CloseDebugWindow();
    Settle();
    EXPECT_TRUE(HookLog().empty());
    EXPECT_TRUE(unhandled_.empty());
}

TEST_F(DebugBoxTest, ThrowingConstructorIsUnhandledAndTheBadgeStillWorks) {
    const auto token = Vantor::Annotation::DebugInjectorAttribute::Register<ThrowingPanel>("ThrowingPanel");
    auto* box = RunBox();
    // The registry outlives the test, so the entry is removed before any check; left in, it would
    // break discovery in later tests.
    Vantor::Annotation::DebugInjectorAttribute::Unregister(token);
    EXPECT_THAT(unhandled_, ElementsAre("panel constructor failed"));
    // Null, not an empty list: one failing constructor means that no panel of this discovery is
    // delivered.
    EXPECT_EQ(box->DebugPanels(), nullptr);
    EXPECT_TRUE(HookLog().empty());
    box->Document()->panel().Tap(Centre(*box->Shrink()));
    EXPECT_EQ(box->Expand()->inlineStyle().display, DisplayStyle::Flex);
    EXPECT_EQ(box->Shrink()->inlineStyle().display, DisplayStyle::None);
}

TEST_F(DebugBoxTest, BadgeExpandsWithTheAnimationOnceAndCollapses) {
    auto* box = RunBox();
    Panel& panel = box->Document()->panel();
    panel.Tap(Centre(*box->Shrink()));
    EXPECT_EQ(box->Expand()->inlineStyle().visibility, Visibility::Visible);
    EXPECT_FALSE(box->CloseButton()->enabledSelf());
    engine().RunFrames(60);
    ASSERT_TRUE(box->CloseButton()->enabledSelf());
    panel.Tap(Centre(*box->CloseButton()));
    EXPECT_EQ(box->Shrink()->inlineStyle().display, DisplayStyle::Flex);
    EXPECT_EQ(box->Expand()->inlineStyle().display, DisplayStyle::None);
    // The badge was not displayed while the box was expanded, so a frame passes before its bounds
    // are used for the next tap.
    engine().Step();
    panel.Tap(Centre(*box->Shrink()));
    EXPECT_TRUE(box->CloseButton()->enabledSelf()) << "the enter animation plays once per box";
    DebugBox::BackDebugWindow();
    EXPECT_EQ(box->Expand()->inlineStyle().visibility, Visibility::Hidden);
}

TEST_F(DebugBoxTest, DraggingTheBadgeHasNoBounds) {
    auto* box = RunBox();
    Panel& panel = box->Document()->panel();
    const Engine::Vector2 from = Centre(*box->Shrink());
    // Moves far past the top left corner. Dragging changes left and top, while the position given
    // to Run is kept in translate.
    panel.Drag(from, {from.x - 500, from.y - 900});
    EXPECT_LT(box->Shrink()->inlineStyle().left->value, 0.0f);
    EXPECT_LT(box->Shrink()->inlineStyle().top->value, 0.0f);
}

TEST_F(DebugBoxTest, FrameRateTruncatesAndAFirstLongWindowShowsZero) {
    // One frame over 100 s is a rate of 0.01, which truncates to 0.
    engine().RunFrames(1, 100.0);  // minutes of running before the box starts
    FPSCalculator late;
    late.UpdateEvent();
    EXPECT_EQ(late.FPS, 0);
    for (int i = 0; i < 60; ++i) {
        // 60 frames in 1.02 s give 58.8 per second. Truncation shows 58 where rounding would show
        // 59, so the step length is chosen to tell them apart.
        engine().Step(1.02 / 60);
        late.UpdateEvent();
    }
    EXPECT_EQ(late.FPS, 58);
}

TEST_F(DebugBoxTest, BadgeShowsTheRate) {
    auto* box = RunBox();
    engine().RunFrames(130);
    EXPECT_EQ(box->FpsLabel()->text(), std::to_string(box->fpsCalculator().FPS));
    EXPECT_EQ(box->FpsExpandLabel()->text(), "Vantor [FPS:" + std::to_string(box->fpsCalculator().FPS) + "]");
    // Truncation can turn a rate just under 60 into 59, so 59 is accepted.
    EXPECT_GE(box->fpsCalculator().FPS, 59);
}

TEST_F(DebugBoxTest, OrientationIsFittedOncePerRotation) {
    auto* box = RunBox();
    VisualElement* root = box->Document()->rootVisualElement();
    EXPECT_EQ(box->fits(), 1);
    EXPECT_EQ(*root->inlineStyle().width, Length::Percent(100));
    engine().RunFrames(3);
    EXPECT_EQ(box->fits(), 1);
    // Wider than high, so the box refits once for landscape, with a reference width of 1920 in
    // place of 1080. Three frames are run to show that the fit is not repeated.
    Engine::Screen::SetResolution(1560, 720);
    engine().RunFrames(3);
    EXPECT_EQ(box->fits(), 2);
    EXPECT_FLOAT_EQ(root->inlineStyle().width->value, 1200.0f);
    EXPECT_EQ(box->Document()->panelSettings()->referenceResolution.x, 1920.0f);
    Engine::Screen::SetResolution(1000, 1000);
    engine().Step();
    EXPECT_EQ(box->fits(), 3);
    EXPECT_EQ(*root->inlineStyle().width, Length::Percent(100)) << "square is portrait";
    EXPECT_EQ(box->Document()->panelSettings()->referenceResolution.x, 1080.0f);
}

TEST_F(DebugBoxTest, UnknownOrientationFitsNothing) {
    // Set before the box starts, so not even the first fit happens. Once the override is cleared,
    // the next frame finds the 1080 by 1920 screen in portrait and fits once.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Unknown);
    auto* box = RunBox();
    EXPECT_EQ(box->fits(), 0);
    EXPECT_EQ(box->LastScreenOrientation(), Engine::ScreenOrientation::Unknown);
    Engine::Screen::ClearOrientation();
    engine().Step();
    EXPECT_EQ(box->fits(), 1);
    EXPECT_EQ(box->LastScreenOrientation(), Engine::ScreenOrientation::Portrait);
}

TEST_F(DebugBoxTest, VirtualLogCommandOpensTheConsoleWindow) {
    // Makes the console panel the receiver's opener; without it the command has nothing to open.
    ConsolePanel::ConnectVirtualLogCommand();
    Foundation::IO::CommandReceiver receiver;
    // On the main thread the window exists as soon as the call returns, with no frame in between.
    EXPECT_TRUE(receiver.OnReceiveCmd({"-virtualLog", "1"}));
    auto windows = Live<UI::Settings::Window::WindowController>();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->gameObject()->name(), "系统日志");
    EXPECT_NE(dynamic_cast<ConsolePanel*>(windows[0]->SubPanel().get()), nullptr);

    bool taken = false;
    std::thread worker([&] { taken = receiver.OnReceiveCmd({"-virtualLog", "1"}); });
    worker.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(Live<UI::Settings::Window::WindowController>().size(), 1u) << "a worker's command opens on the main thread";
    engine().Step();
    EXPECT_EQ(Live<UI::Settings::Window::WindowController>().size(), 2u);
}

TEST_F(DebugBoxTest, SetLogCacheKeepsTheLimitWhenOff) {
    // The limit is stored even though the cache is switched off. The second call replaces both
    // values.
    DebugBox::SetLogCache(false, 77);
    EXPECT_FALSE(LogCache::IsEnable());
    EXPECT_EQ(LogCache::MaxCacheSize(), 77);
    DebugBox::SetLogCache(true, 5);
    EXPECT_TRUE(LogCache::IsEnable());
    Engine::Debug::Log("seen");
    EXPECT_EQ(LogCache::Count(), 1u);
}

}  // namespace
