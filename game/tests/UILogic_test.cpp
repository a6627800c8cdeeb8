/*
 * Tests the life cycle of UI panels and the rectangle helpers. Panels and views append a word to a
 * log whenever one of their hooks runs, so the tests compare the order of calls as well as the end
 * state. Other tests drive engine frames to check timed updates, delayed destruction and layout
 * sizes.
 */
#include <algorithm>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Game/UI/EngineConstGroups.h"
#include "Game/UI/UILogicBase.h"
#include "Game/UI/UIParentSizeFitter.h"
#include "Game/UI/UIRectUtils.h"
#include "GameTest.h"

using namespace Game;

namespace {

// One log for all panels of the process. It outlives a test, so the fixture clears it in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Panel : public UILogicBase {
protected:
    void onInit() override { Calls().push_back("init"); }
    void onEnter() override { Calls().push_back("enter"); }
    void onExit() override { Calls().push_back("exit"); }
    void onResize() override { Calls().push_back("resize"); }
};

// Writes to the log of the test that made it, which must outlive the view.
struct ToolkitView final : IToolkitView {
    std::vector<std::string>& log;
    explicit ToolkitView(std::vector<std::string>& l) : log(l) {}
    void removeFromParent() override { log.push_back("remove"); }
    void dispose() override { log.push_back("dispose toolkit"); }
};

struct GameView final : IGameView {
    std::vector<std::string>& log;
    explicit GameView(std::vector<std::string>& l) : log(l) {}
    void dispose() override { log.push_back("dispose game"); }
};

class UILogicTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Calls().clear();
    }
};

}  // namespace

// A refresh of a shown panel runs exit and then enter with the new arguments, without a second
// init. Calling it on a hidden panel only enters again.
TEST_F(UILogicTest, ShowOrRefreshShowsThenRefreshesWithTheNewArguments) {
    Panel panel;
    panel.showOrRefresh({std::any(1)});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "enter"}));
    panel.showOrRefresh({std::any(2), std::any(std::string("x"))});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"init", "enter", "exit", "enter"}));
    EXPECT_EQ(panel.showArgs().size(), 2u);
    panel.doResize();
    EXPECT_EQ(Calls().back(), "resize");
    panel.hide();
    EXPECT_EQ(Calls().back(), "exit");
    panel.showOrRefresh();
    EXPECT_EQ(Calls().back(), "enter");  // initialised once only
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "init"), 1);
}

TEST_F(UILogicTest, FixedUpdatesOnlyWhileShownStepOnTheFrameLoop) {
    Panel panel;
    int steps = 0;
    // A hidden panel refuses the callback with -1 and registers nothing, so only the later one
    // adds to steps.
    EXPECT_EQ(panel.addFixedUpdate([&](int ms) { steps += ms; }), -1);
    EXPECT_EQ(TimeDriver::count(), 0u);
    panel.show();
    const int handle = panel.addFixedUpdate([&](int ms) { steps += ms; });
    EXPECT_GT(handle, 0);
    for (int i = 0; i < 6; ++i) engine_->Step(0.05);  // 300 ms of game time
    // Only whole fixed steps are delivered and the rest waits: a step of 40 ms, for example, would
    // give 280 of the 300 ms.
    EXPECT_EQ(steps, 300 - 300 % TimeDriver::FixedStepMs);
    // Hiding drops the panel's callbacks from the driver, so the five frames below change nothing.
    panel.hide();
    EXPECT_EQ(TimeDriver::count(), 0u);
    EXPECT_EQ(panel.fixedUpdateCount(), 0u);
    const int before = steps;
    Step(5);
    EXPECT_EQ(steps, before);
}

// A view set with the default make type is removed from its parent before it is disposed; one set
// with make type 2 is only disposed.
TEST_F(UILogicTest, ReleaseViewForBothMakeTypes) {
    std::vector<std::string> log;
    Panel toolkit;
    toolkit.setView(std::make_shared<ToolkitView>(log));
    Engine::GameObject* model = Engine::GameObject::Create("Model");
    // Watches the model from outside the panel. The panel forgets its pointer at once, but the
    // reference is checked only after a frame, when the object has been destroyed.
    const Engine::Ref<Engine::GameObject> modelRef(model);
    toolkit.setModelObject(model);
    toolkit.releaseView();
    EXPECT_EQ(log, (std::vector<std::string>{"remove", "dispose toolkit"}));
    EXPECT_FALSE(toolkit.hasView());
    EXPECT_EQ(toolkit.modelObject(), nullptr);
    Step();
    EXPECT_FALSE(modelRef);

    log.clear();
    Panel own;
    own.setView(std::make_shared<GameView>(log), 2);
    own.releaseView();
    EXPECT_EQ(log, (std::vector<std::string>{"dispose game"}));
    own.releaseView();  // nothing left: nothing happens
    EXPECT_EQ(log.size(), 1u);
}

// Show, hide and dispose each reach the child through the parent. Disposal is final: a later
// show() leaves the panel hidden.
TEST_F(UILogicTest, ChildrenFollowTheirParentAndDisposeWithIt) {
    auto parent = std::make_shared<Panel>();
    auto child = std::make_shared<Panel>();
    child->id = 7;
    parent->addChild(child);
    parent->show();
    EXPECT_TRUE(child->isShow());
    EXPECT_EQ(parent->getChild(7), child);
    EXPECT_EQ(child->parent(), parent.get());
    parent->hide();
    EXPECT_FALSE(child->isShow());
    parent->dispose();
    EXPECT_TRUE(child->isDisposed());
    parent->show();
    EXPECT_FALSE(parent->isShow());
}

TEST_F(UILogicTest, WorldCornersAndTheParentSizeFitter) {
    Engine::Screen::SetResolution(1000, 2000);
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    auto* rootRect = root->AddComponent<Engine::RectTransform>();  // stretches over the screen
    (void)rootRect;
    Engine::GameObject* box = Engine::GameObject::Create("Box");
    box->SetParent(root);
    auto* boxRect = box->AddComponent<Engine::RectTransform>();
    boxRect->anchorMin = boxRect->anchorMax = {0.5f, 0.5f};
    boxRect->sizeDelta = {200.0f, 100.0f};
    boxRect->anchoredPosition = {10.0f, -20.0f};
    // The anchor is the screen's middle (500, 1000), and the offset moves the centre to (510,
    // 980). Half the size, 100 and 50, gives x from 410 to 610 and y from 930 to 1030. The corners
    // run from bottom left to top left, top right and bottom right.
    const auto corners = UIRectUtils::getWorldCorners(*boxRect);
    EXPECT_EQ(corners[0], (Engine::Vector2{410.0f, 930.0f}));
    EXPECT_EQ(corners[1], (Engine::Vector2{410.0f, 1030.0f}));
    EXPECT_EQ(corners[2], (Engine::Vector2{610.0f, 1030.0f}));
    EXPECT_EQ(corners[3], (Engine::Vector2{610.0f, 930.0f}));

    Engine::GameObject* inner = Engine::GameObject::Create("Inner");
    inner->SetParent(box);
    Engine::GameObject* leaf = Engine::GameObject::Create("Leaf");
    leaf->SetParent(inner);
    EXPECT_EQ(UIRectUtils::findInParents(leaf->transform(), "Root"), root->transform());
    // The search begins at the parent, so an object does not find itself by name.
    EXPECT_EQ(UIRectUtils::findInParents(leaf->transform(), "Leaf"), nullptr);

    auto* leafRect = leaf->AddComponent<Engine::RectTransform>();
    auto* fitter = leaf->AddComponent<UIParentSizeFitter>();
    // The limit applies to each axis separately: the box's 200 x 100 becomes 150 x 100, because
    // only the width exceeds its maximum. Inner was given no RectTransform, so the size comes from
    // the box above it.
    fitter->maxSize = {150.0f, 1000.0f};
    Step();
    ASSERT_TRUE(fitter->hasReference());
    EXPECT_EQ(fitter->referenceSize(), (Engine::Vector2{150.0f, 100.0f}));
    // Writes the limited reference size into the leaf's own sizeDelta.
    fitter->fit();
    EXPECT_EQ(leafRect->sizeDelta, (Engine::Vector2{150.0f, 100.0f}));
}

// Walks the whole range A1 to A6, so values that must be rejected are checked along with 3 and 6,
// and both predicates have to agree on each.
TEST(EngineConstGroups, PredicateAnswersForThreeAndSix) {
    for (int v = ConstGroupA::A1; v <= ConstGroupA::A6; ++v) {
        EXPECT_EQ(ConstGroupA::check(v), v == 3 || v == 6);
        EXPECT_EQ(ConstGroupA::checkAlso(v), ConstGroupA::check(v));
    }
    // Checked at compile time, so a changed constant stops the build before a test runs.
    static_assert(ConstGroupB::B11 == 11);
}
