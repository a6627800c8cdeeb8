/*
 * Takes pictures of the debug tools as PNG files, using the live log of this session.
 * RunDebugBoxChapter makes the folder and then runs three independent parts: the box itself, the
 * windows and dialogs, and the legacy console. The first two open real documents in the engine,
 * step frames until animations are over and render the document. The legacy part needs no engine
 * window: it feeds its own GUISystem and renders the resulting display list. What one part opens
 * it closes again, so that the next picture finds the newest window by type.
 */
#include "debugbox_chapter.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/IMGUI/GUI.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Screen.h"
#include "Renderer/PangoTextMeasurer.h"
#include "Renderer/ScreenRenderer.h"
#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Box/ConsolePanel.h"
#include "Vantor/Box/ConsolePanelLegacy.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugController.h"
#include "Vantor/Box/MessageController.h"
#include "demo_frames.h"

namespace {

using namespace Vantor::Box;

// A picture that cannot be written is reported and skipped; the chapter carries on with the next.
void Picture(Engine::UIElements::UIDocument& document, const std::filesystem::path& png) {
    if (Renderer::ScreenRenderer::RenderDocument(document, png)) {
        std::printf("== picture %s\n", png.string().c_str());
    } else {
        std::printf("== could not write %s\n", png.string().c_str());
    }
}

void Tap(Engine::UIElements::UIDocument& document, Engine::UIElements::VisualElement& element) {
    // The layout is brought up to date first, since the tap position is computed from the
    // element's bounds.
    document.Refresh();
    const Engine::Rect r = element.worldBound();
    // The middle of the element: with x 40 and width 60 the tap lands at 70.
    document.panel().Tap({r.x + r.width / 2, r.y + r.height / 2});
}

// The newest window or dialog of type T, shown past its enter animation.
template <class T>
T* Settled() {
    // The frames run before the search, so a window opened just before has its animation behind
    // it. The last object found is taken as the newest, and null means there is none, which
    // callers test.
    Engine::GameEngine::Get().RunFrames(45);
    auto all = Engine::Object::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.back();
}

void BoxPictures(const std::filesystem::path& folder) {
    DebugBox::Run({40, 260});
    // The panels are not there as soon as Run returns, and the code below dereferences
    // DebugPanels, so it must not go on without them.
    if (!StepFramesUntil([] { return DebugBoxToolKit::Debugger()->DebugPanels() != nullptr; })) {
        std::printf("== the debug box found no panels in time\n");
        return;
    }
    Engine::GameEngine::Get().RunFrames(70);  // a first reading of the frame rate
    DebugController* box = DebugBoxToolKit::Debugger();
    std::printf("== debug box: %zu panels, badge at %s FPS\n", box->DebugPanels()->size(), box->FpsLabel()->text().c_str());
    Picture(*box->Document(), folder / "box_badge.png");

    // The badge is opened by a tap at its place on screen, the way a user would do it.
    Tap(*box->Document(), *box->Shrink());
    for (std::size_t i = 0; i < box->Tabs().size(); ++i) {
        // The tab is looked up by its title because its index depends on which panels were found.
        // Without a match the current tab stays selected.
        if (box->Tabs()[i]->text() == "系统日志") box->SelectTab(static_cast<int>(i));
    }
    Engine::GameEngine::Get().RunFrames(45);
    Picture(*box->Document(), folder / "box_console_portrait.png");

    const int width = Engine::Screen::width();
    const int height = Engine::Screen::height();
    // Swapping the two sides turns the screen: 1080 by 1920 becomes 1920 by 1080. Both were read
    // beforehand, since after this call Screen reports the swapped values.
    Engine::Screen::SetResolution(height, width);
    Engine::GameEngine::Get().RunFrames(2);
    Picture(*box->Document(), folder / "box_console_landscape.png");
    // The first orientation is restored, because the later pictures and the legacy console use the
    // screen size as well.
    Engine::Screen::SetResolution(width, height);
    Engine::GameEngine::Get().RunFrames(2);
    DebugBox::CloseDebugWindow();
}

void WindowPictures(const std::filesystem::path& folder) {
    using UI::Settings::Window::WindowController;
    DebugBox::OpenUIPanel<ConsolePanel>();
    if (auto* window = Settled<WindowController>()) {
        // The cast is unchecked and holds because the newest window is the one just opened for a
        // ConsolePanel.
        auto& console = static_cast<ConsolePanel&>(*window->SubPanel());
        // Selects the last entry, index 11 of 12. An empty list is skipped, as it would give index
        // -1.
        if (!console.Entries().empty()) console.LogListView()->SetSelection(static_cast<int>(console.Entries().size()) - 1);
        Picture(*window->Document(), folder / "box_console_window.png");
        // Destroyed at once, not at a later frame, so the next search by type cannot find this
        // window again.
        Engine::Object::DestroyImmediate(window->gameObject());
    }

    // The name becomes part of the file name, so info gives box_alert_info.png, and it has to
    // differ between rows.
    const struct {
        MessageType type;
        const char* name;
        const char* text;
    } alerts[] = {
        {MessageType::Info, "info", "广告配置已刷新"},
        {MessageType::Warning, "warning", "远程配置拉取超时，使用本地缓存"},
        {MessageType::Error, "error", "存档写入失败，请检查磁盘空间"},
        {MessageType::None, "none", "没有标题的提示"},
    };
    for (const auto& alert : alerts) {
        DebugBox::Alert(alert.text, alert.type);
        if (auto* dialog = Settled<MessageController>()) {
            Picture(*dialog->Document(), folder / ("box_alert_" + std::string(alert.name) + ".png"));
            Engine::Object::DestroyImmediate(dialog->gameObject());
        }
    }

    auto slice = std::make_shared<MessageSlice>(MessageType::Warning, std::string("切换到测试环境？"), std::string("切换"),
                                                std::function<void(MessageSlice&)>([](MessageSlice& s) { s.Close(); }));
    // The callback holds the slice weakly. The slice owns its menu callbacks, so a shared pointer
    // in here would make it keep itself alive.
    slice->AddMenu("稍后", nullptr).AddMenu("取消", [s = std::weak_ptr<MessageSlice>(slice)] {
        if (auto locked = s.lock()) locked->Close();
    });
    DebugBox::Message(slice);
    if (auto* dialog = Settled<MessageController>()) {
        Picture(*dialog->Document(), folder / "box_message.png");
        slice->Close();
        Engine::GameEngine::Get().Step();
    }
}

void LegacyPicture(const std::filesystem::path& folder) {
    using namespace Engine::IMGUI;
    GUISystem gui;
    gui.SetTextMeasurer(Renderer::PangoTextMeasurer::Shared());
    ConsolePanelLegacy console;
    console.OnInitialized();
    const float w = static_cast<float>(Engine::Screen::width());
    // Fits the 480 units of the area between margins of 10 pixels: a screen 1080 wide gives 1060 /
    // 480, about 2.21.
    const float scale = (w - 20) / 480;
    const auto onGUI = [&] {
        GUI::matrix() = GUIMatrix::TRS({10, 200}, scale);
        GUILayout::BeginArea({0, 0, 480, 560});
        console.OnDraw();
        GUILayout::EndArea();
    };
    gui.Frame(onGUI);
    // Undoes the matrix by hand: the area starts at y 200, so 130 * scale below it is y 130 in the
    // console's own units.
    gui.MouseDown({100, 200 + 130 * scale});  // a press on a line selects it
    gui.MouseUp({100, 200 + 130 * scale});
    gui.Frame(onGUI);
    gui.Frame(onGUI);
    // The console can be shut down before rendering, because the picture is made from the display
    // list that gui holds.
    console.OnDestroy();
    const auto png = folder / "box_legacy_console.png";
    if (Renderer::ScreenRenderer::RenderDisplayList(gui.displayList(), Engine::Screen::width(), Engine::Screen::height(), png)) {
        std::printf("== picture %s\n", png.string().c_str());
    }
}

}  // namespace

void RunDebugBoxChapter() {
    const auto folder = Engine::GameEngine::Get().Options().persistentDataPath / "screens";
    // A folder left by an earlier run is no error here.
    std::filesystem::create_directories(folder);
    BoxPictures(folder);
    WindowPictures(folder);
    LegacyPicture(folder);
}
