/*
 * Checks which steps a panel allows from each state and what a step changes: state, hooks, events,
 * place among its siblings and canvas group. The fixture builds a small canvas with the panel as
 * first child and records the events that fire. Apply and Can turn an Op into the matching call,
 * which lets one table cover every pair of state and step. The last two tests look at the canvas
 * group values and at the bit test for states by themselves.
 */
#include "Sorvex/Core/UI/BasePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/CanvasGroup.h"
#include "Engine/GameObject.h"
#include "Engine/RectTransform.h"
#include "EngineTest.h"

using Sorvex::Core::UI::BasePanel;
using Sorvex::Core::UI::PanelState;

namespace {

// Notes each hook and then calls the base version, so the panel's normal behaviour still runs.
class TestPanel final : public BasePanel {
public:
    // Filled by the overridden hooks, while the fixture's events list is filled by the callbacks;
    // the table test checks both.
    std::vector<std::string> handled;

protected:
    void OnEnter() override {
        handled.push_back("enter");
        BasePanel::OnEnter();
    }
    void OnExit() override {
        handled.push_back("exit");
        BasePanel::OnExit();
    }
    void OnPause() override {
        handled.push_back("pause");
        BasePanel::OnPause();
    }
    void OnResume() override {
        handled.push_back("resume");
        BasePanel::OnResume();
    }
};

class BasePanelTest : public EngineTest {
protected:
    // A panel as the first of three siblings under one canvas.
    TestPanel* MakePanel() {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        Engine::GameObject* object = Engine::GameObject::Create("Panel");
        object->AddComponent<Engine::RectTransform>();
        // The group and the RectTransform are added before the panel, which is expected to find
        // them on its own object.
        group = object->AddComponent<Engine::CanvasGroup>();
        object->SetParent(canvas);
        Engine::GameObject::Create("Other A")->SetParent(canvas);
        Engine::GameObject::Create("Other B")->SetParent(canvas);
        TestPanel* panel = object->AddComponent<TestPanel>();
        // The callbacks write into the fixture, so they may run only while it is alive.
        panel->OnEnterEvent = [this] { events.push_back("enter"); };
        panel->OnExitEvent = [this] { events.push_back("exit"); };
        panel->OnPauseEvent = [this] { events.push_back("pause"); };
        panel->OnResumeEvent = [this] { events.push_back("resume"); };
        return panel;
    }

    // Belongs to the engine object and points to the group of the latest MakePanel call.
    Engine::CanvasGroup* group = nullptr;
    std::vector<std::string> events;
};

enum class Op { Enter, Exit, Pause, Resume };

// Returns the panel's own answer: true if the step was taken, false if it was refused.
bool Apply(BasePanel& panel, Op op) {
    switch (op) {
        case Op::Enter:
            return panel.Enter();
        case Op::Exit:
            return panel.Exit();
        case Op::Pause:
            return panel.Pause();
        case Op::Resume:
            return panel.Resume();
    }
    return false;
}

// Asks without taking the step, so the table can compare the forecast with what Apply then does.
bool Can(const BasePanel& panel, Op op) {
    switch (op) {
        case Op::Enter:
            return panel.CanEnter();
        case Op::Exit:
            return panel.CanExit();
        case Op::Pause:
            return panel.CanPause();
        case Op::Resume:
            return panel.CanResume();
    }
    return false;
}

TEST_F(BasePanelTest, TransitionTable) {
    struct From {
        PanelState state;
        // The steps that bring a new panel into the state; each of them must succeed or the test
        // stops.
        std::vector<Op> path;
    };
    const From froms[] = {
        {PanelState::None, {}},
        {PanelState::Enter, {Op::Enter}},
        {PanelState::Exit, {Op::Enter, Op::Exit}},
        {PanelState::Pause, {Op::Enter, Op::Pause}},
        {PanelState::Resume, {Op::Enter, Op::Pause, Op::Resume}},
    };
    // The operations, target states, names and columns of the allowed table share one index, so a
    // new Op needs an entry at the same place in all four.
    const Op ops[] = {Op::Enter, Op::Exit, Op::Pause, Op::Resume};
    const PanelState targets[] = {PanelState::Enter, PanelState::Exit, PanelState::Pause, PanelState::Resume};
    const char* names[] = {"enter", "exit", "pause", "resume"};
    // allowed[from][op]
    const bool allowed[5][4] = {
        {true, true, true, true},     // None passes every test
        {false, true, true, false},   // Enter
        {true, false, false, false},  // Exit
        {false, false, false, true},  // Pause
        {false, true, true, false},   // Resume
    };
    // Each of the 20 pairs gets a new panel, so no state carries over from one to the next.
    for (int f = 0; f < 5; ++f) {
        for (int o = 0; o < 4; ++o) {
            SCOPED_TRACE(testing::Message()
                         << "from " << static_cast<int>(froms[f].state) << " " << names[o]);
            TestPanel* panel = MakePanel();
            for (Op step : froms[f].path) ASSERT_TRUE(Apply(*panel, step));
            ASSERT_EQ(panel->CurrentPanelState(), froms[f].state);
            // The path has already filled both lists and may have moved the panel. Emptying them
            // and putting it back at index 0 leaves only the effect of the step under test.
            panel->handled.clear();
            events.clear();
            panel->transform()->SetAsFirstSibling();

            EXPECT_EQ(Can(*panel, ops[o]), allowed[f][o]);
            EXPECT_EQ(Apply(*panel, ops[o]), allowed[f][o]);
            // Only Enter and Resume bring the panel to the front, which is index 2 among three
            // siblings; a refused step must leave it at 0.
            const bool front = allowed[f][o] && (ops[o] == Op::Enter || ops[o] == Op::Resume);
            EXPECT_EQ(panel->transform()->GetSiblingIndex(), front ? 2 : 0);
            if (allowed[f][o]) {
                EXPECT_EQ(panel->CurrentPanelState(), targets[o]);
                EXPECT_EQ(panel->handled, std::vector<std::string>{names[o]});
                EXPECT_EQ(events, std::vector<std::string>{names[o]});
            } else {
                EXPECT_EQ(panel->CurrentPanelState(), froms[f].state);
                EXPECT_TRUE(panel->handled.empty());
                EXPECT_TRUE(events.empty());
            }
            // Destroying the canvas takes the panel and its siblings along before the next round
            // builds its own.
            Engine::Object::DestroyImmediate(panel->gameObject()->parent());
        }
    }
}

TEST_F(BasePanelTest, TheCanvasGroupFollowsTheSteps) {
    struct Look {
        float alpha;
        bool interactable;
        bool blocks;
    };
    // Reads the group at each call, so every check sees the values after the latest step.
    const auto look = [this] { return Look{group->alpha, group->interactable, group->blocksRaycasts}; };
    const auto expect = [&](Look want, const char* when) {
        Look got = look();
        EXPECT_EQ(got.alpha, want.alpha) << when;
        EXPECT_EQ(got.interactable, want.interactable) << when;
        EXPECT_EQ(got.blocks, want.blocks) << when;
    };
    TestPanel* panel = MakePanel();
    EXPECT_EQ(panel->CanvasGroup.get(), group) << "found on the panel's own object";
    EXPECT_NE(panel->RectTransform.get(), nullptr);
    expect({0.0f, false, false}, "created hidden");
    panel->Enter();
    expect({1.0f, true, true}, "entered");
    panel->Pause();
    expect({1.0f, true, false}, "paused: seen but touches pass");
    panel->Resume();
    expect({1.0f, true, true}, "resumed");
    panel->Exit();
    expect({0.0f, false, false}, "exited");
}

// A state passes if it has no bit outside the mask: Enter passes Enter | Pause but not Exit |
// Resume. None has no bits and passes any mask, which is why a new panel allows every step in the
// table above.
TEST_F(BasePanelTest, CanChangeStateTestsBitsOutsideTheMask) {
    TestPanel* panel = MakePanel();
    EXPECT_TRUE(panel->CanChangeState(PanelState::None)) << "None has no bits";
    panel->Enter();
    EXPECT_FALSE(panel->CanChangeState(PanelState::None));
    EXPECT_TRUE(panel->CanChangeState(PanelState::Enter | PanelState::Pause));
    EXPECT_FALSE(panel->CanChangeState(PanelState::Exit | PanelState::Resume));
}

}  // namespace
