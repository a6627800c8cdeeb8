// The user-interface toolkits inside one frame. A layout pass of a list view of 100 / 10,000 /
// 1,000,000 rows (and of 10,000 rows in a view twice as tall), scrolled by one row per pass so a new
// row binds each time, beside the floor: the same number of rect computations in a bare loop. The
// render of the 10,000-row list to a picture (printed alone: nothing else draws the same pixels).
// One immediate-mode frame (layout and repaint passes) of a 200-line console beside the floor of as
// many rect computations as its display list holds. Names are <case>__<side>; scripts/bench prints
// the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUIClip.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Rect.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ListView.h"
#include "Engine/UIElements/Panel.h"
#include "Renderer/Picture.h"
#include "Renderer/ScreenRenderer.h"

namespace BenchUI {

using namespace Engine::UIElements;

constexpr float kRowHeight = 48;

// A panel holding one list view over `rows` log-like lines in a view `viewHeight` high.
struct ListScene {
    std::vector<std::string> items;
    Panel panel;
    std::shared_ptr<ListView> list = std::make_shared<ListView>();

    ListScene(std::int64_t rows, float viewHeight) {
        items.reserve(static_cast<std::size_t>(rows));
        for (std::int64_t i = 0; i < rows; ++i) items.push_back("[12:00:00.123]【调试】 :line " + std::to_string(i));
        panel.SetSize({1080, viewHeight + 40});
        list->style().SetDeclarations("height: 100%; padding: 16");
        list->SetFixedItemHeight(kRowHeight);
        list->makeItem = [] {
            auto label = std::make_shared<Label>();
            label->style().SetDeclarations("white-space: nowrap; font-size: 24; color: #FFFFFF");
            return label;
        };
        list->bindItem = [this](VisualElement& e, int i) { static_cast<Label&>(e).SetText(items[static_cast<std::size_t>(i)]); };
        list->SetItemsSource(&items);
        panel.visualTree().style().SetPadding(20);
        panel.visualTree().Add(list);
        panel.ForceLayout();
    }

    // One row further down (wrapping at the end), so every pass binds a new row.
    void ScrollOneRow() {
        const float range = list->scrollView().scrollableSize().y;
        float next = list->scrollView().scrollOffset().y + kRowHeight;
        if (next > range) next = 0;
        list->scrollView().SetScrollOffset({0, next});
    }

    // The elements a pass places (what the floor computes as many rects for).
    std::size_t PlacedElements() {
        std::size_t n = 0;
        std::vector<VisualElement*> stack{&panel.visualTree()};
        while (!stack.empty()) {
            VisualElement* e = stack.back();
            stack.pop_back();
            if (e->resolvedStyle().display == DisplayStyle::None) continue;
            ++n;
            for (const auto& c : e->hierarchyChildren()) stack.push_back(c.get());
        }
        return n;
    }
};

// The floor: `n` rects placed one under another with a clamp each, as a column does.
void FloorRects(benchmark::State& state, std::size_t n) {
    std::vector<Engine::Rect> rects(n);
    float offset = 0;
    for (auto _ : state) {
        float y = offset;
        for (std::size_t i = 0; i < n; ++i) {
            const float h = i % 3 == 0 ? kRowHeight : 24.0f;
            rects[i] = {16.0f, y, 1048.0f, h < 1 ? 1 : h};
            y += rects[i].height;
        }
        offset += 1;
        benchmark::DoNotOptimize(rects.data());
        benchmark::ClobberMemory();
    }
    state.counters["rects"] = static_cast<double>(n);
}

void ListLayout__Sorvex(benchmark::State& state) {
    ListScene scene(state.range(0), static_cast<float>(state.range(1)));
    for (auto _ : state) {
        scene.ScrollOneRow();
        scene.panel.ForceLayout();
        benchmark::DoNotOptimize(scene.list->bindCount());
    }
    state.counters["rects"] = static_cast<double>(scene.PlacedElements());
    state.counters["rows_made"] = static_cast<double>(scene.list->madeItemCount());
}

void ListLayout__Floor(benchmark::State& state) {
    ListScene scene(state.range(0), static_cast<float>(state.range(1)));
    FloorRects(state, scene.PlacedElements());
}

void ListRender__Sorvex(benchmark::State& state) {
    ListScene scene(state.range(0), static_cast<float>(state.range(1)));
    Renderer::Picture picture(1080, static_cast<int>(scene.panel.size().y));
    for (auto _ : state) {
        scene.ScrollOneRow();
        picture.Clear(Renderer::ScreenRenderer::Backdrop);
        Renderer::ScreenRenderer::DrawPanel(picture, scene.panel, 1.0f);
        benchmark::DoNotOptimize(picture.PixelAt(0, 0));
    }
}

// A legacy-console frame: a level row, a tool row, a scroll view over 200 reserved rows of which
// only those in view are drawn, and a detail box.
struct ConsoleScene {
    Engine::IMGUI::GUISystem gui;
    std::vector<std::string> lines;
    Engine::Vector2 scroll{0, 0};
    std::function<void()> onGUI;

    ConsoleScene() {
        gui.SetScreenSize({480, 960});
        for (int i = 0; i < 200; ++i) lines.push_back("[12:00:00.123]【调试】 :console line " + std::to_string(i));
        onGUI = [this] {
            using namespace Engine::IMGUI;
            GUILayout::BeginHorizontal({GUILayout::Height(20)});
            for (const char* name : {"Verbose", "Debug", "Info", "Warning", "Error", "Assert"})
                GUILayout::Toggle(true, std::string("✔") + name + "[0]", {GUILayout::Width(74)});
            GUILayout::EndHorizontal();
            GUILayout::BeginHorizontal();
            GUILayout::Button("清除", {GUILayout::Height(24)});
            GUILayout::TextField("", {GUILayout::Width(160)});
            GUILayout::FlexibleSpace();
            GUILayout::EndHorizontal();
            scroll = GUILayout::BeginScrollView(scroll, GUI::skin().box, {GUILayout::ExpandHeight(true)});
            const Engine::Rect all = GUILayoutUtility::GetRect(0, lines.size() * 20.0f, GUIStyle::none(), {GUILayout::ExpandWidth(true)});
            const Engine::Rect visible = GUIClip::visibleRect();
            const int first = std::max(0, static_cast<int>(visible.y / 20));
            const int last = std::min(static_cast<int>(lines.size()) - 1, static_cast<int>((visible.y + visible.height) / 20));
            if (Event::current().type == EventType::Repaint) {
                for (int i = first; i <= last; ++i)
                    GUI::Label({all.x, all.y + i * 20.0f, all.width, 20}, lines[static_cast<std::size_t>(i)]);
            }
            GUILayout::EndScrollView();
            GUILayout::Box("detail", {GUILayout::Height(180)});
        };
        gui.Frame(onGUI);
    }
};

void ConsoleRepaint200__Sorvex(benchmark::State& state) {
    ConsoleScene scene;
    for (auto _ : state) {
        scene.scroll.y = scene.scroll.y >= 3000 ? 0 : scene.scroll.y + 20;
        const auto& list = scene.gui.Frame(scene.onGUI);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(scene.gui.displayList().commands.size());
}

void ConsoleRepaint200__Floor(benchmark::State& state) {
    ConsoleScene scene;
    FloorRects(state, scene.gui.displayList().commands.size());
}

void Register() {
    const struct {
        const char* name;
        std::int64_t rows;
        std::int64_t view;
    } cases[] = {{"ListLayout100", 100, 1000},
                 {"ListLayout10k", 10000, 1000},
                 {"ListLayout1M", 1000000, 1000},
                 {"ListLayout10kTall", 10000, 2000}};
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark((std::string(c.name) + "__Sorvex").c_str(), ListLayout__Sorvex)
            ->Args({c.rows, c.view})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(c.name) + "__Floor").c_str(), ListLayout__Floor)
            ->Args({c.rows, c.view})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("ListRender10k__Sorvex", ListRender__Sorvex)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ConsoleRepaint200__Sorvex", ConsoleRepaint200__Sorvex)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ConsoleRepaint200__Floor", ConsoleRepaint200__Floor)->Unit(benchmark::kMicrosecond);
}

}  // namespace BenchUI

int main(int argc, char** argv) {
    BenchUI::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
