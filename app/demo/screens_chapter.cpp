/*
 * Draws three still pictures of the demo's screen and saves them as PNG files in a "screens"
 * folder under the persistent data path. The session's console lines are first turned into
 * coloured, timestamped rows; that one snapshot feeds both a retained-mode debug window and an
 * immediate-mode console, so the two show the same lines. The third picture builds a test ad page
 * from game objects and draws the canvases. The two console pictures also leave a text dump next
 * to the PNG. The retained window and the ad page remove their game objects once drawn.
 */
#include "screens_chapter.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Canvas.h"
#include "Engine/Clock.h"
#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUIClip.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Image.h"
#include "Engine/RectTransform.h"
#include "Engine/Screen.h"
#include "Engine/Text.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"
#include "Engine/UIElements/UIDocument.h"
#include "Renderer/PangoTextMeasurer.h"
#include "Renderer/Picture.h"
#include "Renderer/ScreenRenderer.h"
#include "Renderer/TextDump.h"
#include "Support/File.h"

namespace {

using namespace Engine::UIElements;

// One console line as the box's console shows it.
struct Row {
    // The complete display line, time and mark included, so a view can print it as it is.
    std::string text;
    // Kept apart from text as well, because the immediate-mode view counts rows per level by
    // comparing it.
    std::string mark;
    Engine::Color color;
};

// Turns a frame number into local wall-clock time: the milliseconds since the launch are added to
// the start time, then split into seconds for localtime_r and a remainder for the last three
// digits. Frame 90 lies 1500 ms after the launch and frame 1 lies 16 ms after it, as the division
// drops the fraction. The 1000LL makes the product 64-bit, so a long session can't overflow int.
std::string TimeOf(int frame) {
    // The demo's wall clock starts at the launch and moves 1/60 s per frame.
    const auto& options = Engine::GameEngine::Get().Options();
    const std::int64_t ms = options.startUtcTicks / Engine::Clock::TicksPerMillisecond + frame * 1000LL / 60;
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

std::vector<Row> ConsoleRows() {
    std::vector<Row> rows;
    // Rows keep the order of the console, so the last one is the newest line; both views rely on
    // this when they select size() - 1.
    for (const auto& line : Engine::GameEngine::Get().Console().Lines()) {
        Row row;
        // Errors and exceptions share one mark and the same red, so the views can't tell them
        // apart.
        switch (line.kind) {
            case Engine::LogType::Error:
            case Engine::LogType::Exception: row.mark = "【错误】"; row.color = {1, 0, 0, 1}; break;
            case Engine::LogType::Assert: row.mark = "【断言】"; row.color = {1, 0, 1, 1}; break;
            case Engine::LogType::Warning: row.mark = "【警告】"; row.color = {1, 0.92156863f, 0.015686275f, 1}; break;
            case Engine::LogType::Log: row.mark = "【调试】"; row.color = {1, 1, 1, 1}; break;
        }
        // A row has room for one line, so a message is cut at its first line break. Without a
        // break find returns npos, and substr then takes the whole text.
        std::string text = line.text.substr(0, line.text.find('\n'));
        row.text = '[';
        row.text += TimeOf(line.frame);
        row.text += ']';
        row.text += row.mark;
        row.text += " :";
        row.text += text;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<Button> Tab(const std::string& title) {
    auto tab = std::make_shared<Button>();
    tab->SetText(title);
    tab->AddToClassList("TabBar");
    tab->style().fontSize = 26;
    tab->style().minWidth = Length::Pixels(150);
    return tab;
}

// The direction comes from the declarations alone: with "flex-direction: row" the children stand
// side by side, without it they stack from top to bottom, as they do in the content element below.
std::shared_ptr<VisualElement> RowOf(const char* style) {
    auto row = std::make_shared<VisualElement>();
    row->style().SetDeclarations(style);
    return row;
}

// The box as a tester sees it after a tap on the badge, on the console tab.
std::filesystem::path RetainedScreen(const std::vector<Row>& rows, const std::filesystem::path& folder) {
    auto* host = Engine::GameObject::Create("Vantor");
    auto* document = host->AddComponent<UIDocument>();
    auto settings = std::make_shared<PanelSettings>("Vantor");
    settings->themeStyleSheet = StyleSheet::Load("Vantor/DebugTheme");
    // The lengths below are units of the 1080 x 1920 reference, not screen pixels. On a screen of
    // another shape, Expand enlarges the panel area instead of cropping it.
    settings->scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings->screenMatchMode = PanelScreenMatchMode::Expand;
    settings->referenceResolution = {1080, 1920};
    settings->sortingOrder = 100000;
    document->SetPanelSettings(settings);
    document->SetVisualTreeAsset(VisualTreeAsset::Load("Vantor/DebugBox"));
    // The names looked up from here on belong to the DebugBox asset and the results are used
    // directly, so renaming an element there means changing it here too.
    auto* root = document->rootVisualElement();
    auto* shrink = root->Q("Shrink");
    auto* expand = root->Q("Expand");
    root->Q<Label>("Value")->SetText("60");
    root->Q<Label>("Title")->SetText("Vantor [FPS:60]");
    // Swaps the badge for the window. Both display and visibility are set on each element, since
    // one that is laid out but hidden still shows nothing. The captured pointers belong to the
    // document's tree, which is alive when the tap below runs this.
    shrink->RegisterCallback<ClickEvent>([shrink, expand](ClickEvent&) {
        shrink->style().display = DisplayStyle::None;
        shrink->style().visibility = Visibility::Hidden;
        expand->style().visibility = Visibility::Visible;
        expand->style().display = DisplayStyle::Flex;
    });

    auto* bar = root->Q<ScrollView>("TopBar");
    bar->SetMode(ScrollViewMode::Horizontal);
    bar->contentContainer()->style().alignItems = Align::Center;
    bar->horizontalScrollerVisibility = ScrollerVisibility::Hidden;
    bar->verticalScrollerVisibility = ScrollerVisibility::Hidden;
    for (const char* title : {"分组实验", "系统日志", "开发环境", "公共库配置"}) bar->Add(Tab(title));
    // Index 1 is 系统日志, counted from 0 in the title list above, so this number has to follow any
    // change to the order of the titles.
    bar->contentContainer()->ElementAt(1)->SetEnabled(false);  // the selected tab

    auto* sub = root->Q("SubPanel");
    sub->style().height = Length::Pixels(1000);
    auto content = RowOf("width: 100%; height: 100%;");
    auto search = RowOf("flex-direction: row; min-height: 46; align-items: center;");
    auto field = std::make_shared<TextField>("搜索:");
    field->style().flexGrow = 1;
    field->labelElement().style().minWidth = Length::Pixels(0);
    auto regex = std::make_shared<Toggle>("正则匹配");
    auto clear = std::make_shared<Button>();
    clear->SetText("清空");
    clear->AddToClassList("CommonButton");
    clear->style().width = Length::Pixels(100);
    search->Add(field);
    search->Add(regex);
    search->Add(clear);
    auto filters = RowOf("flex-direction: row; align-items: center; margin-top: 16; margin-bottom: 16; min-height: 40;");
    for (const char* name : {"虚拟日志", "调试日志", "持续监听", "锁定滚动"}) {
        auto toggle = std::make_shared<Toggle>(name);
        toggle->SetValueWithoutNotify(true);
        toggle->labelElement().style().minWidth = Length::Pixels(0);
        filters->Add(toggle);
    }
    auto level = std::make_shared<EnumField>("日志等级");
    level->Init({"Verbose", "Debug", "Info", "Warning", "Error", "Assert"});
    level->SetShowMixedValue(true);
    level->labelElement().style().minWidth = Length::Pixels(0);
    level->style().flexGrow = 1;
    filters->Add(level);

    auto list = std::make_shared<ListView>();
    list->AddToClassList("BorderBox");
    list->style().SetDeclarations("flex-grow: 1; padding: 16;");
    list->SetFixedItemHeight(48);
    list->makeItem = [] {
        auto label = std::make_shared<Label>();
        label->style().SetDeclarations("white-space: nowrap; overflow: hidden; text-overflow: ellipsis; -unity-text-align: middle-left;");
        return label;
    };
    // A list view may reuse a label for another row, so text and colour are both set on each bind;
    // leaving one out would keep the value of the row shown before. The cast is valid because
    // makeItem creates nothing but labels.
    list->bindItem = [&rows](VisualElement& e, int i) {
        auto& label = static_cast<Label&>(e);
        label.SetText(rows[static_cast<std::size_t>(i)].text);
        label.style().color = rows[static_cast<std::size_t>(i)].color;
    };
    // The list gets the address of the caller's vector, and the lambdas around it hold references
    // to the same rows. They must therefore outlive the document; RunScreensChapter owns them for
    // all three pictures.
    list->SetItemsSource(&rows);
    auto detail = std::make_shared<ScrollView>();
    detail->AddToClassList("BorderBox");
    detail->style().SetDeclarations("height: 200; min-height: 200; max-height: 200; margin-top: 10; padding: 16;");
    auto detailText = std::make_shared<Label>();
    detailText->style().SetDeclarations("white-space: normal; font-size: 24;");
    detail->Add(detailText);
    // Fills the detail pane from the first selected index. An empty selection returns early,
    // leaving the pane's text as it was and avoiding front() on an empty vector.
    list->selectionChanged().AddListener([&rows, detailText](const std::vector<int>& selected) {
        if (selected.empty()) return;
        const Row& row = rows[static_cast<std::size_t>(selected.front())];
        detailText->SetText(row.text);
        detailText->style().color = row.color;
    });
    content->Add(search);
    content->Add(filters);
    content->Add(list);
    content->Add(detail);
    sub->Add(content);

    // The tester's tap on the badge, then the newest line selected.
    document->Refresh();
    Panel& panel = document->panel();
    panel.SetTextMeasurer(Renderer::PangoTextMeasurer::Shared());
    // The bounds are meaningful only after the layout done by the Refresh above. The tap goes to
    // the centre: a badge at x 20 with a width of 100 is hit at x 70. It is the click callback run
    // by this tap that opens the window.
    const Engine::Rect badge = shrink->worldBound();
    panel.Tap({badge.x + badge.width / 2, badge.y + badge.height / 2});
    // Comes after the listener was added, so the detail pane is filled through the normal
    // selection path. With 40 rows the index is 39.
    list->SetSelection(static_cast<int>(rows.size()) - 1);
    list->ScrollToItem(-1);
    document->Refresh();

    const auto png = folder / "debug_box.png";
    // A failed write is reported and the chapter goes on; the path is returned either way.
    if (!Renderer::ScreenRenderer::RenderDocument(*document, png)) std::printf("== could not write %s\n", png.string().c_str());
    // What the picture shows, as text, for a reader without an image viewer.
    Support::File::WriteAtomic(folder / "debug_box.txt", Renderer::TextDump::Of(*root));
    // Has to follow both the picture and the text dump, because root points into this host's
    // document.
    Engine::Object::DestroyImmediate(host);
    return png;
}

// Gives the colour in the "#rrggbbaa" form that the rich text tag below takes. Adding 0.5 rounds
// to the nearest step instead of cutting off: the warning yellow {1, 0.92156863, 0.015686275, 1}
// becomes #ffeb04ff. Channels are expected to lie between 0 and 1, which keeps each at two digits.
std::string Hex(const Engine::Color& c) {
    char buf[16];
    const auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

// The legacy box's console drawn in immediate mode: a 480 x 960 design scaled to the screen.
std::filesystem::path ImmediateScreen(const std::vector<Row>& rows, const std::filesystem::path& folder) {
    using namespace Engine::IMGUI;
    using Engine::Rect;
    GUISystem gui;
    gui.SetTextMeasurer(Renderer::PangoTextMeasurer::Shared());
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    // In portrait the width decides the scale, with 20 pixels held back; otherwise the height
    // does. At 1080 x 1920 the scale is 1060 / 480, about 2.21, and the vertical offset is -100;
    // at 1920 x 1080 the scale is 1.125 and the horizontal offset 690.
    const float scale = w < h ? (w - 20) / 480 : h / 960;
    const Engine::Vector2 offset = w < h ? Engine::Vector2{0, (h - 960 * scale) / 2} : Engine::Vector2{(w - 480 * scale) / 2, 0};
    // In design units the window starts at y 167.5 and is 625 high, so it ends at 792.5, and the
    // button drawn 5 units below it starts at 797.5 as long as the layout keeps that height.
    Rect window{0, (895 - 560) / 2.0f, 480, 560 + 65};
    // Far past the end of any real list, which relies on the scroll view to clamp it to the
    // bottom, where the newest lines are. Unclamped, first would exceed last further down and no
    // row would be drawn.
    Engine::Vector2 scroll{0, 1e9f};
    bool regex = false;
    bool lockScroll = true;
    std::string search;
    int selected = static_cast<int>(rows.size()) - 1;
    // Immediate mode runs this several times per frame, once for each event such as layout and
    // repaint, so each run must issue the same layout calls. The window rectangle, scroll position
    // and toggles live outside the lambda and carry over from one run, and one frame, to the next.
    const auto onGUI = [&] {
        GUI::matrix() = GUIMatrix::TRS(offset, scale);
        window = GUILayout::Window(1015, window, [&](int) {
            GUIStyle level = GUI::skin().toggle;
            level.fontSize = 12;
            GUIStyle sub = GUI::skin().box;
            sub.fixedWidth = 460;  // the legacy box's sub-window width
            GUILayout::BeginVertical(sub, {GUILayout::ExpandHeight(true)});
            GUILayout::BeginHorizontal({GUILayout::Height(20)});
            for (const char* name : {"Verbose", "Debug", "Info", "Warning", "Error", "Assert"}) {
                // Counts by the marks that ConsoleRows writes, so the strings must stay identical
                // in both places. Three rows marked 【调试】 give the label "✔Debug[3]".
                const int count = static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const Row& r) {
                    return (std::string(name) == "Debug" && r.mark == "【调试】") || (std::string(name) == "Warning" && r.mark == "【警告】") ||
                           (std::string(name) == "Error" && r.mark == "【错误】");
                }));
                GUIStyle style = level;
                style.padding.left = 2;
                GUILayout::Toggle(true, "✔" + std::string(name) + "[" + std::to_string(count) + "]", style, {GUILayout::Width(74)});
            }
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            GUILayout::Button("清除", {GUILayout::Height(24)});
            GUILayout::Space(5);
            search = GUILayout::TextField(search, {GUILayout::Width(160)});
            GUILayout::Space(5);
            GUIStyle check = GUI::skin().label;
            check.fontSize = 14;
            check.wordWrap = false;
            // The box glyph is part of the label and is chosen from the value before this call, so
            // a changed value shows in the next run.
            regex = GUILayout::Toggle(regex, std::string(regex ? "☑" : "☐") + "正则匹配", check, {GUILayout::Width(80)});
            lockScroll = GUILayout::Toggle(lockScroll, std::string(lockScroll ? "☑" : "☐") + "锁定滚动", check, {GUILayout::Width(80)});
            GUILayout::Toggle(true, "☑监听中", check, {GUILayout::Width(80)});
            GUILayout::FlexibleSpace();
            GUILayout::EndHorizontal();
            GUILayout::Space(5);
            GUIStyle item = GUI::skin().label;
            item.fontSize = 14;
            item.wordWrap = false;
            scroll = GUILayout::BeginScrollView(scroll, GUI::skin().box, {GUILayout::ExpandHeight(true)});
            // Only the rows in view are drawn; the rest is a reserved rect.
            const Rect all = GUILayoutUtility::GetRect(0, rows.size() * 20.0f, GUIStyle::none(), {GUILayout::ExpandWidth(true)});
            const Rect visible = GUIClip::visibleRect();
            // Each row is 20 units high, so dividing by 20 gives a row index. A view from y 1000
            // with a height of 300 covers rows 50 to 65; the max and min keep both ends inside the
            // list, and with no rows last is -1, so the loop doesn't run.
            const int first = std::max(0, static_cast<int>(visible.y / 20));
            const int last = std::min(static_cast<int>(rows.size()) - 1, static_cast<int>((visible.y + visible.height) / 20));
            // Labels are drawn at explicit positions inside the reserved rectangle and take no
            // part in layout. That is why they can be skipped outside repaint without making the
            // layout and repaint passes disagree.
            for (int i = first; i <= last && Event::current().type == EventType::Repaint; ++i) {
                const Row& row = rows[static_cast<std::size_t>(i)];
                GUIStyle style = item;
                style.normal.textColor = row.color;
                if (i == selected) style.normal.background = {0.18f, 0.37f, 0.55f, 1};
                GUI::Label({all.x, all.y + i * 20.0f, all.width, 20}, row.text, style);
            }
            GUILayout::EndScrollView();
            GUILayout::BeginVertical(GUI::skin().box);
            // With no rows selected is -1, and the detail button is left out instead of indexing
            // an empty vector.
            if (selected >= 0) {
                const Row& row = rows[static_cast<std::size_t>(selected)];
                GUIStyle stack = GUI::skin().label;
                stack.fontSize = 14;
                GUILayout::Button("<color=" + Hex(row.color) + "><b>" + row.text + "</b></color>\n\n(C++ 无堆栈)", stack,
                                  {GUILayout::Height(180)});
            }
            GUILayout::EndVertical();
            GUILayout::EndVertical();
            GUI::DragWindow();
        }, "系统日志");
        // Drawn outside the window callback, so its position is in the scaled design space and
        // follows the rectangle that Window has just returned.
        GUI::Button({window.x + 210, window.yMax() + 5, 100, 30}, "关闭");
    };
    gui.Frame(onGUI);
    gui.Frame(onGUI);  // the window has its size from the first frame's layout
    // Dump and picture read the same display list, so the text describes exactly what was drawn.
    Support::File::WriteAtomic(folder / "legacy_console.txt", Renderer::TextDump::Of(gui.displayList()));
    const auto png = folder / "legacy_console.png";
    if (!Renderer::ScreenRenderer::RenderDisplayList(gui.displayList(), static_cast<int>(w), static_cast<int>(h), png))
        std::printf("== could not write %s\n", png.string().c_str());
    return png;
}

// A test-mode interstitial as the canvas shows it, three seconds before its impression.
std::filesystem::path CanvasScreen(const std::filesystem::path& folder) {
    auto* canvas = Engine::GameObject::Create("FullScreenPage");
    canvas->AddComponent<Engine::Canvas>()->sortingOrder = 10;
    // The parent is set before the rectangle's values, which are all relative to it. Where the two
    // anchors differ on an axis, the size is added to the parent's stretch on that axis; where
    // they are equal, it is the size itself.
    const auto child = [](Engine::GameObject* parent, const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                          Engine::Vector2 pivot, Engine::Vector2 size, Engine::Vector2 position) {
        auto* go = Engine::GameObject::Create(name);
        go->SetParent(parent);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        rect->pivot = pivot;
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return go;
    };
    auto* panel = child(canvas, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->AddComponent<Engine::Image>()->color = {0.08f, 0.09f, 0.12f, 1};
    // Stretched across the panel with a width of -80, which leaves a margin of 40 on each side.
    // Its centre is 160 above the middle, so it spans -20 to 340; the description below spans -220
    // to -100, and the two don't overlap.
    auto* content = child(panel, "AdContent", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 360}, {0, 160});
    auto* text = content->AddComponent<Engine::Text>();
    text->SetText("插屏广告\n广告平台：Admob\n广告单元：ca-app-pub-test/interstitial");
    text->fontSize = 48;
    text->color = {1, 1, 1, 1};
    auto* description = child(panel, "AdDescription", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 120}, {0, -160});
    auto* tip = description->AddComponent<Engine::Text>();
    tip->SetText("3秒后回调展示记录");
    tip->fontSize = 40;
    tip->color = {1, 0.92156863f, 0.015686275f, 1};
    // Passes one anchor as both minimum and maximum, so 320 x 110 is the real size and the
    // position is measured from that anchor to the pivot.
    const auto button = [&](const char* name, const char* label, Engine::Vector2 anchor, Engine::Vector2 pivot,
                            Engine::Vector2 position, Engine::Color color) {
        auto* go = child(panel, name, anchor, anchor, pivot, {320, 110}, position);
        go->AddComponent<Engine::Image>()->color = color;
        auto* t = go->AddComponent<Engine::Text>();
        t->SetText(label);
        t->fontSize = 36;
        t->color = {1, 1, 1, 1};
    };
    // Anchor and pivot are both the top right corner, so the button sits 30 in from the right edge
    // and 60 below the top.
    button("CloseButton", "关闭", {1, 1}, {1, 1}, {-30, -60}, {0.55f, 0.12f, 0.12f, 1});
    // These two share the bottom centre anchor but have their pivots on facing edges. Offsets of
    // -20 and 20 therefore leave a gap of 40 between them.
    button("TriggerClickButton", "点击广告", {0.5f, 0}, {1, 0}, {-20, 220}, {0.18f, 0.37f, 0.55f, 1});
    button("TriggerFailToShowButton", "展示失败", {0.5f, 0}, {0, 0}, {20, 220}, {0.35f, 0.35f, 0.38f, 1});
    Renderer::Picture picture(Engine::Screen::width(), Engine::Screen::height());
    picture.Clear(Renderer::ScreenRenderer::Backdrop);
    Renderer::ScreenRenderer::DrawCanvases(picture);
    const auto png = folder / "test_ad.png";
    if (!picture.SavePng(png)) std::printf("== could not write %s\n", png.string().c_str());
    // DrawCanvases isn't told which canvas to draw, so a page left alive could turn up in a later
    // canvas picture.
    Engine::Object::DestroyImmediate(canvas);
    return png;
}

}  // namespace

void RunScreensChapter() {
    const auto folder = Engine::GameEngine::Get().Options().persistentDataPath / "screens";
    // Taken once, before any drawing, so lines logged while the pictures are made don't appear in
    // them.
    const auto rows = ConsoleRows();
    // The braced list is evaluated from left to right and completely before the loop starts, so
    // all three pictures are made before the first path is printed.
    for (const auto& png : {RetainedScreen(rows, folder), ImmediateScreen(rows, folder), CanvasScreen(folder)}) {
        std::printf("== picture %s\n", png.string().c_str());
    }
}
