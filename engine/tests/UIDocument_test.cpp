/*
 * Puts UI documents and immediate-mode GUI components into a running engine and checks layout,
 * animation and input. Documents get their scale from panel settings and the screen size, advance
 * their animations as the engine steps, and receive taps given in screen pixels. GUI components
 * are drawn through one shared system, where a tap is fed in first and noticed in the next frame.
 * Screen taps are offered to documents by sorting order, and a press stays with its document until
 * release.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUIBehaviour.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Screen.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/UIDocument.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using namespace Engine::UIElements;
using Engine::GameObject;

class UIDocumentTest : public EngineTest {};

// Five 100 ms steps, each started when the previous one completes, the button disabled meanwhile:
// the way the debug box's windows enter.
void EnterAnimation(VisualElement& element, std::function<void()> done) {
    // One leg of the movement: the scale at its start and at its end. Each leg starts at the scale
    // where the one before it ended, so the motion has no jump, and the last leg ends at 1 by 1.
    struct Step {
        float fromX, fromY, toX, toY;
    };
    static const Step steps[] = {{0.8f, 0.8f, 0.95f, 1.1f}, {0.95f, 1.1f, 1.1f, 0.95f}, {1.1f, 0.95f, 0.975f, 1.05f},
                                 {0.975f, 1.05f, 1.025f, 0.99f}, {1.025f, 0.99f, 1.0f, 1.0f}};
    // Each running step keeps the chain alive; the chain only knows itself weakly (no cycle).
    auto run = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> self = run;
    *run = [&element, self, done](int i) {
        // Must equal the number of entries in steps: index 5 is the call made after the fifth leg.
        if (i == 5) {
            done();
            return;
        }
        const Step s = steps[i];
        // The lambda above holds the element by reference, so the element has to outlive the whole
        // chain.
        element.Animate(0, 1, 100, [s, i](VisualElement& e, float t) {
                   // Linear blend between both ends: at t = 0.5 the first leg gives x = 0.8 + 0.15
                   // * 0.5 = 0.875 and y = 0.95.
                   e.style().scale = Engine::Vector2{s.fromX + (s.toX - s.fromX) * t, s.fromY + (s.toY - s.fromY) * t};
                   // The lock succeeds because whoever calls this step holds a strong pointer: the
                   // local run for step 0, and the previous completion callback for the later
                   // ones.
                   if (i == 0) e.style().opacity = t;
               })->OnCompleted([next = self.lock(), i] { (*next)(i + 1); });
    };
    (*run)(0);
}

TEST_F(UIDocumentTest, ADocumentFitsTheScreenAndAnimatesOnTheRealTimeClock) {
    auto* host = GameObject::Create("Window");
    auto* document = host->AddComponent<UIDocument>();
    auto settings = std::make_shared<PanelSettings>("Window");
    settings->scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings->screenMatchMode = PanelScreenMatchMode::Expand;
    settings->referenceResolution = {1080, 1920};
    document->SetPanelSettings(settings);
    auto content = std::make_shared<VisualElement>();
    content->style().SetDeclarations("width: 80%; height: 400");
    auto close = std::make_shared<Button>();
    close->SetText("关闭");
    close->style().height = Length::Pixels(40);
    content->Add(close);
    document->rootVisualElement()->Add(content);
    close->SetEnabled(false);
    bool done = false;
    EnterAnimation(*content, [&] {
        close->SetEnabled(true);
        done = true;
    });
    engine().Step(0.05);
    // The screen is 1080 wide and the panel scale is 1 here, so 80% makes 864.
    EXPECT_EQ(content->layout().width, 864);
    EXPECT_LT(content->resolvedStyle().opacity, 1.0f);

    int frames = 0;
    // The cap keeps a chain that stops halfway from looping forever.
    while (!done && frames < 100) {
        engine().Step(1.0 / 60);
        ++frames;
    }
    EXPECT_TRUE(done);
    EXPECT_GE(frames, 30) << "five steps of 100 ms at 60 frames per second";
    // A leg of 100 ms is 6 frames and five legs are 30; the margin leaves room for about one extra
    // frame per leg.
    EXPECT_LE(frames, 36);
    EXPECT_TRUE(close->enabledSelf());
    EXPECT_EQ(content->resolvedStyle().scale, (Engine::Vector2{1, 1}));

    // The ratios to the 1080 x 1920 reference are 2340 / 1080 = 2.17 and 1080 / 1920 = 0.5625.
    // Expand takes the smaller one, so the panel is 1080 / 0.5625 = 1920 units high.
    Engine::Screen::SetResolution(2340, 1080);
    engine().Step();
    EXPECT_FLOAT_EQ(document->panel().scale(), 0.5625f) << "landscape: the smaller ratio keeps 1920 high in view";
    EXPECT_EQ(document->panel().size().y, 1920);
}

// Counts its OnGUI calls and its button hits separately, because OnGUI runs more than once per
// frame.
class Clicker final : public Engine::IMGUI::GUIBehaviour {
public:
    int clicks = 0;
    int passes = 0;

protected:
    void OnGUI() override {
        ++passes;
        if (Engine::IMGUI::GUI::Button({0, 0, 100, 100}, "点我")) ++clicks;
    }
};

TEST_F(UIDocumentTest, GUIBehavioursDrawEveryFrameWithTheSharedSystem) {
    auto* clicker = GameObject::Create("Clicker")->AddComponent<Clicker>();
    engine().Step();
    EXPECT_EQ(clicker->passes, 2) << "a layout and a repaint pass";
    // The tap shows up as a click when the button code runs again, so a step must follow before
    // clicks is read.
    Engine::IMGUI::GUISystem::Shared().Tap({50, 50});
    engine().Step();
    EXPECT_EQ(clicker->clicks, 1);
    EXPECT_FALSE(Engine::IMGUI::GUISystem::Shared().displayList().FindText("点我").empty());
    clicker->SetEnabled(false);
    const int before = clicker->passes;
    engine().Step();
    EXPECT_EQ(clicker->passes, before);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::UIElements;
using Engine::GameObject;

// Builds a document whose content is a single button. The button counts into clicks by reference,
// so the variable must outlive the document. The scene owns the returned component.
UIDocument* DocumentWithButton(const char* name, float order, const char* buttonStyle, int& clicks) {
    auto* doc = GameObject::Create(name)->AddComponent<UIDocument>();
    auto settings = std::make_shared<PanelSettings>(name);
    settings->sortingOrder = order;
    settings->scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings->screenMatchMode = PanelScreenMatchMode::Expand;
    settings->referenceResolution = {540, 960};  // panel units are half the 1080 x 1920 pixels
    doc->SetPanelSettings(settings);
    auto button = std::make_shared<Button>([&clicks] { ++clicks; });
    button->style().SetDeclarations(buttonStyle);
    doc->rootVisualElement()->Add(button);
    return doc;
}

TEST_F(UIDocumentTest, ScreenTapsGoToTheTopmostDocumentWithAnElementThere) {
    int box = 0;
    int dialog = 0;
    // This button covers the whole 540 x 960 panel, so a tap that the dialog does not take lands
    // here.
    DocumentWithButton("box", 0, "position: absolute; left: 0; top: 0; width: 540; height: 960", box);
    DocumentWithButton("dialog", 1, "position: absolute; left: 100; top: 400; width: 200; height: 100", dialog);
    engine().Step();
    EXPECT_TRUE(UIDocument::Tap({400, 900}));  // panel (200, 450): the dialog's button
    EXPECT_EQ(dialog, 1);
    EXPECT_EQ(box, 0);
    // In panel units this is (25, 25), outside the dialog button, which spans 100 to 300 across
    // and 400 to 500 down.
    EXPECT_TRUE(UIDocument::Tap({50, 50}));  // the dialog has nothing there: through to the box
    EXPECT_EQ(box, 1);

    // A press keeps its document to the release, wherever the pointer goes.
    UIDocument::SendPointerDown({{400, 900}});
    // This point lies over the box, but the pressed pointer stays with the dialog; the release
    // back on its button completes the second click.
    UIDocument::SendPointerMove({{50, 50}});
    UIDocument::SendPointerUp({{400, 900}});
    EXPECT_EQ(dialog, 2);
    EXPECT_EQ(box, 1);
}

}  // namespace
}  // namespace EngineTests
