/*
 * Builds small element trees in a Panel of fixed size, runs Layout() and compares the resulting
 * rects, bound rows and resolved styles with numbers worked out by hand. Styles come from inline
 * declarations, from direct writes to style(), or from a parsed style sheet, and the results are
 * read back through Q(), Query() and Pick() after the pass. Changes to offsets, styles or list
 * data are followed by another Layout() before the next check. The last tests cover the text side:
 * style sheet and tree parsing, the cascade, panel scaling and rich text runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/RichText.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/PanelSettings.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/UIElements/TextElement.h"
#include "Engine/UIElements/Toggle.h"
#include "Engine/UIElements/VisualTreeAsset.h"
#include "UIElementsFixture.h"

namespace EngineTests {
namespace {

using namespace Engine::UIElements;
using Engine::Rect;

// The zero check means the whole style string was accepted. It has to be an EXPECT, because a
// fatal ASSERT can only be used in a function that returns void.
std::shared_ptr<Label> Text(const char* name, const char* text, const char* style) {
    auto e = std::make_shared<Label>(text);
    e->SetName(name);
    EXPECT_EQ(e->style().SetDeclarations(style), 0) << style;
    return e;
}

// A tree under a 400 x 300 panel, and the rects (relative to the parent) some of its elements must get.
struct LayoutCase {
    const char* name;
    std::function<void(VisualElement& root)> build;
    // Keyed by element name. Elements left out of the map, such as "gone", are built and laid out
    // but not compared.
    std::map<std::string, Rect> expected;
};

// Each case is a tree builder and its expected rects, run by one loop below. Sizes not given in a
// style come from the defaults: a column direction, stretched cross sizes, no growth, and
// shrinking allowed.
TEST(UIElementsLayout, FlexCasesGiveExactRects) {
    const LayoutCase cases[] = {
        {"a column stacks and stretches",
         [](VisualElement& root) {
             root.Add(Box("a", "height: 50px"));
             root.Add(Box("b", "height: 30"));
         },
         {{"a", {0, 0, 400, 50}}, {"b", {0, 50, 400, 30}}}},
        {"a row grows by the grow factors",
         [](VisualElement& root) {
             // The fixed 100 leaves 300 of the 400. Factors 1 and 2 split it into 100 and 200, so
             // "c" starts at 100 + 100 = 200. The height of 100 comes from cross-axis stretching.
             auto row = Box("row", "flex-direction: row; height: 100");
             row->Add(Box("a", "width: 100"));
             row->Add(Box("b", "flex-grow: 1"));
             row->Add(Box("c", "flex-grow: 2"));
             root.Add(row);
         },
         {{"a", {0, 0, 100, 100}}, {"b", {100, 0, 100, 100}}, {"c", {200, 0, 200, 100}}}},
        {"a row shrinks by shrink times basis",
         [](VisualElement& root) {
             // The bases add up to 500 in a width of 300, so 200 must go. "c" refuses to shrink,
             // and "a" and "b" have equal weights of 1 x 200, so each loses 100.
             auto row = Box("row", "flex-direction: row; width: 300; height: 10");
             row->Add(Box("a", "width: 200"));
             row->Add(Box("b", "width: 200"));
             row->Add(Box("c", "width: 100; flex-shrink: 0"));
             root.Add(row);
         },
         {{"a", {0, 0, 100, 10}}, {"b", {100, 0, 100, 10}}, {"c", {200, 0, 100, 10}}}},
        {"padding and margins",
         [](VisualElement& root) {
             // Padding and margin add up: "a" starts at 10 + 5 = 15 and is 400 - 20 - 10 = 370
             // wide. Neighbouring margins do not collapse: "a" ends at 35, then its margin of 5
             // and the 2 of "b" give 42.
             auto outer = Box("outer", "padding: 10; height: 100");
             outer->Add(Box("a", "margin: 5; height: 20"));
             outer->Add(Box("b", "margin-left: 30; margin-top: 2; height: 10"));
             root.Add(outer);
         },
         {{"a", {15, 15, 370, 20}}, {"b", {40, 42, 350, 10}}}},
        {"absolute by left/top and by right/bottom, out of the flow",
         [](VisualElement& root) {
             // "b" is placed from the far edges: 400 - 10 - 50 = 340 and 300 - 10 - 40 = 250. "c"
             // stays at y 0 although two absolute boxes come before it, and "d" gets its width
             // from left and right together.
             root.Add(Box("a", "position: absolute; left: 20; top: 30; width: 50; height: 40"));
             root.Add(Box("b", "position: absolute; right: 10; bottom: 10; width: 50; height: 40"));
             root.Add(Box("c", "height: 10"));
             root.Add(Box("d", "position: absolute; left: 0; right: 0; top: 100; height: 5"));
         },
         {{"a", {20, 30, 50, 40}}, {"b", {340, 250, 50, 40}}, {"c", {0, 0, 400, 10}}, {"d", {0, 100, 400, 5}}}},
        {"percent sizes of the parent's content box",
         [](VisualElement& root) {
             // The 100% height includes the padding, so "outer" is 300 high with a content box of
             // 300 x 200. Half of 300 is 150 and a quarter of 200 is 50.
             auto outer = Box("outer", "padding: 50; height: 100%");
             outer->Add(Box("a", "width: 50%; height: 25%"));
             root.Add(outer);
         },
         {{"outer", {0, 0, 400, 300}}, {"a", {50, 50, 150, 50}}}},
        {"display none takes no room, visibility hidden keeps it",
         [](VisualElement& root) {
             root.Add(Box("a", "height: 10"));
             root.Add(Box("gone", "height: 50; display: none"));
             root.Add(Box("b", "height: 10; visibility: hidden"));
             root.Add(Box("c", "height: 10"));
         },
         {{"a", {0, 0, 400, 10}}, {"b", {0, 10, 400, 10}}, {"c", {0, 20, 400, 10}}}},
        {"justify and align",
         [](VisualElement& root) {
             // Space-between puts all the free 300 between the two boxes, so "b" starts at 350.
             // Centring gives (100 - 20) / 2 = 40 and (100 - 40) / 2 = 30.
             auto row = Box("row", "flex-direction: row; height: 100; justify-content: space-between; align-items: center");
             row->Add(Box("a", "width: 50; height: 20"));
             row->Add(Box("b", "width: 50; height: 40"));
             root.Add(row);
             auto center = Box("center", "flex-direction: row; height: 50; justify-content: center; align-items: flex-end");
             center->Add(Box("c", "width: 100; height: 10"));
             root.Add(center);
             // The free 200 is shared as 100 for each box, half on either side: "d" starts at 50
             // and "e" at 50 + 100 + 100 = 250.
             auto around = Box("around", "flex-direction: row; height: 10; justify-content: space-around");
             around->Add(Box("d", "width: 100"));
             around->Add(Box("e", "width: 100"));
             root.Add(around);
         },
         {{"a", {0, 40, 50, 20}}, {"b", {350, 30, 50, 40}}, {"c", {150, 40, 100, 10}},
          {"d", {50, 0, 100, 10}}, {"e", {250, 0, 100, 10}}}},
        {"text takes its measured size; wide characters are one em",
         [](VisualElement& root) {
             auto row = Box("row", "flex-direction: row; align-items: flex-start");
             row->Add(Text("t", "ab中", "font-size: 16"));
             row->Add(Text("p", "x", "font-size: 16; padding: 4"));
             root.Add(row);
         },
         {{"row", {0, 0, 400, 28}}, {"t", {0, 0, 32, 20}}, {"p", {32, 0, 16, 28}}}},
        {"text wraps at the width the column gives it",
         [](VisualElement& root) {
             // The nine characters need 72 on one line. Broken at the space, each word takes 32 of
             // the 40, and two lines of 20 give the height of 40.
             auto col = Box("col", "width: 40");
             col->Add(Text("t", "abcd efgh", "font-size: 16"));
             root.Add(col);
         },
         {{"t", {0, 0, 40, 40}}}},
        {"minimum and maximum sizes",
         [](VisualElement& root) {
             // Growing alone would give "b" the remaining 280, but the maximum stops it at 100.
             // "c" is cut from 500 to 50 by its maximum, with shrinking turned off so that it
             // plays no part.
             auto row = Box("row", "flex-direction: row; height: 10");
             row->Add(Box("a", "min-width: 120"));
             row->Add(Box("b", "flex-grow: 1; max-width: 100"));
             root.Add(row);
             root.Add(Box("c", "height: 500; max-height: 50; flex-shrink: 0"));
         },
         {{"a", {0, 0, 120, 10}}, {"b", {120, 0, 100, 10}}, {"c", {0, 10, 400, 50}}}},
        {"a relative offset moves only the element",
         [](VisualElement& root) {
             // The offset is applied after the flow is settled: "a" keeps its full width and "b"
             // still starts at 10, as if "a" had not moved.
             root.Add(Box("a", "height: 10; left: 7; top: -3"));
             root.Add(Box("b", "height: 10"));
         },
         {{"a", {7, -3, 400, 10}}, {"b", {0, 10, 400, 10}}}},
        {"a column without its own height shrinks its children to fit",
         [](VisualElement& root) {
             // The children ask for 200 in a height of 100. Their shrink weights are equal, so
             // each gives up 50.
             auto col = Box("col", "height: 100");
             col->Add(Box("a", "height: 100"));
             col->Add(Box("b", "height: 100"));
             root.Add(col);
         },
         {{"a", {0, 0, 400, 50}}, {"b", {0, 50, 400, 50}}}},
    };
    // A new panel for each case keeps trees and styles from leaking into the next. The trace adds
    // the case name to a failure, and a name that is not found ends the whole test, since the
    // pointer is used right after.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel;
        panel.SetSize({400, 300});
        c.build(panel.visualTree());
        panel.Layout();
        for (const auto& [name, rect] : c.expected) {
            auto* e = panel.visualTree().Q(name);
            ASSERT_NE(e, nullptr) << name;
            EXPECT_EQ(e->layout(), rect) << name << " got " << e->layout().x << "," << e->layout().y << ","
                                         << e->layout().width << "," << e->layout().height;
        }
    }
}

// layout() stays the untransformed rect in the parent, while worldBound() includes the element's
// own transform and those of its ancestors. The inner box has no transform, yet it moves with the
// outer one.
TEST(UIElementsLayout, TransformsMoveTheWorldBoundNotTheLayout) {
    Panel panel;
    panel.SetSize({400, 300});
    auto outer = Box("outer", "position: absolute; left: 100; top: 100; width: 100; height: 100; translate: 10 20");
    auto inner = Box("inner", "position: absolute; left: 0; top: 0; width: 50; height: 50");
    outer->Add(inner);
    panel.visualTree().Add(outer);
    panel.Layout();
    EXPECT_EQ(outer->layout(), (Rect{100, 100, 100, 100}));
    EXPECT_EQ(outer->worldBound(), (Rect{110, 120, 100, 100}));
    EXPECT_EQ(inner->worldBound(), (Rect{110, 120, 50, 50}));
    // With the translation gone, the outer centre is (150, 150). Scaling by one half about it
    // moves the corner from 100 to 150 - 25 = 125, and the inner box, sharing that corner, shrinks
    // from 50 to 25.
    outer->style().translate.reset();
    outer->style().scale = Engine::Vector2{0.5f, 0.5f};
    panel.Layout();
    EXPECT_EQ(outer->worldBound(), (Rect{125, 125, 50, 50})) << "scaled about the centre";
    EXPECT_EQ(inner->worldBound(), (Rect{125, 125, 25, 25}));
}

// Ten rows of 30 make a content height of 300 in a viewport of 100. The rows are not shrunk to fit
// as they would be in a plain column of that height.
TEST(UIElementsLayout, AScrollViewGivesItsContentItsNaturalHeightAndClampsTheOffset) {
    Panel panel;
    panel.SetSize({200, 100});
    auto scroll = std::make_shared<ScrollView>();
    scroll->style().height = Length::Pixels(100);
    for (int i = 0; i < 10; ++i) scroll->Add(Box(("row" + std::to_string(i)).c_str(), "height: 30"));
    panel.visualTree().Add(scroll);
    // Set before the first layout, when no content size has been worked out. After the pass it
    // reads 300 - 100 = 200, and the content sits at y -200, so row7 moves from 210 to 10.
    scroll->SetScrollOffset({0, 1000});
    panel.Layout();
    EXPECT_EQ(scroll->contentContainer()->layout().height, 300);
    EXPECT_EQ(scroll->scrollOffset().y, 200) << "clamped to content minus viewport";
    EXPECT_EQ(scroll->contentContainer()->layout().y, -200);
    EXPECT_EQ(panel.visualTree().Q("row7")->worldBound().y, 10);
    EXPECT_TRUE(scroll->showsVerticalScroller());
    EXPECT_FALSE(scroll->showsHorizontalScroller());
    // Picking works in panel coordinates: y 15 is 215 in the content, inside row7, which covers
    // 210 to 240.
    EXPECT_EQ(panel.Pick({5, 15}), panel.visualTree().Q("row7"));
}

// The list makes elements for the visible rows only and binds them again to other items on
// scrolling. The counters check that the work depends on the viewport and not on the 10000 items.
TEST(UIElementsLayout, AListViewBindsOnlyTheRowsInView) {
    Panel panel;
    panel.SetSize({200, 120});
    std::vector<std::string> items;
    for (int i = 0; i < 10000; ++i) items.push_back("item " + std::to_string(i));
    auto list = std::make_shared<ListView>();
    list->style().height = Length::Pixels(100);
    list->SetFixedItemHeight(20);
    list->makeItem = [] { return std::make_shared<Label>(); };
    // The cast relies on makeItem returning a Label. The text is looked up by index at binding
    // time.
    list->bindItem = [&](VisualElement& e, int i) { static_cast<Label&>(e).SetText(items[static_cast<std::size_t>(i)]); };
    list->SetItemsSource(&items);
    panel.visualTree().Add(list);
    panel.Layout();
    // A viewport of 100 holds five rows of 20, and row 5, starting right at the lower edge, is the
    // extra one.
    EXPECT_EQ(list->BoundRows(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the rows in view and one more";
    EXPECT_EQ(list->madeItemCount(), 6u);

    // The view now covers 35 to 135, which touches rows 1 to 6. Rows 1 to 5 keep their elements
    // and the one freed by row 0 is reused for row 6, so the label count stays at 6 and the bind
    // count goes from 6 to 7.
    list->scrollView().SetScrollOffset({0, 35});
    panel.Layout();
    EXPECT_EQ(list->BoundRows(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const auto labels = panel.visualTree().Query<Label>();
    ASSERT_EQ(labels.size(), 6u);
    VisualElement* picked = panel.Pick({10, 50});  // 35 + 50 = 85: row 4
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(static_cast<Label*>(picked)->text(), "item 4");
    EXPECT_EQ(list->bindCount(), 7u) << "only the row that came into view was bound again";

    // Index -1 stands for the last item. The offset ends at the full content height minus the
    // viewport, 200000 - 100 = 199900.
    list->ScrollToItem(-1);
    panel.Layout();
    EXPECT_EQ(list->BoundRows().back(), 9999);
    EXPECT_EQ(list->scrollView().scrollOffset().y, 10000 * 20 - 100);
    EXPECT_LE(list->madeItemCount(), 7u);

    // The source is emptied in place, so RefreshItems() has to tell the list about it before the
    // next layout drops the bound rows.
    items.clear();
    list->RefreshItems();
    panel.Layout();
    EXPECT_TRUE(list->BoundRows().empty());
}

// Expand takes the smaller of the width and height ratios and Shrink the larger. For 1080 x 2340
// against 1080 x 1920 the ratios are 1 and about 1.22, so Expand gives 1.
TEST(UIElementsLayout, ExpandScalingKeepsTheReferenceAreaInView) {
    PanelSettings settings;
    settings.scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings.screenMatchMode = PanelScreenMatchMode::Expand;
    settings.referenceResolution = {1080, 1920};
    EXPECT_FLOAT_EQ(settings.ScaleFor(1080, 2340), 1.0f);
    EXPECT_FLOAT_EQ(settings.ScaleFor(540, 960), 0.5f);
    settings.referenceResolution = {1920, 1080};
    EXPECT_FLOAT_EQ(settings.ScaleFor(2340, 1080), 1.0f);
    settings.screenMatchMode = PanelScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(settings.ScaleFor(2340, 1080), 2340.0f / 1920.0f);
    // In this mode the ratios are ignored, so the same screen that gave about 1.22 now gives 1.
    settings.scaleMode = PanelScaleMode::ConstantPixelSize;
    EXPECT_FLOAT_EQ(settings.ScaleFor(2340, 1080), 1.0f);
}

}  // namespace
}  // namespace EngineTests

namespace EngineTests {
namespace {

using namespace Engine::UIElements;

// Runs a sheet and a tree through parsing, cloning and layout, then reads the resolved styles. The
// tree also checks entity decoding, several classes in one attribute, and attributes that set
// control state.
TEST(UIElementsAssets, LayoutsAndStyleSheetsParseAndCascade) {
    auto sheet = StyleSheet::Parse(R"(
        /* later rules of equal weight win; ids beat classes beat types */
        Label { color: #FF0000; font-size: 10; }
        .big { font-size: 30; }
        Label.big { font-size: 40; }
        #special { color: #00FF00; }
        .TabBar:disabled { background-color: rgba(45, 95, 139, 0.5); }
        .big { font-size: 35; }
    )");
    auto asset = VisualTreeAsset::Parse(R"(
        <ui:UXML xmlns:ui="UnityEngine.UIElements">
          <ui:VisualElement name="root" style="flex-direction: row; padding: 4">
            <ui:Label name="a" text="a &amp; b" class="big"/>
            <ui:Label name="special" text="s"/>
            <ui:Button name="tab" text="系统日志" class="TabBar extra" enabled="false"/>
            <ui:Toggle name="t" label="锁定" value="true"/>
            <ui:ScrollView name="bar" mode="Horizontal"/>
            <ui:ListView name="list" fixed-item-height="48"/>
          </ui:VisualElement>
        </ui:UXML>)");
    Panel panel;
    panel.SetStyleSheet(sheet);
    asset->CloneTree(panel.visualTree());
    panel.Layout();
    auto& root = panel.visualTree();
    auto* a = root.Q<Label>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "a & b");
    EXPECT_EQ(a->resolvedStyle().fontSize, 40) << "type and class together outweigh the later class rule";
    // The winner is chosen for each property separately: the size comes from Label.big, but the
    // colour still comes from the plain Label rule, as no class rule sets one.
    EXPECT_EQ(a->resolvedStyle().color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(root.Q<Label>("special")->resolvedStyle().color, (Engine::Color{0, 1, 0, 1}));
    auto* tab = root.Q<Button>("tab");
    EXPECT_TRUE(tab->ClassListContains("extra"));
    EXPECT_FALSE(tab->enabledSelf());
    EXPECT_NEAR(tab->resolvedStyle().backgroundColor.a, 0.5f, 1e-6);
    // The selector is matched again during the next layout. No other rule here gives the tab a
    // background, so its alpha falls back to 0.
    tab->SetEnabled(true);
    panel.Layout();
    EXPECT_EQ(tab->resolvedStyle().backgroundColor.a, 0) << ":disabled rules apply only while disabled";
    EXPECT_TRUE(root.Q<Toggle>("t")->value());
    EXPECT_EQ(root.Q<ScrollView>("bar")->mode(), ScrollViewMode::Horizontal);
    EXPECT_EQ(root.Q<ListView>("list")->fixedItemHeight(), 48);
    EXPECT_EQ(root.Query<Label>().size(), 3u) << "the toggle's label counts too";

    // Bad input throws instead of being skipped, in trees and in sheets alike: a cut-off tag, a
    // bad colour value, an unclosed block. A pseudo-class such as :hover is refused too, although
    // :disabled is accepted above.
    EXPECT_THROW(VisualTreeAsset::Parse("<ui:UXML><ui:Nope/></ui:UXML>"), std::invalid_argument);
    EXPECT_THROW(VisualTreeAsset::Parse("<ui:UXML><ui:Label"), std::invalid_argument);
    EXPECT_THROW(StyleSheet::Parse(".a { color: notacolour; }"), std::invalid_argument);
    EXPECT_THROW(StyleSheet::Parse(".a { color: red; "), std::invalid_argument);
    EXPECT_THROW(StyleSheet::Parse(".a:hover { color: red; }"), std::invalid_argument);
}

// Parse() splits the text into runs of one format each, with the tags removed. The hex colour
// carries its alpha in the last two digits: 80 is 128, so 128 / 255.
TEST(UIElementsAssets, RichTextRunsAndColours) {
    const auto runs = Engine::RichText::Parse("<color=#FF000080><b>【错误】</b></color> x<y <size=20>big</size><i>");
    ASSERT_EQ(runs.size(), 3u) << "the trailing <i> opens italics over nothing";
    EXPECT_EQ(runs[0].text, "【错误】");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_NEAR(runs[0].color->a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(runs[1].text, " x<y ") << "a lone '<' is text";
    EXPECT_EQ(runs[2].size, 20.0f);
    // Strip() removes the tags it knows, even without a matching pair, and leaves an unknown one
    // in place as text.
    EXPECT_EQ(Engine::RichText::Strip("<color=red>a</color><unknown>b"), "a<unknown>b");
    EXPECT_FALSE(Engine::RichText::ParseColor("#12345").has_value());
    EXPECT_EQ(*Engine::RichText::ParseColor("yellow"), (Engine::Color{1, 0.92156863f, 0.015686275f, 1}));
}

}  // namespace
}  // namespace EngineTests
