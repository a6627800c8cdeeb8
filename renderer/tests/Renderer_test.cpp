/*
 * Tests drawing and text dumps by comparing single pixels, pixel counts and pieces of text with
 * values worked out from the layout numbers. The plain tests build a panel or a GUI system by hand
 * and need no engine. Those on the fixture run a GameEngine with a 540 by 960 screen, because they
 * create game objects and load resources. World bounds are read only after a draw or an explicit
 * layout, since they are not valid earlier.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Engine/Button.h"
#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Resources.h"
#include "Engine/TempFolder.h"
#include "Engine/Text.h"
#include "Engine/TextAsset.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/UIElements/Toggle.h"
#include "Engine/UIElements/UIDocument.h"
#include "Engine/UIElements/VisualTreeAsset.h"
#include "Renderer/Picture.h"
#include "Renderer/ScreenRenderer.h"
#include "Renderer/TextDump.h"

namespace RendererTests {
namespace {

using namespace Engine::UIElements;
using Renderer::Picture;
using Renderer::ScreenRenderer;

// A small panel with a coloured Chinese label, a button and a toggle.
std::unique_ptr<Panel> SamplePanel() {
    auto panel = std::make_unique<Panel>();
    panel->SetSize({400, 240});
    // The root's padding of 10 sets the positions that the tests expect for the title.
    panel->SetStyleSheet(StyleSheet::Parse(
        "TemplateContainer { color: #FFFFFF; font-size: 20; padding: 10; }"
        ".unity-toggle__checkmark { width: 24; height: 24; background-color: #202020; color: #7CFC00; }"));
    auto title = std::make_shared<Label>("【调试】系统日志");
    title->SetName("title");
    // At size 48 the strokes are wide enough to hold pixels of unblended red, which the colour
    // test counts.
    title->style().SetDeclarations("color: #FF0000; font-size: 48; height: 70");
    auto button = std::make_shared<Button>();
    button->SetText("确定");
    button->style().SetDeclarations("background-color: #2D5F8B; border-radius: 8; height: 40; width: 120");
    auto toggle = std::make_shared<Toggle>("☑ 锁定滚动");
    toggle->SetValueWithoutNotify(true);
    panel->visualTree().Add(title);
    panel->visualTree().Add(button);
    panel->visualTree().Add(toggle);
    return panel;
}

TEST(Renderer, TwoRendersOfOneDocumentAreByteIdentical) {
    auto panel = SamplePanel();
    Picture first(400, 240);
    first.Clear(ScreenRenderer::Backdrop);
    ScreenRenderer::DrawPanel(first, *panel, 1.0f);
    Picture second(400, 240);
    second.Clear(ScreenRenderer::Backdrop);
    // The same panel is laid out and drawn again, so the comparison also fails if the first pass
    // leaves something behind that changes the second.
    ScreenRenderer::DrawPanel(second, *panel, 1.0f);
    const auto a = first.PngBytes();
    // Without this check two empty results would count as equal.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, second.PngBytes());
    // Byte 0 of a PNG signature is 0x89 and the letters PNG follow it.
    EXPECT_EQ(a.at(1), 'P');
}

TEST(Renderer, ChineseBracketsAndCheckMarksHaveGlyphs) {
    EXPECT_EQ(Renderer::UnknownGlyphs("【调试】【信息】【警告】系统日志 开发环境 分组实验"), 0);
    EXPECT_EQ(Renderer::UnknownGlyphs("✔Warning[3] ☑正则匹配 ☐监听中"), 0);
    // These bytes are U+E000 in UTF-8. The case shows that the count can rise above zero, which
    // the two checks before it cannot show.
    EXPECT_GT(Renderer::UnknownGlyphs("\xEE\x80\x80"), 0) << "a private-use character has no glyph";
}

TEST(Renderer, AColouredLabelsPixelsHaveItsColour) {
    auto panel = SamplePanel();
    Picture picture(400, 240);
    picture.Clear(ScreenRenderer::Backdrop);
    ScreenRenderer::DrawPanel(picture, *panel, 1.0f);
    // Must follow DrawPanel, which runs the layout. At scale 1 the world bound can be used
    // directly as pixel coordinates.
    const Engine::Rect r = panel->visualTree().Q("title")->worldBound();
    int red = 0;
    // Counts pixels with green above 40 or blue above 45. Blending the backdrop with pure red can
    // only lower both channels, so a higher value means that some other colour was drawn.
    int other = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
            const auto p = picture.PixelAt(x, y);
            if (p == Picture::Pixel{255, 0, 0, 255}) ++red;
            // Every pixel is the backdrop, the label's red or a blend of the two (no green or blue gain).
            if (p.g > 40 || p.b > 45) ++other;
        }
    }
    EXPECT_GT(red, 200) << "solid strokes of the glyphs";
    EXPECT_EQ(other, 0);
    // The button's background where no text is.
    const Engine::Rect b = panel->visualTree().Q<Button>()->worldBound();
    // The point lies 6 pixels in from the lower left corner. The corner's circle has radius 8 and
    // its centre 8 pixels in, so the point is about 2.8 from that centre and well inside the
    // rounded edge.
    EXPECT_EQ(picture.PixelAt(static_cast<int>(b.x) + 6, static_cast<int>(b.yMax()) - 6), (Picture::Pixel{0x2D, 0x5F, 0x8B, 255}));
}

TEST(Renderer, TheTextDumpNamesWhatIsShown) {
    auto panel = SamplePanel();
    panel->visualTree().Q<Button>()->SetEnabled(false);
    // The dump does not lay anything out itself, so this call has to come first.
    panel->Layout();
    const std::string dump = Renderer::TextDump::Of(panel->visualTree());
    // The two leading blanks are the indent of depth 1. The panel is 400 wide with a padding of 10
    // on each side, which leaves 380; the height of 70 is the declared one. No background field
    // appears because the label has none.
    EXPECT_NE(dump.find("  Label #title text=\"【调试】系统日志\" color=#FF0000FF enabled=true display=flex rect=(10,10,380,70)"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Button text=\"确定\""), std::string::npos);
    EXPECT_NE(dump.find("enabled=false"), std::string::npos);
    EXPECT_NE(dump.find("Toggle value=on"), std::string::npos);
}

TEST(Renderer, ADisplayListDrawsItsClippedCommands) {
    // A local GUI system keeps the commands apart from those of the shared one.
    Engine::IMGUI::GUISystem gui;
    gui.SetScreenSize({300, 200});
    // The controls are called inside the callback, and BeginArea needs its EndArea before the
    // frame closes.
    const auto& list = gui.Frame([] {
        Engine::IMGUI::GUI::Box({10, 10, 280, 180}, "提示");
        Engine::IMGUI::GUILayout::BeginArea({20, 40, 260, 140});
        Engine::IMGUI::GUILayout::Label("<color=#00FF00FF><b>【信息】</b></color>\n\nhello 世界");
        Engine::IMGUI::GUILayout::Button("确定");
        Engine::IMGUI::GUILayout::EndArea();
    });
    Picture picture(300, 200);
    picture.Clear(ScreenRenderer::Backdrop);
    ScreenRenderer::DrawDisplayList(picture, list);
    EXPECT_NE(picture.PixelAt(15, 15), (Picture::Pixel{0x21, 0x24, 0x29, 255})) << "the box is drawn";
    const std::string dump = Renderer::TextDump::Of(list);
    EXPECT_NE(dump.find("Text \"确定\""), std::string::npos) << dump;
    int green = 0;
    // Scans the top 40 rows of the area, which starts at 20,40 and is 260 wide, so the columns run
    // from 20 to 279. The colour limits leave room for smoothed glyph edges.
    for (int y = 40; y < 80; ++y) {
        for (int x = 20; x < 280; ++x) {
            const auto p = picture.PixelAt(x, y);
            if (p.g > 200 && p.r < 60 && p.b < 60) ++green;
        }
    }
    EXPECT_GT(green, 20) << "the rich-text colour";
}

class EngineRendererTest : public ::testing::Test {
protected:
    EngineRendererTest() {
        Engine::EngineOptions options;
        options.persistentDataPath = folder.path() / "persistent";
        options.resourcesPath = SORVEX_RESOURCES;
        // This is half of the 1080 by 1920 reference resolution used below, and the same size as
        // the pictures in the canvas test.
        options.screenWidth = 540;
        options.screenHeight = 960;
        engine = std::make_unique<Engine::GameEngine>(options);
    }
    // Declared before the engine, so it exists when the constructor body asks for its path and is
    // destroyed after the engine, whose persistent data lies under it.
    Engine::TempFolder folder{"sorvex-renderer-test"};
    std::unique_ptr<Engine::GameEngine> engine;
};

TEST_F(EngineRendererTest, TheHeadlessCanvasRendersImagesAndTexts) {
    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    auto* page = Engine::GameObject::Create("Panel");
    page->SetParent(canvas);
    auto* rect = page->AddComponent<Engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    page->AddComponent<Engine::Image>()->color = {0, 0, 1, 1};
    auto* button = Engine::GameObject::Create("CloseButton");
    button->SetParent(page);
    auto* br = button->AddComponent<Engine::RectTransform>();
    // With anchors and pivot all at the top right, the button's corner sits on the page's corner.
    br->anchorMin = br->anchorMax = {1, 1};
    br->pivot = {1, 1};
    br->sizeDelta = {100, 60};
    button->AddComponent<Engine::Image>()->color = {1, 0, 0, 1};
    button->AddComponent<Engine::Text>()->SetText("关闭");
    Picture picture(540, 960);
    ScreenRenderer::DrawCanvases(picture);
    EXPECT_EQ(picture.PixelAt(10, 900), (Picture::Pixel{0, 0, 255, 255}));
    // The button is 100 by 60 and covers x from 440 to 540 and y from 0 to 60, so this point is
    // just inside its lower left corner, while the next one, at x 430, shows the page beside it.
    EXPECT_EQ(picture.PixelAt(445, 55), (Picture::Pixel{255, 0, 0, 255})) << "anchored at the top right";
    EXPECT_EQ(picture.PixelAt(430, 55), (Picture::Pixel{0, 0, 255, 255}));
    // The group sits on the page rather than the canvas, so DrawObject has to apply it, and the
    // button must vanish along with the page.
    page->AddComponent<Engine::CanvasGroup>()->alpha = 0;
    // A second picture is needed because the first already holds blue pixels. It is not cleared to
    // the backdrop, so an untouched pixel still has alpha 0.
    Picture hidden(540, 960);
    ScreenRenderer::DrawCanvases(hidden);
    EXPECT_EQ(hidden.PixelAt(10, 900).a, 0) << "a hidden canvas group draws nothing";
    // The dump takes no account of group alpha, so the button is still listed after the page was
    // faded out.
    EXPECT_NE(Renderer::TextDump::OfCanvas(*canvas).find("CloseButton image=#FF0000FF text=\"关闭\""), std::string::npos);
    const std::string screen = Renderer::TextDump::OfScreen();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(screen.rfind("== canvas Canvas\nCanvas\n  Panel image=#0000FFFF\n", 0), 0u) << screen;
}

TEST_F(EngineRendererTest, TheBoxLayoutsAndThemeShipWithTheNamedElements) {
    auto settings = Engine::Resources::Load<Engine::TextAsset>("DebugSettings");
    ASSERT_NE(settings, nullptr);
    auto theme = StyleSheet::Load("Vantor/DebugTheme");
    ASSERT_NE(theme, nullptr);
    auto box = VisualTreeAsset::Load("Vantor/DebugBox");
    auto single = VisualTreeAsset::Load("Vantor/SingleWindow");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(single, nullptr);

    auto* host = Engine::GameObject::Create("Vantor");
    auto* document = host->AddComponent<UIDocument>();
    auto panelSettings = std::make_shared<PanelSettings>("Vantor");
    panelSettings->themeStyleSheet = theme;
    panelSettings->scaleMode = PanelScaleMode::ScaleWithScreenSize;
    panelSettings->screenMatchMode = PanelScreenMatchMode::Expand;
    // On the 540 by 960 screen both axes give a ratio of 0.5, so the expected scale does not
    // depend on how the match mode weighs them.
    panelSettings->referenceResolution = {1080, 1920};
    document->SetPanelSettings(panelSettings);
    document->SetVisualTreeAsset(box);
    auto* root = document->rootVisualElement();
    auto* shrink = root->Q("Shrink");
    ASSERT_NE(shrink, nullptr);
    EXPECT_NE(shrink->Q<Label>("Value"), nullptr);
    auto* expand = root->Q("Expand");
    ASSERT_NE(expand, nullptr);
    EXPECT_NE(expand->Q<Label>("Title"), nullptr);
    EXPECT_NE(expand->Q<Button>("Close"), nullptr);
    EXPECT_NE(expand->Q("MainContent"), nullptr);
    EXPECT_NE(root->Q<ScrollView>("TopBar"), nullptr);
    EXPECT_NE(root->Q("SubPanel"), nullptr);
    // Scale, resolved styles and layout are read below and need this pass first; the name lookups
    // above work on the tree alone.
    document->Refresh();
    EXPECT_FLOAT_EQ(document->panel().scale(), 0.5f);
    EXPECT_EQ(expand->resolvedStyle().display, DisplayStyle::None) << "hidden at start";
    // Layout width is in panel units: at scale 0.5 the element is painted 64 pixels wide.
    EXPECT_EQ(shrink->layout().width, 128);

    // The root fetched earlier is queried again after the swap, so the test relies on the document
    // keeping its root element. The shrink and expand pointers belong to the former tree and are
    // not used from here on.
    document->SetVisualTreeAsset(single);
    for (const char* name : {"Title", "Close", "MainContent", "SubContainer"}) EXPECT_NE(root->Q(name), nullptr) << name;
    EXPECT_EQ(theme->rules().empty(), false);
    const auto png = folder.path() / "single.png";
    ASSERT_TRUE(ScreenRenderer::RenderDocument(*document, png));
    // The size limit rules out an empty or cut-off file, but does not look at the picture itself.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
}  // namespace RendererTests
