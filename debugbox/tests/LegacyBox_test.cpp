/*
 * Drives the immediate-mode debug box from start to close: its main window with discovered panels,
 * its single-panel windows, its alerts and its pointer blocking. Tests start the box with
 * DebugBox::RunLegacy, StartBox or OpenPanel, run engine frames, then read the shared GUI system's
 * display list or tap a text found in it. Probe panels write their hooks to one log, which shows
 * the order of calls. The log, the window ids and the panel registrations outlive a test, so the
 * fixture resets or removes them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "BoxTest.h"
#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/EventSystems/EventSystem.h"
#include "Engine/EventSystems/GraphicRaycaster.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Vantor/Annotation/DebugInjectorAttribute.h"
#include "Vantor/Box/ConsolePanelLegacy.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugWindow.h"
#include "Vantor/Box/LegacyEnvironmentPanel.h"
#include "Vantor/Box/ObsoleteDebugBox.h"

using namespace Vantor::Box;
namespace IM = Engine::IMGUI;

namespace {

// One log serves all LegacyProbe types, so hooks of different panels appear in the order they
// really ran. It is returned by reference so that the fixture can clear it.
std::vector<std::string>& LegacyLog() {
    static std::vector<std::string> log;
    return log;
}

// A legacy panel that records its hooks.
template <int N>
class LegacyProbe : public IDebugPanel {
public:
    std::string Title() const override { return "Probe" + std::to_string(N); }
    // A larger N gives a lower priority, which puts the probes in the order of N, behind the three
    // built-in panels.
    int Priority() const override { return -N; }
    int Height() const override { return 100 + N; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override { LegacyLog().push_back(Title() + ".OnInitialized"); }
    void OnEnable() override { LegacyLog().push_back(Title() + ".OnEnable"); }
    // Drawing is not logged, since it repeats on each pass and would bury the other hooks; the
    // label lets a test see it instead.
    void OnDraw() override { IM::GUILayout::Label("probe body " + std::to_string(N)); }
    void OnDisable() override { LegacyLog().push_back(Title() + ".OnDisable"); }
    void OnDestroy() override { LegacyLog().push_back(Title() + ".OnDestroy"); }
};

// Fails in its constructor, so discovery fails while creating it. The remaining members exist only
// to make the class concrete and are not reached.
class ThrowingLegacyPanel : public IDebugPanel {
public:
    ThrowingLegacyPanel() { throw std::runtime_error("no panel"); }
    std::string Title() const override { return "x"; }
    int Priority() const override { return 0; }
    int Height() const override { return 0; }
    bool InterceptTouchEvent() const override { return false; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
};

class LegacyBoxTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        LegacyLog().clear();
        // Window ids restart for each test, which lets a test expect fixed values such as 1015.
        SingleWindow::ResetIdsForTests();
    }
    void TearDown() override {
        // A registration left behind would make its probe turn up in the next test's panel list.
        for (auto token : tokens_) Vantor::Annotation::DebugInjectorAttribute::Unregister(token);
        BoxTest::TearDown();
    }
    template <class T>
    void Mark() {
        // The string is made from the number of marks so far, ZZ0 and then ZZ1, so no two marks in
        // one test share it.
        tokens_.push_back(Vantor::Annotation::DebugInjectorAttribute::Register<T>("ZZ" + std::to_string(tokens_.size())));
    }

    // Holds what the shared system drew last, so a frame has to run before a change can be seen
    // here.
    static const IM::DisplayList& Drawn() { return IM::GUISystem::Shared().displayList(); }
    static bool Shows(const std::string& text) {
        for (const auto& c : Drawn().commands) {
            if (c.kind == IM::DrawCommand::Kind::Text && c.text == text) return true;
        }
        return false;
    }
    // Taps the centre of the text command showing exactly `text`, then runs a frame.
    void TapText(const std::string& text) {
        const IM::DrawCommand* found = nullptr;
        for (const auto& c : Drawn().commands) {
            // The loop does not stop at the first match: if a text is drawn twice, the later
            // command wins, which is the one drawn on top.
            if (c.kind == IM::DrawCommand::Kind::Text && c.text == text) found = &c;
        }
        // A failed ASSERT here leaves only TapText; the calling test goes on.
        ASSERT_NE(found, nullptr) << text;
        // The point is worked out from the command before the tap, and `found` is not used
        // afterwards, since it points into a display list that a new frame may replace.
        IM::GUISystem::Shared().Tap({found->rect.x + found->rect.width / 2, found->rect.y + found->rect.height / 2});
        engine().RunFrames(1);
    }
    DebugWindow& StartBox() {
        DebugBox::RunLegacy();
        // Lets panel discovery come to an end, successfully or not, so callers can use the panel
        // list or the error state at once.
        Settle();
        auto* window = ObsoleteDebugBox::Get()->FindWindow<DebugWindow>();
        EXPECT_NE(window, nullptr);
        return *window;
    }

    std::vector<std::uint64_t> tokens_;
};

// A screen size with the expected result: one scale for both axes, and the translation x, y.
struct MatrixCase {
    float w, h, scale, x, y;
};

}  // namespace

TEST(LegacyMatrix, FitsTheDesignIntoTheScreen) {
    // The design is 480x960. In the first row 960 * 1060 / 480 = 2120, and half of the remaining
    // 220 gives y = 110, while x stays 0. In the tablet row the scaled width is 480 * 2048 / 960 =
    // 1024, and (1536 - 1024) / 2 = 256.
    const MatrixCase cases[] = {
        {1080, 2340, 1060.0f / 480, 0, 110},       // the width rule
        {1920, 1080, 1.125f, 690, 0},              // landscape
        {1536, 2048, 2048.0f / 960, 256, 0},       // a tablet: the height rule keeps the design whole
        {1080, 1920, 2.0f, 60, 0},                 // 16:9 phone, also held by its height
        {1000, 1000, 1000.0f / 960, 250.0f, 0},    // square counts as landscape
    };
    for (const auto& c : cases) {
        const auto m = ObsoleteDebugBox::CalculateMatrix(c.w, c.h);
        EXPECT_FLOAT_EQ(m.scale.x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(m.scale.y, c.scale);
        // The translation is what is left after subtracting two large numbers, so it gets a wider
        // tolerance than the scale.
        EXPECT_NEAR(m.translation.x, c.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(m.translation.y, c.y, 1e-3) << c.w << "x" << c.h;
    }
}

TEST_F(LegacyBoxTest, MatrixIsTakenOnceAndNotRefitOnRotation) {
    // The size must be set before the box starts, because the matrix is taken at that point.
    Engine::Screen::SetResolution(1080, 2340);
    DebugBox::RunLegacy();
    // A copy, so the later comparison is with the old value and not with the host's own member.
    const auto before = ObsoleteDebugBox::Get()->guiScaledMatrix();
    Engine::Screen::SetResolution(2340, 1080);
    engine().RunFrames(2);
    EXPECT_EQ(ObsoleteDebugBox::Get()->guiScaledMatrix(), before);
}

TEST_F(LegacyBoxTest, DebugWindowWaitsThenExpandsOnTheSelectedPanel) {
    // StartBox is not used here, because it would settle and skip the state in which discovery is
    // still running.
    DebugBox::RunLegacy();
    engine().RunFrames(1);
    auto* window = ObsoleteDebugBox::Get()->FindWindow<DebugWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->State, InitializeState::Initializing);
    EXPECT_EQ(window->WindowRect.x, 0);
    EXPECT_EQ(window->WindowRect.y, 76);
    window->OpenDebugPanel(0);  // before discovery ends
    engine().RunFrames(1);
    // A window opened too early expands anyway and shows the waiting text in place of a panel.
    EXPECT_TRUE(Shows("请等待..."));
    EXPECT_EQ(window->WindowRect.y, 460);

    // The window is already expanded when discovery ends, and it must then select the panel at the
    // requested index 0 without a second call.
    Settle();
    ASSERT_EQ(window->State, InitializeState::Completed);
    ASSERT_NE(window->selected(), nullptr);
    EXPECT_EQ(window->selected()->Title(), "系统日志");  // highest priority first
    // The window is 65 higher than its panel, and it is centred vertically in the 960-high design.
    const float height = static_cast<float>(window->selected()->Height() + 65);
    EXPECT_EQ(window->WindowRect.height, height);
    EXPECT_EQ(window->WindowRect.y, (960 - height) / 2);
    EXPECT_TRUE(Shows("开发环境"));
    EXPECT_TRUE(Shows("公共库配置"));

    // The menu selects another panel; "返回" collapses to the last collapsed place.
    TapText("开发环境");
    EXPECT_EQ(window->selected()->Title(), "开发环境");
    engine().RunFrames(1);
    TapText("返回");
    EXPECT_FALSE(window->isExpand());
    // A collapsed window has no selected panel, and the old position comes back from before it
    // expanded.
    EXPECT_EQ(window->selected(), nullptr);
    EXPECT_EQ(window->WindowRect.x, 0);
    EXPECT_EQ(window->WindowRect.y, 76);
    // Collapsing sets the badge's width; the next pass fits the height to the content.
    window->OpenDebugPanel(1);
    // No frame runs between the collapse and the checks, so they see only what the collapse itself
    // sets.
    ObsoleteDebugBox::BackDebugWindow();
    EXPECT_EQ(window->WindowRect.width, 76);
    EXPECT_EQ(window->WindowRect.y, 76);
}

TEST_F(LegacyBoxTest, FrameRateButtonExpandsAndHooksRunInOrder) {
    Mark<LegacyProbe<1>>();
    Mark<LegacyProbe<2>>();
    DebugWindow& window = StartBox();
    // Three built-in panels and two probes; sorted by priority, the probes are at indexes 3 and 4.
    ASSERT_EQ(window.debugPanels().size(), 5u);
    // Discovery initializes the panels but enables none of them; that waits until one is selected.
    EXPECT_EQ(LegacyLog(), (std::vector<std::string>{"Probe1.OnInitialized", "Probe2.OnInitialized"}));
    engine().RunFrames(1);
    // The collapsed window shows the frame rate as its button, so the current number is the text
    // to tap.
    TapText(std::to_string(window.fpsCalculator().FPS));
    ASSERT_TRUE(window.isExpand());
    window.OnSelectedPanel(window.debugPanels()[3]);
    // Selecting the second probe first disables the one selected before it.
    window.OnSelectedPanel(window.debugPanels()[4]);
    ObsoleteDebugBox::CloseWindow<DebugWindow>();
    EXPECT_EQ(ObsoleteDebugBox::Get()->FindWindow<DebugWindow>(), nullptr);
    // A panel is disabled before the next is enabled. Closing the window disables the selected
    // Probe2 and then destroys both probes in list order, including Probe1, which was no longer
    // selected.
    EXPECT_EQ(LegacyLog(), (std::vector<std::string>{"Probe1.OnInitialized", "Probe2.OnInitialized", "Probe1.OnEnable",
                                                    "Probe1.OnDisable", "Probe2.OnEnable", "Probe2.OnDisable",
                                                    "Probe1.OnDestroy", "Probe2.OnDestroy"}));
    EXPECT_EQ(window.State, InitializeState::Idle);
}

TEST_F(LegacyBoxTest, SixPanelsGoIntoAScrollingMenu) {
    Mark<LegacyProbe<1>>();
    Mark<LegacyProbe<2>>();
    DebugWindow& five = StartBox();
    five.OpenDebugPanel(0);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("Probe2"));
    // The count is kept as a number, because the display list changes with the next window.
    const auto before = Drawn().commands.size();
    // Closing the window lets the next StartBox create a new one, whose discovery also finds the
    // third probe.
    ObsoleteDebugBox::CloseWindow<DebugWindow>();

    Mark<LegacyProbe<3>>();
    DebugWindow& six = StartBox();
    ASSERT_EQ(six.debugPanels().size(), 6u);
    six.OpenDebugPanel(0);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("Probe3"));
    // The menu row is clipped to its 24-high view.
    for (const auto& c : Drawn().commands) {
        if (c.kind == IM::DrawCommand::Kind::Text && c.text == "系统日志") {
            // The clip is in screen pixels, so the 24 design units are multiplied by the matrix
            // scale; half a pixel is allowed for rounding.
            EXPECT_LE(c.clip.height, 24 * ObsoleteDebugBox::Get()->guiScaledMatrix().scale.y + 0.5);
        }
    }
    EXPECT_GT(Drawn().commands.size(), before);
}

TEST_F(LegacyBoxTest, FailedDiscoveryShowsTheError) {
    Mark<ThrowingLegacyPanel>();
    DebugWindow& window = StartBox();
    EXPECT_EQ(window.State, InitializeState::Error);
    // The constructor's exception is reported once and does not reach the test.
    EXPECT_EQ(unhandled_.size(), 1u);
    // After a failed discovery the window can still be opened, and it shows the error text instead
    // of panels.
    window.OpenDebugPanel(0);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("扫描面板出错了，请检查."));
}

TEST_F(LegacyBoxTest, SingleWindowsAreOnePerPanelType) {
    EXPECT_TRUE(DebugBox::OpenPanel<LegacyEnvironmentPanel>());
    EXPECT_TRUE(DebugBox::OpenPanel<ConsolePanelLegacy>());
    // A second request for an open panel type succeeds without adding a window, so the count below
    // is 2.
    EXPECT_TRUE(DebugBox::OpenPanel<LegacyEnvironmentPanel>());
    // The interface itself cannot be created as a panel, so the call returns false.
    EXPECT_FALSE(DebugBox::OpenPanel<IDebugPanel>());
    auto* host = ObsoleteDebugBox::Get();
    ASSERT_EQ(host->windowDelegates().size(), 2u);
    auto* environment = host->FindSingleWindowByPanel<LegacyEnvironmentPanel>();
    auto* console = host->FindSingleWindowByPanel<ConsolePanelLegacy>();
    ASSERT_NE(environment, nullptr);
    ASSERT_NE(console, nullptr);
    // Ids follow the order of opening, starting from the value that SetUp restores.
    EXPECT_EQ(environment->WindowId(), 1015);
    EXPECT_EQ(console->WindowId(), 1016);
    EXPECT_EQ(environment->WindowTitle(), "开发环境");
    // 895 is 960 - 65, so the window with its 320-high panel is centred: (895 - 320) / 2 = 287.5.
    EXPECT_EQ(environment->WindowRect.y, (895 - 320) / 2.0f);
    EXPECT_EQ(environment->WindowRect.height, 320 + 65);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("设备信息"));

    // Both open windows are of this type, so it cannot say which one to close; CloseSingleWindow
    // tells them apart by panel type.
    EXPECT_THROW(DebugBox::CloseWindow<SingleWindow>(), std::logic_error);
    DebugBox::CloseSingleWindow<IDebugPanel>();  // no window's panel is exactly that type
    EXPECT_EQ(host->windowDelegates().size(), 2u);
    DebugBox::CloseSingleWindow<ConsolePanelLegacy>();
    EXPECT_EQ(host->windowDelegates().size(), 1u);
    EXPECT_EQ(host->FindSingleWindowByPanel<ConsolePanelLegacy>(), nullptr);
}

TEST_F(LegacyBoxTest, CloseButtonClosesTheWindowAfterItsPass) {
    Mark<LegacyProbe<1>>();
    DebugBox::OpenPanel<LegacyProbe<1>>();
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("probe body 1"));
    TapText("关闭");
    EXPECT_TRUE(ObsoleteDebugBox::Get()->windowDelegates().empty());
    // The close button runs the same hooks as closing by call: disable first, then destroy.
    EXPECT_EQ(LegacyLog(), (std::vector<std::string>{"Probe1.OnInitialized", "Probe1.OnEnable", "Probe1.OnDisable",
                                                    "Probe1.OnDestroy"}));
    // The body was part of the pass that handled the tap, so only a later frame can show that it
    // is gone.
    engine().RunFrames(1);
    EXPECT_FALSE(Shows("probe body 1"));
}

TEST_F(LegacyBoxTest, AlertsStackNewestFirstAndWaitAfterADismissal) {
    DebugBox::RunLegacy();
    ObsoleteDebugBox::Alert("first", MessageType::Info);
    // A blank text and a missing one add no message, which leaves two on the stack.
    ObsoleteDebugBox::Alert("   ", MessageType::Info);
    ObsoleteDebugBox::Alert(std::nullopt, MessageType::Info);
    ObsoleteDebugBox::Alert("second", MessageType::Warning);
    auto* alerts = ObsoleteDebugBox::Get()->FindWindow<AlertWindow>();
    ASSERT_NE(alerts, nullptr);
    EXPECT_EQ(alerts->alertsManager().Messages.size(), 2u);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("second"));
    // Only the newest message is shown; the older one waits beneath it.
    EXPECT_FALSE(Shows("first"));
    EXPECT_TRUE(Shows("提示"));
    for (const auto& c : Drawn().commands) {
        if (c.text == "second") {
            EXPECT_EQ(c.color, AlertsManager::ColorOf(MessageType::Warning));
        }
    }
    TapText("确定");
    // The next message appears after a short wait. It is still hidden 0.1 after the frame run by
    // the tap, and it must be visible another 0.2 later.
    engine().RunFrames(1, 0.1);
    EXPECT_FALSE(Shows("first"));
    engine().RunFrames(2, 0.1);
    EXPECT_TRUE(Shows("first"));
    // The alert is back at its resting position when the next message is shown.
    EXPECT_EQ(alerts->alertsManager().alertRect().x, 100);
    EXPECT_EQ(alerts->alertsManager().alertRect().y, 400);
    TapText("确定");
    // Empty: the window closes itself (after its pass) and the next alert opens a new one.
    engine().RunFrames(1);
    EXPECT_EQ(ObsoleteDebugBox::Get()->FindWindow<AlertWindow>(), nullptr);
    ObsoleteDebugBox::Alert("third", MessageType::Error);
    EXPECT_NE(ObsoleteDebugBox::Get()->FindWindow<AlertWindow>(), nullptr);
}

TEST_F(LegacyBoxTest, ThrowingActionIsSwallowedAndTheStackPops) {
    auto slice = std::make_shared<MessageSlice>(MessageType::Error, "boom?", "throw",
                                                std::function<void()>([] { throw std::runtime_error("boom"); }));
    ObsoleteDebugBox::Message(slice);
    engine().RunFrames(1);
    EXPECT_TRUE(Shows("boom?"));
    TapText("throw");
    auto* alerts = ObsoleteDebugBox::Get()->FindWindow<AlertWindow>();
    // Both outcomes are accepted: the empty window may already have closed itself, or it may still
    // be waiting to. The null test comes first, so a closed window is not read.
    EXPECT_TRUE(alerts == nullptr || alerts->alertsManager().Messages.empty());
    // The exception from the action is not reported as unhandled either.
    EXPECT_TRUE(unhandled_.empty());
    engine().RunFrames(2);
    EXPECT_EQ(ObsoleteDebugBox::Get()->FindWindow<AlertWindow>(), nullptr);
}

namespace {
// A full-screen game button on an overlay canvas.
int* MakeGameButton() {
    // Static, so the listener can count without a capture and the returned pointer stays valid.
    // All calls share the counter, hence the reset on the next line.
    static int clicks = 0;
    clicks = 0;
    auto* canvasObject = Engine::GameObject::Create("GameCanvas");
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::EventSystems::GraphicRaycaster>();
    auto* buttonObject = Engine::GameObject::Create("GameButton");
    buttonObject->SetParent(canvasObject);
    buttonObject->AddComponent<Engine::RectTransform>();
    buttonObject->AddComponent<Engine::Image>();
    buttonObject->AddComponent<Engine::Button>()->onClick().AddListener([] { ++clicks; });
    return &clicks;
}
}  // namespace

TEST_F(LegacyBoxTest, PointerBlocking) {
    int* clicks = MakeGameButton();
    using Engine::EventSystems::EventSystem;
    // The middle of a 1080x1920 screen, which is covered by the game button.
    const Engine::Vector2 centre{540, 960};
    // Tap returns the object it hit, and null when something blocks the pointer.
    EXPECT_NE(EventSystem::Tap(centre), nullptr);
    EXPECT_EQ(*clicks, 1);

    // The collapsed main window blocks nothing.
    DebugWindow& window = StartBox();
    EventSystem::Tap(centre);
    EXPECT_EQ(*clicks, 2);

    // Expanded, it blocks only while the selected panel intercepts.
    window.OpenDebugPanel(0);  // the console: intercepts
    EXPECT_EQ(EventSystem::Tap(centre), nullptr);
    EXPECT_EQ(*clicks, 2);
    for (const auto& panel : window.debugPanels()) {
        // Looked up by title, so the check does not depend on the panel's place in the list.
        if (panel->Title() == "开发环境") window.OnSelectedPanel(panel);
    }
    EventSystem::Tap(centre);
    EXPECT_EQ(*clicks, 3);
    const auto hits = EventSystem::RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "GameButton");

    // An open alert blocks.
    ObsoleteDebugBox::Alert("wait", MessageType::Info);
    // The environment panel is still selected and lets touches through, so the block comes from
    // the alert alone. The game button remains in the hits, behind the blocker with its higher
    // sorting order.
    const auto blocked = EventSystem::RaycastAll(centre);
    ASSERT_EQ(blocked.size(), 2u);
    EXPECT_EQ(blocked.front().sortingOrder, ObsoleteDebugBox::SortingOrder);
    EXPECT_EQ(EventSystem::Tap(centre), nullptr);
    EXPECT_EQ(*clicks, 3);
}
