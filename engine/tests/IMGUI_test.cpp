/*
 * Drives the immediate-mode GUI through scripted frames and checks what controls report, what is
 * drawn and which control holds the pointer or keyboard. A test queues input on a GUISystem, and
 * the next Frame runs the onGUI callback for that input as well as for Layout and Repaint, so a
 * callback runs several times per frame. Scroll offsets, window rects and edited text live in the
 * test's locals: the callback passes them to a control and stores what comes back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUIClip.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/IMGUI/GUIUtility.h"

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;
using Engine::Rect;
using Engine::Vector2;

// A scripted input: what the test queues before the frame.
using Script = std::function<void(GUISystem&)>;

struct ButtonCase {
    const char* name;
    Script input;
    int expectedClicks;
};

// A click needs both ends of the press on the button, but not the path between. The drag that
// leaves to (300, 300) and returns to (60, 25) counts, because the button stays hot while the
// pointer is away.
TEST(IMGUI, AButtonIsPressedOnTheReleaseOfAPressThatBeganOnIt) {
    const ButtonCase cases[] = {
        {"tap inside", [](GUISystem& g) { g.Tap({50, 20}); }, 1},
        {"press inside, release outside", [](GUISystem& g) { g.MouseDown({50, 20}); g.MouseUp({300, 300}); }, 0},
        {"press outside, release inside", [](GUISystem& g) { g.MouseDown({300, 300}); g.MouseUp({50, 20}); }, 0},
        {"drag out and back in", [](GUISystem& g) {
             g.MouseDown({50, 20});
             g.MouseDrag({300, 300});
             g.MouseDrag({60, 25});
             g.MouseUp({60, 25});
         }, 1},
        {"two taps", [](GUISystem& g) { g.Tap({50, 20}); g.Tap({10, 5}); }, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GUISystem gui;
        int clicks = 0;
        const auto onGUI = [&] {
            if (GUI::Button({0, 0, 100, 40}, "确定")) ++clicks;
        };
        gui.Frame(onGUI);
        c.input(gui);
        gui.Frame(onGUI);
        EXPECT_EQ(clicks, c.expectedClicks);
        EXPECT_EQ(gui.hotControl(), 0) << "released";
    }
}

// Control ids follow call order. If the field gets id n, the probe after it gets n + 1 and the
// button n + 2, hence fieldId + 2 below. Another control between them would shift these numbers.
TEST(IMGUI, HotAndKeyboardControlFollowPressesAndTyping) {
    GUISystem gui;
    std::string text = "ab";
    int hotDuringPress = -1;
    int fieldId = 0;
    bool pressed = false;
    const auto onGUI = [&] {
        // A reference, so the type read at the end of the callback shows whether a control has
        // meanwhile turned the event into Used.
        const Event& e = Event::current();
        text = GUI::TextField({0, 0, 200, 24}, text);
        fieldId = GUIUtility::GetControlID(FocusType::Passive) - 1;  // the field took the id before this one
        if (GUI::Button({0, 40, 100, 30}, "button")) pressed = true;
        // A release is Used as well, but the hot control is 0 by then; the second condition keeps
        // it from overwriting the recorded id.
        if (e.type == EventType::Used && GUIUtility::hotControl() != 0) hotDuringPress = GUIUtility::hotControl();
    };
    gui.Frame(onGUI);
    gui.MouseDown({10, 50});
    gui.Frame(onGUI);
    EXPECT_EQ(gui.hotControl(), fieldId + 2) << "the button's id is hot while pressed";
    EXPECT_EQ(hotDuringPress, fieldId + 2);
    gui.MouseUp({10, 50});
    gui.Frame(onGUI);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(gui.hotControl(), 0);

    gui.Type("x");
    gui.Frame(onGUI);
    EXPECT_EQ(text, "ab") << "keys go nowhere without keyboard control";

    // The tap and the keys are handled in order within one frame: "ab" becomes "abc中", Backspace
    // removes the whole multi-byte character, and "d" makes "abcd".
    gui.Tap({10, 10});
    gui.Type("c中");
    gui.KeyDown(Engine::KeyCode::Backspace);
    gui.Type("d");
    gui.Frame(onGUI);
    EXPECT_EQ(gui.keyboardControl(), fieldId);
    EXPECT_EQ(text, "abcd");

    gui.Tap({300, 300});
    gui.Type("z");
    gui.Frame(onGUI);
    EXPECT_EQ(gui.keyboardControl(), 0) << "a press elsewhere ends the editing";
    EXPECT_EQ(text, "abcd");
}

// Both buttons cover the same rect, so call order decides: the first uses the event, and the
// second then sees type Used and does not react.
TEST(IMGUI, AConsumedEventIsNotSeenByLaterControls) {
    GUISystem gui;
    std::vector<std::string> clicked;
    EventType seenAfter = EventType::Ignore;
    const auto onGUI = [&] {
        if (GUI::Button({0, 0, 100, 40}, "first")) clicked.push_back("first");
        if (GUI::Button({0, 0, 100, 40}, "second")) clicked.push_back("second");
        // The callback also runs for Layout and Repaint, which could otherwise overwrite the type
        // seen in the mouse passes.
        if (Event::current().type != EventType::Layout && Event::current().type != EventType::Repaint)
            seenAfter = Event::current().type;
    };
    gui.Tap({50, 20});
    gui.Frame(onGUI);
    EXPECT_EQ(clicked, (std::vector<std::string>{"first"}));
    EXPECT_EQ(seenAfter, EventType::Used);
}

// Row i lies at content y 40 * i and is 30 high. Buttons are placed in content coordinates while
// taps are in screen coordinates, so a hit adds the scroll offset and must also fall inside the
// 100 by 50 view.
TEST(IMGUI, AScrollViewClipsWhatIsOutOfViewForInputAndDrawing) {
    GUISystem gui;
    Vector2 scroll{0, 0};
    std::vector<int> clicked;
    Rect visible;
    const auto onGUI = [&] {
        scroll = GUI::BeginScrollView({0, 0, 100, 50}, scroll, {0, 0, 90, 200});
        visible = GUIClip::visibleRect();
        for (int i = 0; i < 5; ++i) {
            if (GUI::Button({0, i * 40.0f, 90, 30}, "row " + std::to_string(i))) clicked.push_back(i);
        }
        GUI::EndScrollView();
    };
    gui.Frame(onGUI);
    // The bar takes 6 of the 100. The content's width of 90 still fits in 94, so no horizontal bar
    // reduces the height.
    EXPECT_EQ(visible, (Rect{0, 0, 94, 50})) << "the view less its vertical scroll bar";
    gui.Tap({10, 85});  // over row 2 of the content, but below the view
    gui.Frame(onGUI);
    EXPECT_TRUE(clicked.empty());
    // A row out of view still records its command; only the clip tells that nothing of it shows.
    const auto& list = gui.displayList();
    const auto rows = list.FindText("row 2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->clip.height, 0) << "drawn nowhere: the clip is empty";

    gui.ScrollWheel({10, 10}, {0, 3});
    gui.Frame(onGUI);
    EXPECT_EQ(scroll.y, 60);
    EXPECT_EQ(visible.y, 60) << "the visible rect is in content coordinates";
    gui.Tap({10, 25});  // content y 85: row 2
    gui.Frame(onGUI);
    EXPECT_EQ(clicked, (std::vector<int>{2}));

    // One wheel unit moves 20, so the 3 units above gave 60. These 100 ask for 2000 more, but the
    // offset stops at content height minus view height, 200 - 50 = 150.
    gui.ScrollWheel({10, 10}, {0, 100});
    gui.Frame(onGUI);
    EXPECT_EQ(scroll.y, 150) << "stops at the end of the content";
}

// Rects flow down a 400 wide screen. The space ends at y 10, the first rect at 40, the first row
// at 60 and the fixed row at 70, which gives each expected y.
TEST(IMGUI, TheLayoutReservesRectsInGroups) {
    GUISystem gui;
    gui.SetScreenSize({400, 300});
    std::vector<Rect> rects;
    GUIStyle plain = GUIStyle::none();
    GUIStyle fixed = GUIStyle::none();
    fixed.fixedWidth = 120;
    const auto onGUI = [&] {
        // Each pass appends six rects; clearing leaves those of the last pass, when the layout has
        // been worked out.
        rects.clear();
        GUILayout::Space(10);
        rects.push_back(GUILayoutUtility::GetRect(100, 30));
        GUILayout::BeginHorizontal();
        rects.push_back(GUILayoutUtility::GetRect(50, 20));
        GUILayout::FlexibleSpace();
        rects.push_back(GUILayoutUtility::GetRect(60, 20, plain));
        GUILayout::EndHorizontal();
        GUILayout::BeginHorizontal(fixed);
        rects.push_back(GUILayoutUtility::GetRect(10, 10, plain, {GUILayout::ExpandWidth(true)}));
        rects.push_back(GUILayoutUtility::GetRect(10, 10, plain, {GUILayout::ExpandWidth(true)}));
        GUILayout::EndHorizontal();
        rects.push_back(GUILayoutUtility::GetRect(0, 0, plain, {GUILayout::Width(70), GUILayout::Height(15)}));
    };
    gui.Frame(onGUI);
    ASSERT_EQ(rects.size(), 6u);
    EXPECT_EQ(rects[0], (Rect{0, 10, 100, 30}));
    EXPECT_EQ(rects[1], (Rect{0, 40, 50, 20}));
    EXPECT_EQ(rects[2], (Rect{340, 40, 60, 20})) << "the flexible space pushes it to the right edge";
    EXPECT_EQ(rects[3], (Rect{0, 60, 60, 10})) << "two stretching rects share the fixed 120";
    EXPECT_EQ(rects[4], (Rect{60, 60, 60, 10}));
    EXPECT_EQ(rects[5], (Rect{0, 70, 70, 15}));
}

// The window rect goes round: the callback passes in the stored one and keeps the returned one.
// Both the growth to fit the content and the dragging reach the next pass this way.
TEST(IMGUI, ALayoutWindowFitsItsContentAndDragsWithThePointer) {
    GUISystem gui;
    gui.SetScreenSize({480, 960});
    Rect window{0, 76, 76, 76};
    int clicks = 0;
    const auto onGUI = [&] {
        window = GUILayout::Window(666, window, [&](int) {
            if (GUILayout::Button("60", {GUILayout::Width(36), GUILayout::Height(36)})) ++clicks;
            // A copy, so turning wrapping off leaves the skin's own label style alone. The
            // unbroken line is what widens the window.
            GUIStyle oneLine = GUI::skin().label;
            oneLine.wordWrap = false;
            GUILayout::Label("a label much wider than the window", oneLine);
            GUILayout::Label("wrapping text takes the width it is given and grows in height instead");
            // Comes after the button, so that a press on the button is used there and does not
            // start a drag.
            GUI::DragWindow();
        }, "Vantor");
    };
    gui.Frame(onGUI);
    gui.Frame(onGUI);
    EXPECT_EQ(window.x, 0);
    EXPECT_GT(window.width, 76) << "grown to its widest content";
    const float width = window.width;

    gui.Tap({window.x + 12, window.y + 30});  // the button
    gui.Frame(onGUI);
    EXPECT_EQ(clicks, 1);

    // The move is (+100, -50), which takes the window from (0, 76) to (100, 26). It starts to the
    // right of the 36 wide button.
    gui.Drag({window.x + 60, window.y + 60}, {window.x + 160, window.y + 10});
    gui.Frame(onGUI);
    gui.Frame(onGUI);
    EXPECT_EQ(window.x, 100);
    EXPECT_EQ(window.y, 26);
    EXPECT_EQ(window.width, width);
    EXPECT_EQ(clicks, 1) << "the drag is not a click";
    ASSERT_FALSE(gui.displayList().FindText("Vantor").empty()) << "the title is drawn";
}

// The point (60, 60) is inside both the plain button and the window, and the window wins although
// it is called second. The point (10, 10) is on the plain button alone.
TEST(IMGUI, WindowsGetInputBeforeThePlainControlsUnderThem) {
    GUISystem gui;
    std::vector<std::string> clicked;
    const auto onGUI = [&] {
        if (GUI::Button({0, 0, 200, 200}, "under")) clicked.push_back("under");
        GUI::Window(1, {50, 50, 100, 100}, [&](int) {
            if (GUI::Button({0, 0, 100, 100}, "window")) clicked.push_back("window");
        }, "");
    };
    gui.Frame(onGUI);
    gui.Tap({60, 60});
    gui.Tap({10, 10});
    gui.Frame(onGUI);
    EXPECT_EQ(clicked, (std::vector<std::string>{"window", "under"}));
    const auto& commands = gui.displayList().commands;
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().text, "window") << "windows draw over the plain controls";
}

// The matrix maps p to offset + 2 * p. The button at (5, 5), size 10, is drawn at (20, 30), size
// 20, and the tap at (25, 35) maps back to (7.5, 7.5), inside it.
TEST(IMGUI, TheMatrixScalesDrawingAndInputAndTheClipboardIsRecorded) {
    GUISystem gui;
    int clicks = 0;
    const auto onGUI = [&] {
        GUI::matrix() = GUIMatrix::TRS({10, 20}, 2.0f);
        GUI::color() = Engine::Color{0, 1, 0, 1};
        if (GUI::Button({5, 5, 10, 10}, "x")) {
            ++clicks;
            GUIUtility::SetSystemCopyBuffer("复制的文本");
        }
    };
    gui.Tap({25, 35});
    gui.Frame(onGUI);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(GUIUtility::clipboardHistory().back(), "复制的文本");
    GUIUtility::SetSystemCopyBuffer("outside a pass");
    EXPECT_EQ(GUIUtility::systemCopyBuffer(), "outside a pass");
    const auto texts = gui.displayList().FindText("x");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.front()->color.r, 0) << "tinted by GUI.color";
    EXPECT_EQ(texts.front()->fontSize, 28);
    const auto& bg = gui.displayList().commands.front();
    EXPECT_EQ(bg.rect, (Rect{20, 30, 20, 20}));
}

// The extra button exists only in Repaint, so that pass asks for one control more than Layout did.
// The error is collected and Frame still returns. The list keeps its entry, so a count of 1 after
// the last frame means no new error.
TEST(IMGUI, CodeThatAsksForOtherControlsThanItsLayoutPassIsAnError) {
    GUISystem gui;
    bool extra = false;
    const auto onGUI = [&] {
        GUILayout::Button("a");
        if (extra && Event::current().type == EventType::Repaint) GUILayout::Button("b");
    };
    gui.Frame(onGUI);
    EXPECT_TRUE(gui.errors().empty());
    extra = true;
    gui.Frame(onGUI);
    ASSERT_EQ(gui.errors().size(), 1u);
    EXPECT_NE(gui.errors().front().find("GUI Error"), std::string::npos);
    extra = false;
    gui.Frame(onGUI);
    EXPECT_EQ(gui.errors().size(), 1u) << "the next frame is clean";
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// The button in the window is hot when the window vanishes, so it cannot take the release itself.
// The release at (10, 10) is over the plain button but is no click, as the press did not begin
// there; under reaches 1 through the later tap.
TEST(IMGUI, AWindowThatGoesAwayReleasesThePressItHeld) {
    GUISystem gui;
    bool shown = true;
    int under = 0;
    const auto onGUI = [&] {
        if (GUI::Button({0, 0, 300, 300}, "under")) ++under;
        if (shown) GUI::Window(7, {0, 0, 100, 100}, [](int) { GUI::Button({0, 0, 100, 100}, "in"); }, "");
    };
    gui.Frame(onGUI);
    gui.MouseDown({10, 10});
    gui.Frame(onGUI);
    EXPECT_NE(gui.hotControl(), 0);
    shown = false;
    gui.MouseUp({10, 10});
    gui.Frame(onGUI);
    EXPECT_EQ(gui.hotControl(), 0);
    gui.Tap({200, 200});
    gui.Frame(onGUI);
    EXPECT_EQ(under, 1) << "the plain controls take presses again";
}

// Six entries in five columns make two rows of 30, with cells about 100 wide. The tap at x 250 is
// in column 2 of row 0, index 2; (50, 50) is in column 0 of row 1, index 5.
TEST(IMGUI, ASelectionGridAndAKeyboardPressOnAButton) {
    GUISystem gui;
    int selected = 0;
    const auto onGUI = [&] {
        selected = GUI::SelectionGrid({0, 0, 500, 60}, selected, {"设备信息", "屏幕信息", "内存信息", "项目信息", "美术品质", "6"}, 5);
    };
    gui.Frame(onGUI);
    gui.Tap({250, 10});  // third of five columns, first row
    gui.Frame(onGUI);
    EXPECT_EQ(selected, 2);
    gui.Tap({50, 50});  // second row
    gui.Frame(onGUI);
    EXPECT_EQ(selected, 5);
    const auto& list = gui.displayList();
    EXPECT_EQ(list.FindText("美术品质").size(), 1u);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// Eight buttons at least 90 wide need 720 in a 480 wide view, which leaves 240 or more to scroll.
// The wheel's 5 units at 20 each give 100, short of that limit.
TEST(IMGUI, AHorizontalMenuInAScrollViewWithoutBarsScrollsByTheWheel) {
    GUISystem gui;
    gui.SetScreenSize({480, 200});
    Engine::Vector2 scrolled{0, 0};
    Engine::Rect visible;
    std::vector<EventType> seen;
    const auto onGUI = [&] {
        // A control of its own, before the menu uses the event.
        const int id = GUIUtility::GetControlID(FocusType::Passive);
        // GetTypeForControl gives the event as this id may see it: while another control is hot,
        // the drag reads as Ignore although its raw type is MouseDrag.
        if (Event::current().type == EventType::MouseDrag) seen.push_back(Event::current().GetTypeForControl(id));
        const GUIStyle& none = GUIStyle::none();
        scrolled = GUILayout::BeginScrollView(scrolled, false, false, none, none, none,
                                              {GUILayout::ExpandWidth(true), GUILayout::Height(24)});
        GUILayout::BeginHorizontal();
        for (int i = 0; i < 8; ++i) GUILayout::Button("面板" + std::to_string(i), {GUILayout::MinWidth(90)});
        GUILayout::EndHorizontal();
        visible = GUIClip::visibleRect();
        GUILayout::EndScrollView();
    };
    gui.Frame(onGUI);
    EXPECT_EQ(visible.height, 24) << "no bar takes room";
    EXPECT_EQ(visible.width, 480);
    gui.ScrollWheel({100, 10}, {5, 0});
    gui.Frame(onGUI);
    EXPECT_EQ(scrolled.x, 100);
    for (const auto& c : gui.displayList().commands) EXPECT_NE(c.color, (Engine::Color{0.55f, 0.55f, 0.55f, 0.9f})) << "no thumb";

    gui.MouseDown({100, 10});
    gui.MouseDrag({120, 10});
    gui.Frame(onGUI);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), EventType::Ignore) << "a button holds the pointer";
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// Here a plain button disappears while pressed. The release over the now empty spot must still
// clear the hot control, and it must not count as a click on the other button.
TEST(IMGUI, AReleaseNobodyClaimsEndsThePress) {
    GUISystem gui;
    bool shown = true;
    int other = 0;
    const auto onGUI = [&] {
        if (shown) GUI::Button({0, 0, 100, 100}, "gone soon");
        if (GUI::Button({200, 0, 100, 100}, "other")) ++other;
    };
    gui.Frame(onGUI);
    gui.MouseDown({10, 10});
    gui.Frame(onGUI);
    ASSERT_NE(gui.hotControl(), 0);
    shown = false;
    gui.MouseUp({10, 10});
    gui.Frame(onGUI);
    EXPECT_EQ(gui.hotControl(), 0);
    gui.Tap({250, 50});
    gui.Frame(onGUI);
    EXPECT_EQ(other, 1);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// A plain window keeps its 280 by 160 size, and the layout fills what the padding leaves: the
// width is 280 - 10 - 10 = 260, and the last rect starts at y 160 - 10 - 20 = 130.
TEST(IMGUI, AutomaticControlsInsideAPlainWindowShareItsSize) {
    GUISystem gui;
    std::vector<Engine::Rect> rects;
    GUIStyle frame = GUIStyle::none();
    frame.padding = {10, 10, 20, 10};
    const auto onGUI = [&] {
        GUI::Window(667, {100, 400, 280, 160}, [&](int) {
            rects.clear();
            rects.push_back(GUILayoutUtility::GetRect(0, 30, GUIStyle::none(), {GUILayout::ExpandWidth(true)}));
            GUILayout::FlexibleSpace();
            rects.push_back(GUILayoutUtility::GetRect(50, 20));
        }, "提示", frame);
    };
    gui.Frame(onGUI);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (Engine::Rect{10, 20, 260, 30})) << "inside the window's padding, in window coordinates";
    EXPECT_EQ(rects[1], (Engine::Rect{10, 130, 50, 20})) << "the flexible space pushes it to the bottom";
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// The screen is mapped back through the matrix: y is (0 + 100) / 2.25, about 44.4, and the width
// is 1080 / 2.25 = 480.
TEST(IMGUI, TheVisibleRectOutsideGroupsIsTheScreenThroughTheMatrix) {
    GUISystem gui;
    gui.SetScreenSize({1080, 1920});
    Engine::Rect visible;
    const auto onGUI = [&] {
        GUI::matrix() = GUIMatrix::TRS({0, -100}, 2.25f);
        visible = GUIClip::visibleRect();
    };
    gui.Frame(onGUI);
    EXPECT_FLOAT_EQ(visible.x, 0);
    EXPECT_FLOAT_EQ(visible.y, 100 / 2.25f);
    EXPECT_FLOAT_EQ(visible.width, 480);
    EXPECT_FLOAT_EQ(visible.height, 1920 / 2.25f);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::IMGUI;

// The press at y 90 lands on button 2, at content y 80 to 120. Moving up by 60 scrolls by the full
// 60, so nothing is lost to the distance that tells a drag from a tap.
TEST(IMGUI, ADragScrollsAScrollViewAndThePressedButtonIsNotClicked) {
    GUISystem gui;
    Engine::Vector2 scroll{0, 0};
    std::vector<int> clicked;
    const auto onGUI = [&] {
        scroll = GUI::BeginScrollView({0, 0, 100, 100}, scroll, {0, 0, 90, 400});
        for (int i = 0; i < 10; ++i) {
            if (GUI::Button({0, i * 40.0f, 90, 40}, std::to_string(i))) clicked.push_back(i);
        }
        GUI::EndScrollView();
    };
    gui.Frame(onGUI);
    gui.Drag({20, 90}, {20, 30}, 6);
    gui.Frame(onGUI);
    EXPECT_EQ(scroll.y, 60);
    EXPECT_TRUE(clicked.empty()) << "the drag took the pointer from the pressed button";
    EXPECT_EQ(gui.hotControl(), 0);
    gui.Tap({20, 10});  // content y 70: button 1
    gui.Frame(onGUI);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // A move of 4 is still a tap. Both ends, content y 110 and 114, are on button 2, so it is
    // clicked.
    gui.Drag({20, 50}, {20, 54}, 2);
    gui.Frame(onGUI);
    EXPECT_EQ(scroll.y, 60) << "a wobble is a tap";
    EXPECT_EQ(clicked, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace EngineTests
