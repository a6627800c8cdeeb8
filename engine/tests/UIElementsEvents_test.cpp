/*
 * Feeds pointer, text and key input straight into a Panel, with no engine running, and checks how
 * events travel and what controls make of them. Input is hit-tested against the layout, goes down
 * from the root to the target and then back up, unless a callback stops it or an element holds the
 * pointer. Elements may be removed or moved by their own handlers, and the tree is tidied up when
 * the dispatch ends. Animation time comes from the values passed to Tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/Manipulator.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"
#include "Engine/UIElements/ValueAnimation.h"
#include "Tasks/Unhandled.h"
#include "UIElementsFixture.h"

namespace EngineTests {
namespace {

using namespace Engine::UIElements;
using Engine::Vector2;

// Drags its target by the pointer, the way the debug box's badge moves: press (filtered) captures,
// moves set left/top, release ends it. Every handled event stops there.
class Dragger final : public PointerManipulator {
public:
    // Accepts button 0 with no modifier keys. CanStartManipulation checks presses against this
    // list, which is why a drag with Control held is refused.
    Dragger() { activators.push_back({0, Engine::EventModifiers::None, 0}); }
    bool active = false;

protected:
    void RegisterCallbacksOnTarget() override {
        Register<PointerDownEvent>([this](PointerDownEvent& e) {
            // Swallows another press during a drag, so it cannot overwrite start_ and make the
            // element jump.
            if (active) {
                e.StopImmediatePropagation();
                return;
            }
            if (!CanStartManipulation(e)) return;
            // Remembers where inside the element it was gripped; the moves keep this point under
            // the pointer.
            start_ = e.localPosition;
            active = true;
            // From here on moves reach the target even when the pointer is no longer over it.
            target()->CapturePointer(e.pointerId);
            e.StopPropagation();
        });
        Register<PointerMoveEvent>([this](PointerMoveEvent& e) {
            if (!active) return;
            const auto& layout = target()->layout();
            // Local position plus layout origin is the pointer's place in the parent, and
            // subtracting the grip gives the new corner. A badge at 10 gripped at local 10, with
            // the pointer now at local 210, goes to 210 - 10 + 10 = 210.
            target()->style().left = Length::Pixels(e.localPosition.x - start_.x + layout.x);
            target()->style().top = Length::Pixels(e.localPosition.y - start_.y + layout.y);
            e.StopPropagation();
        });
        Register<PointerUpEvent>([this](PointerUpEvent& e) {
            // A release that does not match the press leaves the drag running.
            if (!active || !CanStopManipulation(e)) return;
            active = false;
            target()->ReleasePointer(e.pointerId);
            e.StopPropagation();
        });
    }
    void UnregisterCallbacksFromTarget() override {}

private:
    // The grip point in the target's own coordinates; it has meaning while active is true.
    Vector2 start_;
};

// Gives each test a fresh 400 x 300 panel. The log is shared by the callbacks that Record
// installs.
class UIElementsEvents : public ::testing::Test {
protected:
    UIElementsEvents() { panel.SetSize({400, 300}); }
    Panel panel;
    std::vector<std::string> log;

    // Logs both passes of a pointer press: ".down" is the way from the root to the target and
    // ".up" the way back. Neither suffix refers to the release of the pointer.
    void Record(VisualElement& e, const std::string& tag) {
        e.RegisterCallback<PointerDownEvent>([this, tag](PointerDownEvent&) { log.push_back(tag + ".down"); },
                                             TrickleDown::TrickleDown);
        e.RegisterCallback<PointerDownEvent>([this, tag](PointerDownEvent&) { log.push_back(tag + ".up"); });
    }
};

TEST_F(UIElementsEvents, EventsTrickleDownThenBubbleUpAndStopWhereAsked) {
    auto parent = Box("parent", "height: 100");
    auto child = Box("child", "height: 50");
    parent->Add(child);
    panel.visualTree().Add(parent);
    Record(panel.visualTree(), "root");
    Record(*parent, "parent");
    Record(*child, "child");
    panel.SendPointerDown({{10, 10}});
    EXPECT_EQ(log, (std::vector<std::string>{"root.down", "parent.down", "child.down", "child.up", "parent.up", "root.up"}));
    panel.SendPointerUp({{10, 10}});

    log.clear();
    // Runs after the parent's recording callback, which was registered first, so "parent.up" is
    // still logged. Stopping propagation affects the elements further along the path.
    parent->RegisterCallback<PointerDownEvent>([](PointerDownEvent& e) { e.StopPropagation(); });
    panel.SendPointerDown({{10, 10}});
    EXPECT_EQ(log.back(), "parent.up") << "the root's bubble-up callback is not reached";
    panel.SendPointerUp({{10, 10}});

    log.clear();
    // Registration order decides the outcome: "child.down" was registered earlier and runs, this
    // callback stops the event, and "child.second" comes too late.
    child->RegisterCallback<PointerDownEvent>([](PointerDownEvent& e) { e.StopImmediatePropagation(); },
                                              TrickleDown::TrickleDown);
    child->RegisterCallback<PointerDownEvent>([this](PointerDownEvent&) { log.push_back("child.second"); },
                                              TrickleDown::TrickleDown);
    panel.SendPointerDown({{10, 10}});
    EXPECT_EQ(log, (std::vector<std::string>{"root.down", "parent.down", "child.down"}))
        << "stop-immediate also skips the element's own later callbacks";
}

TEST_F(UIElementsEvents, ATapClicksAButtonOnlyWhenEnabledAndReleasedOverIt) {
    int clicks = 0;
    auto button = std::make_shared<Button>([&] { ++clicks; });
    button->SetText("确定");
    button->style().SetDeclarations("width: 100; height: 40");
    auto container = Box("container", "");
    container->Add(button);
    panel.visualTree().Add(container);
    int bubbled = 0;
    panel.visualTree().RegisterCallback<ClickEvent>([&](ClickEvent&) { ++bubbled; });

    panel.Tap({50, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(bubbled, 1) << "the click bubbles to the root";

    // Pressed on the 100 x 40 button but released well outside it.
    panel.SendPointerDown({{50, 20}});
    panel.SendPointerMove({{300, 200}});
    panel.SendPointerUp({{300, 200}});
    EXPECT_EQ(clicks, 1) << "released outside";

    // The blank position in the pointer input does not matter, as Tap gets the place as its first
    // argument; the trailing 1 is the button number.
    panel.Tap({50, 20}, {{}, 0, PointerType::mouse, 1});
    EXPECT_EQ(clicks, 1) << "the secondary button does not click";
    panel.Tap({50, 20}, {{}, 0, PointerType::mouse, 0, Engine::EventModifiers::Shift});
    EXPECT_EQ(clicks, 1) << "no modifier keys";
    panel.Tap({50, 20}, PointerInput::Touch({}));
    EXPECT_EQ(clicks, 2) << "a touch counts as the primary button";

    // The button's own flag stays on here; being under a disabled parent is enough. The second
    // half of the check reverses the roles.
    container->SetEnabled(false);
    panel.Tap({50, 20});
    EXPECT_EQ(clicks, 2) << "disabled through its parent";
    container->SetEnabled(true);
    button->SetEnabled(false);
    panel.Tap({50, 20});
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(true);
    panel.Tap({50, 20});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIElementsEvents, ADragWithCaptureFollowsThePointerBeyondTheElement) {
    auto badge = Box("badge", "position: absolute; left: 10; top: 10; width: 50; height: 50");
    auto dragger = std::make_shared<Dragger>();
    badge->AddManipulator(dragger);
    panel.visualTree().Add(badge);
    panel.Layout();

    // The grip is at (10, 10) inside the badge, so ending at (220, 120) puts its corner at (210,
    // 110).
    panel.Drag({20, 20}, {220, 120});
    panel.Layout();
    EXPECT_EQ(badge->layout(), (Engine::Rect{210, 110, 50, 50}));
    EXPECT_FALSE(badge->HasPointerCapture(MousePointerId)) << "released on pointer up";

    // Fast moves leave the element behind the pointer; the capture keeps them coming.
    panel.SendPointerDown({{215, 115}});
    EXPECT_TRUE(badge->HasPointerCapture(MousePointerId));
    panel.SendPointerMove({{-400, 515}});
    panel.Layout();
    EXPECT_EQ(badge->layout(), (Engine::Rect{-405, 510, 50, 50})) << "no bounds: it may leave the screen";
    panel.SendPointerUp({{-400, 515}});

    // The press point is inside the badge, which spans -405 to -355 by 510 to 560, so it is the
    // Control key and not a miss that prevents the drag.
    panel.Drag({-390, 520}, {0, 0}, 4, {{}, 0, PointerType::mouse, 0, Engine::EventModifiers::Control});
    panel.Layout();
    EXPECT_EQ(badge->layout().x, -405) << "a press with a modifier key does not start the drag";
}

TEST_F(UIElementsEvents, AnElementRemovedInItsOwnHandlerIsDetachedAfterTheDispatch) {
    auto parent = Box("parent", "height: 100");
    panel.visualTree().Add(parent);
    std::weak_ptr<VisualElement> weak;
    int parentSaw = 0;
    int secondRan = 0;
    parent->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++parentSaw; });
    {
        auto button = std::make_shared<Button>();
        button->style().SetDeclarations("height: 40");
        weak = button;
        // The listener captures a raw pointer because a shared one would make the button own
        // itself through its listener, and the weak pointer would not expire.
        Button* raw = button.get();
        button->clicked().AddListener([&, raw] {
            raw->RemoveFromHierarchy();
            // Still alive and still in the parent's list until the dispatch ends, but gone for queries.
            EXPECT_EQ(raw->parent(), parent.get());
            EXPECT_EQ(parent->childCount(), 0u);
            EXPECT_EQ(panel.visualTree().Q<Button>(), nullptr);
            raw->SetText("still usable");
        });
        // Sits on the same button but does not run: the clicked listener comes first and removes
        // the button.
        button->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++secondRan; });
        parent->Add(button);
    }
    // The inner scope has ended, so the parent's child list holds the last lasting reference when
    // the tap arrives.
    panel.Tap({10, 10});
    EXPECT_TRUE(weak.expired()) << "freed once the dispatch let go of it";
    EXPECT_EQ(parent->hierarchyChildren().size(), 0u);
    EXPECT_EQ(secondRan, 0) << "no event reaches a removed element";
    EXPECT_EQ(parentSaw, 0) << "the click was for the removed button";
}

TEST_F(UIElementsEvents, RemovingTheCapturingElementReleasesTheCapture) {
    auto badge = Box("badge", "position: absolute; left: 0; top: 0; width: 50; height: 50");
    auto under = Box("under", "height: 300");
    panel.visualTree().Add(under);
    // Added last, so the badge lies on top where the two overlap and gets the press at (10, 10).
    panel.visualTree().Add(badge);
    badge->AddManipulator(std::make_shared<Dragger>());
    int moves = 0;
    under->RegisterCallback<PointerMoveEvent>([&](PointerMoveEvent&) { ++moves; });
    panel.SendPointerDown({{10, 10}});
    ASSERT_EQ(panel.GetCapturingElement(MousePointerId), badge.get());
    // The pointer is still down here, so the capture has to end through the removal and not
    // through a release.
    badge->RemoveFromHierarchy();
    EXPECT_EQ(panel.GetCapturingElement(MousePointerId), nullptr);
    panel.SendPointerMove({{100, 100}});
    EXPECT_EQ(moves, 1) << "moves go to the element under the pointer again";
    panel.SendPointerUp({{100, 100}});
}

TEST_F(UIElementsEvents, FieldsChangeByInputAndSendChangeEvents) {
    // The three fields are stacked in rows of 30, so taps at y = 15, 45 and 75 hit the toggle, the
    // text field and the enum field.
    auto toggle = std::make_shared<Toggle>("锁定滚动");
    toggle->style().height = Length::Pixels(30);
    auto field = std::make_shared<TextField>("搜索:");
    field->style().height = Length::Pixels(30);
    auto choice = std::make_shared<EnumField>("日志等级");
    choice->style().height = Length::Pixels(30);
    choice->Init({"Verbose", "Debug", "Info"}, 0);
    // Shows the mixed-value text although index 0 is set; picking an entry later replaces it.
    choice->SetShowMixedValue(true);
    panel.visualTree().Add(toggle);
    panel.visualTree().Add(field);
    panel.visualTree().Add(choice);

    std::vector<bool> toggles;
    toggle->RegisterValueChangedCallback([&](ChangeEvent<bool>& e) { toggles.push_back(e.newValue); });
    panel.Tap({200, 15});
    panel.Tap({200, 15});
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
    // Changes the value without sending an event, so the number of recorded changes stays at 2.
    toggle->SetValueWithoutNotify(true);
    EXPECT_EQ(toggles.size(), 2u);

    std::vector<std::string> texts;
    field->RegisterValueChangedCallback([&](ChangeEvent<std::string>& e) { texts.push_back(e.newValue); });
    panel.SendText("ignored");
    EXPECT_TRUE(texts.empty()) << "nothing focused";
    panel.Tap({200, 45});
    EXPECT_EQ(panel.focusedElement(), field.get());
    // Text arrives one character at a time, with a change event for each. The second character
    // takes several bytes in UTF-8, and Backspace removes it whole.
    panel.SendText("a中");
    panel.SendKeyDown(Engine::KeyCode::Backspace);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "a中", "a"}));
    EXPECT_EQ(field->textInput().text(), "a");

    EXPECT_EQ(choice->textElement().text(), MixedValueString);
    std::vector<int> choices;
    choice->RegisterValueChangedCallback([&](ChangeEvent<int>& e) { choices.push_back(e.newValue); });
    panel.Tap({200, 75});
    ASSERT_NE(choice->menu(), nullptr) << "a click opens the menu";
    // Lays out the newly opened menu, so the item bounds read below are real positions.
    panel.Layout();
    const auto items = choice->menu()->Query<Button>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2]->text(), "Info");
    const Engine::Rect info = items[2]->worldBound();
    panel.Tap({info.x + 5, info.y + info.height / 2});
    EXPECT_EQ(choices, (std::vector<int>{2}));
    EXPECT_EQ(choice->textElement().text(), "Info");
    EXPECT_EQ(choice->menu(), nullptr) << "choosing closes it";
    EXPECT_EQ(panel.visualTree().Q("unity-enum-field__menu"), nullptr);

    panel.Tap({200, 75});
    ASSERT_NE(choice->menu(), nullptr);
    panel.Tap({390, 290});  // outside the menu
    EXPECT_EQ(choice->menu(), nullptr);
    EXPECT_EQ(choices.size(), 1u) << "closed unchanged";
}

TEST_F(UIElementsEvents, AnimationsRunOnThePanelClockAndChain) {
    auto e = Box("e", "height: 10");
    panel.visualTree().Add(e);
    std::vector<float> values;
    int completed = 0;
    e->Animate(0.0f, 1.0f, 100, [&](VisualElement& el, float v) {
         values.push_back(v);
         el.style().opacity = v;
     })->OnCompleted([&] {
        ++completed;
        // Started from within the completion callback of the first animation, while the panel is
        // still in its tick.
        e->Animate(1.0f, 0.0f, 100, [&](VisualElement&, float v) { values.push_back(v); })->Ease(ValueAnimation::Linear);
    });
    panel.Tick(10.0);
    panel.Tick(10.05);
    panel.Tick(10.1);
    // At half time the default easing gives 0.75, which fits 1 - (1 - 0.5)^2; a linear one would
    // give 0.5.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.75f, 1.0f}));
    EXPECT_EQ(completed, 1);
    // The follow-up animation counts from this tick and not from 10.1, where it was created: 50 ms
    // later it is halfway, at 0.5.
    panel.Tick(10.2);
    panel.Tick(10.25);
    EXPECT_EQ(values.back(), 0.5f);
    e->RemoveFromHierarchy();
    panel.Tick(10.3);
    EXPECT_EQ(values.back(), 0.5f) << "stops with its element";
    EXPECT_EQ(panel.runningAnimations(), 0u);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::UIElements;

// The list shows 100 units of 50 rows that are 20 high, so 5 rows fit and there is plenty left to
// scroll. Every row is a button, which makes the scroll view and the row compete for the same
// press.
TEST(UIElementsScrolling, ADragScrollsAListWithoutSelectingOrClicking) {
    Panel panel;
    panel.SetSize({200, 100});
    std::vector<std::string> items(50, "row");
    auto list = std::make_shared<ListView>();
    list->style().height = Length::Pixels(100);
    list->SetFixedItemHeight(20);
    int clicks = 0;
    list->makeItem = [&] { return std::make_shared<Button>([&] { ++clicks; }); };
    list->bindItem = [](VisualElement&, int) {};
    list->SetItemsSource(&items);
    panel.visualTree().Add(list);
    panel.Layout();

    // Dragging up from 90 to 30 scrolls by 60, and 60 / 20 makes row 3 the first one bound.
    panel.Drag({50, 90}, {50, 30}, 6, PointerInput::Touch({}));
    panel.Layout();
    EXPECT_EQ(list->scrollView().scrollOffset().y, 60);
    EXPECT_EQ(clicks, 0) << "the pressed row's button lost the pointer to the drag";
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->BoundRows().front(), 3);

    panel.Tap({50, 10}, PointerInput::Touch({}));
    EXPECT_EQ(clicks, 1) << "a tap still clicks";
    // The tap at y = 10 is at 70 in the content, which lies in row 3 (60 to 80).
    EXPECT_EQ(list->selectedIndex(), 3);

    // Both ends fall in row 5, at 110 and 115 in the content, so the release is still over the
    // pressed button.
    panel.Drag({50, 50}, {50, 55}, 2);
    EXPECT_EQ(list->scrollView().scrollOffset().y, 60) << "a small wobble is a tap, not a drag";
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::UIElements;

TEST(UIElementsEvents2, AThrowingCallbackIsReportedAndTheDispatchGoesOn) {
    std::vector<std::string> reported;
    // The sink is global and refers to the local vector, so it has to be reset before this test
    // returns.
    Tasks::SetUnhandledSink([&](std::exception_ptr e) { reported.push_back(Tasks::DescribeException(e)); });
    Panel panel;
    panel.SetSize({100, 100});
    auto parent = Box("parent", "height: 100");
    auto child = Box("child", "height: 50");
    parent->Add(child);
    panel.visualTree().Add(parent);
    int later = 0;
    child->RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) {
        // Removing first and throwing afterwards shows that the delayed removal is carried out
        // even when the handler fails.
        child->RemoveFromHierarchy();
        throw std::runtime_error("handler failed");
    });
    parent->RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { ++later; });
    panel.SendPointerDown({{10, 10}});
    Tasks::SetUnhandledSink(nullptr);
    EXPECT_EQ(reported, (std::vector<std::string>{"handler failed"}));
    // The removal does not cut the bubble path short: the parent still gets the event that was
    // already under way.
    EXPECT_EQ(later, 1) << "the parent's bubble-up callback still ran";
    EXPECT_FALSE(panel.isDispatching());
    EXPECT_EQ(parent->hierarchyChildren().size(), 0u) << "the removal was finished";
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::UIElements;

TEST(UIElementsEvents2, AnElementMovedElsewhereInAHandlerStaysWithItsChildren) {
    Panel panel;
    panel.SetSize({100, 100});
    auto from = Box("from", "height: 50");
    auto to = Box("to", "height: 50");
    auto moved = Box("moved", "height: 20");
    auto inner = Box("inner", "height: 10");
    moved->Add(inner);
    from->Add(moved);
    panel.visualTree().Add(from);
    panel.visualTree().Add(to);
    int innerClicks = 0;
    inner->RegisterCallback<ClickEvent>([&](ClickEvent&) { ++innerClicks; });
    moved->RegisterCallback<ClickEvent>([&](ClickEvent&) {
        // Clear marks the element as removed and Add gives it a new parent in the same dispatch.
        // The cleanup at the end must then leave it alone, or it would vanish from its new place.
        from->Clear();
        to->Add(moved);
    });
    panel.Tap({5, 5});
    EXPECT_EQ(moved->parent(), to.get());
    EXPECT_FALSE(inner->isRemoved());
    EXPECT_EQ(from->childCount(), 0u);
    panel.Layout();
    // The second box starts at y = 50, so this tap hits the inner element at its new position.
    panel.Tap({5, 55});
    EXPECT_EQ(innerClicks, 2) << "the inner element kept getting events after the move";
}

}  // namespace
}  // namespace EngineTests
