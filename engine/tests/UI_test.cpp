/*
 * Checks the object-based UI components on live game objects: how a RectTransform takes over from
 * a Transform, sibling order, when a button accepts a click, and the screen and device values. The
 * objects are made through GameObject::Create and wired up with SetParent and AddComponent. The
 * last test restarts the engine with its own options before reading anything.
 */
#include <gtest/gtest.h>

#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/Text.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using Engine::GameObject;

class UITest : public EngineTest {};

// The replacement must take over the parent, the children and the transform() slot in one step.
// The old Transform is gone afterwards, which the Ref shows by turning false, so pointers taken
// before the call must not be used. The new one is also found as a Transform, hence the count of
// 1.
TEST_F(UITest, ARectTransformReplacesThePlainTransformAndKeepsTheTree) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* panel = GameObject::Create("Panel");
    auto* child = GameObject::Create("Child");
    panel->SetParent(canvas);
    child->SetParent(panel);
    Engine::Ref<Engine::Transform> plain(panel->transform());
    auto* rect = panel->AddComponent<Engine::RectTransform>();
    EXPECT_FALSE(plain);
    EXPECT_EQ(panel->transform(), rect);
    EXPECT_EQ(panel->GetComponent<Engine::RectTransform>(), rect);
    EXPECT_EQ(panel->GetComponents<Engine::Transform>().size(), 1u);
    EXPECT_EQ(rect->parent(), canvas->transform());
    EXPECT_EQ(rect->GetChild(0), child->transform());
    EXPECT_EQ(panel->AddComponent<Engine::RectTransform>(), rect) << "a second one is the same";
}

TEST_F(UITest, BringingAPanelToTheFrontMakesItTheLastSibling) {
    auto* canvas = GameObject::Create("Canvas");
    std::vector<Engine::RectTransform*> panels;
    for (const char* name : {"first", "second", "third"}) {
        auto* panel = GameObject::Create(name);
        panel->SetParent(canvas);
        panels.push_back(panel->AddComponent<Engine::RectTransform>());
    }
    EXPECT_EQ(panels[0]->GetSiblingIndex(), 0);
    // Moving the first panel to the end closes the gap it leaves: first, second, third becomes
    // second, third, first.
    panels[0]->SetAsLastSibling();
    EXPECT_EQ(panels[0]->GetSiblingIndex(), 2);
    EXPECT_EQ(panels[1]->GetSiblingIndex(), 0);
    EXPECT_EQ(panels[2]->GetSiblingIndex(), 1);
}

// The group sits on the parent, so this also covers state that reaches the button from above.
// Click() returns whether the click was accepted, and the listener must have run exactly as often.
TEST_F(UITest, ButtonClicksReachListenersOnlyWhenInteractable) {
    auto* panel = GameObject::Create("Panel");
    auto* group = panel->AddComponent<Engine::CanvasGroup>();
    auto* buttonObject = GameObject::Create("Button");
    buttonObject->SetParent(panel);
    buttonObject->AddComponent<Engine::Image>();
    auto* label = buttonObject->AddComponent<Engine::Text>();
    label->SetText("同意");
    auto* button = buttonObject->AddComponent<Engine::Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool groupEnabled;
        bool active;
        bool expected;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"button off", false, true, true, true, false},
        {"group not interactable", true, false, true, true, false},
        {"group disabled does not count", true, false, false, true, true},
        {"object inactive", true, true, true, false, false},
    };
    // The cases share the same objects, so each one sets all four flags and resets the counter. A
    // flag left out would keep its value from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->interactable = c.buttonInteractable;
        group->interactable = c.groupInteractable;
        group->SetEnabled(c.groupEnabled);
        // Deactivates the parent, not the button itself; that is enough to block the click.
        panel->SetActive(c.active);
        clicks = 0;
        EXPECT_EQ(button->Click(), c.expected);
        EXPECT_EQ(clicks, c.expected ? 1 : 0);
    }
    EXPECT_EQ(label->text(), "同意");
}

TEST_F(UITest, ScreenAndDeviceFactsComeFromTheOptions) {
    Engine::EngineOptions options;
    options.screenWidth = 1200;
    options.screenHeight = 1920;
    options.screenDpi = 320;
    options.deviceModel = "iPad13,1";
    options.systemMemorySize = 3072;
    // The options take effect through the restart, so it has to come before the first read.
    Restart(options);
    EXPECT_EQ(Engine::Screen::width(), 1200);
    EXPECT_EQ(Engine::Screen::height(), 1920);
    EXPECT_EQ(Engine::Screen::dpi(), 320.0f);
    Engine::Screen::SetResolution(1920, 1200);
    EXPECT_EQ(Engine::Screen::width(), 1920);
    EXPECT_EQ(Engine::SystemInfo::deviceModel(), "iPad13,1");
    EXPECT_EQ(Engine::SystemInfo::systemMemorySize(), 3072);
    EXPECT_FALSE(Engine::SystemInfo::deviceUniqueIdentifier().empty());
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::LandscapeLeft) << "follows the resolution";
    Engine::Screen::SetResolution(1200, 1200);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait) << "a square screen counts as portrait";
    // An orientation set by hand overrides the one worked out from the resolution, even when it is
    // Unknown. Clearing it brings back the derived value, Portrait for 1200 x 1200.
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Unknown);
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Unknown);
    Engine::Screen::ClearOrientation();
    EXPECT_EQ(Engine::Screen::orientation(), Engine::ScreenOrientation::Portrait);
}

}  // namespace
}  // namespace EngineTests
