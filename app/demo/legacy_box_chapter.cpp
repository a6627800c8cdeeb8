/*
 * Takes pictures of two debug boxes, first the legacy one and then the retained one, and writes
 * each as a PNG with a text dump beside it. Each half starts its box, steps engine frames until
 * start-up has finished, walks through the panels it can find and closes what it opened. Shot is
 * the single way out to disk, and PanelOf links a panel type to the position the boxes use to
 * select it. A panel type that is absent is passed over without a message, so the set of pictures
 * depends on what is registered.
 */
#include "legacy_box_chapter.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "Engine/GameEngine.h"
#include "Engine/Object.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/UIElements/UIDocument.h"
#include "Foundation/GameServices/SettingsPanel.h"
#include "Renderer/PangoTextMeasurer.h"
#include "Renderer/ScreenRenderer.h"
#include "Renderer/TextDump.h"
#include "Support/File.h"
#include "UI/Settings/Window/WindowController.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugController.h"
#include "Vantor/Box/DebugWindow.h"
#include "Vantor/Box/EnvironmentPanel.h"
#include "Vantor/Box/LegacyEnvironmentPanel.h"
#include "Vantor/Box/ObsoleteDebugBox.h"

namespace {

using namespace Vantor::Box;

std::filesystem::path Folder() {
    return Engine::GameEngine::Get().Options().persistentDataPath / "screens";
}

// Two frames (the layout settles), then the whole screen and its text dump.
void Shot(const std::string& name) {
    Engine::GameEngine::Get().RunFrames(2);
    const auto png = Folder() / (name + ".png");
    if (!Renderer::ScreenRenderer::RenderScreen(png)) {
        std::printf("== could not write %s\n", png.string().c_str());
        return;
    }
    // The text dump comes after the picture succeeds, so a failed render leaves no new .txt for
    // this name. Both files share the stem: "legacy_alerts" gives legacy_alerts.png and
    // legacy_alerts.txt.
    Support::File::WriteAtomic(Folder() / (name + ".txt"), Renderer::TextDump::OfScreen());
    std::printf("== picture %s\n", png.string().c_str());
}

// Discovery runs on the pool: frames until its result is back (a few at most).
template <class Done>
bool Await(Done done) {
    // Gives up after 600 frames. The condition is asked once more after the loop, so a result that
    // arrives in the last frame still counts as success.
    for (int i = 0; i < 600 && !done(); ++i) Engine::GameEngine::Get().RunFrames(1);
    return done();
}

// Returns the first panel that is a T or derives from it, and stores its position in index because
// the boxes select by position. With no match it returns null and leaves index as it was, so index
// may be used only inside the successful branch.
template <class T, class List>
T* PanelOf(const List& panels, int& index) {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        if (auto* panel = dynamic_cast<T*>(panels[i].get())) {
            index = static_cast<int>(i);
            return panel;
        }
    }
    return nullptr;
}

void LegacyScreens() {
    DebugBox::RunLegacy();
    auto* host = ObsoleteDebugBox::Get();
    auto* window = host->FindWindow<DebugWindow>();
    // Discovery has to leave the Initializing state before the panel list is used. If it does not
    // within the frame limit, the legacy half ends here without pictures and the retained half
    // still runs.
    if (!Await([window] { return window->State != InitializeState::Initializing; })) return;
    Engine::GameEngine::Get().RunFrames(70);  // a second of frames for the rate
    Shot("legacy_fps_button");

    int index = 0;
    window->OpenDebugPanel(0);
    Shot("legacy_box_console");
    if (auto* environment = PanelOf<LegacyEnvironmentPanel>(window->debugPanels(), index)) {
        window->OnSelectedPanel(window->debugPanels()[static_cast<std::size_t>(index)]);
        // Centres the window vertically after taking the panel's height and a further 65 units off
        // the design height. With a design height of 1000 and a panel of 735, that is (1000 - 735
        // - 65) / 2 = 100. The cast to float comes before the halving, so an odd remainder keeps
        // its .5.
        window->UpdateWindowPosition(0, static_cast<float>(WindowDelegate::DesignHeight - environment->Height() - 65) / 2);
        for (int page = 0; page < static_cast<int>(environment->titles().size()); ++page) {
            // The page is switched by writing the field directly, and Shot then runs the frames
            // that draw it. Pages count from 0 but file names from 1, so page 0 becomes
            // legacy_box_environment_1.
            environment->selected = page;
            Shot("legacy_box_environment_" + std::to_string(page + 1));
        }
    }
    // Only the position is needed here. A match overwrites the index left by the environment
    // panel.
    if (PanelOf<Foundation::GameServices::LegacySettingsPanel>(window->debugPanels(), index)) {
        // The height comes from the selection call itself, so the centring below subtracts nothing
        // else.
        const int height = window->OnSelectedPanel(window->debugPanels()[static_cast<std::size_t>(index)]);
        window->UpdateWindowPosition(0, static_cast<float>(WindowDelegate::DesignHeight - height) / 2);
        Shot("legacy_box_settings");
    }
    window->OpenFps();

    DebugBox::OpenPanel<LegacyEnvironmentPanel>();
    Shot("legacy_single_window");
    // Closed before the alerts are raised, to keep this window out of their picture.
    DebugBox::CloseSingleWindow<LegacyEnvironmentPanel>();

    // Both alerts are raised before the one shot that covers them.
    ObsoleteDebugBox::Alert("第一条提示：资源已准备好", MessageType::Info);
    ObsoleteDebugBox::Alert("第二条提示：网络较慢，请稍候", MessageType::Warning);
    Shot("legacy_alerts");
    DebugBox::CloseWindow<AlertWindow>();
    DebugBox::CloseWindow<DebugWindow>();
    Engine::GameEngine::Get().RunFrames(1);
}

void RetainedScreens() {
    DebugBox::Run();
    auto* box = DebugBoxToolKit::Debugger();
    // Two ways to end early: no debugger object exists after Run, or its panel list is still null
    // when the frame limit is reached.
    if (box == nullptr || !Await([box] { return box->DebugPanels() != nullptr; })) return;
    // This box's document has its own panel, so it gets the text measurer here; the one set on the
    // shared GUISystem serves the legacy half.
    box->Document()->panel().SetTextMeasurer(Renderer::PangoTextMeasurer::Shared());
    Engine::GameEngine::Get().RunFrames(70);
    // The tester's tap on the badge.
    box->Document()->Refresh();
    // The bounds are read after the refresh, so the tap uses the current layout. It lands in the
    // middle of the badge: x 10 with width 40 gives 30.
    const Engine::Rect badge = box->Shrink()->worldBound();
    box->Document()->panel().Tap({badge.x + badge.width / 2, badge.y + badge.height / 2});
    int index = 0;
    if (auto* environment = PanelOf<EnvironmentPanel>(*box->DebugPanels(), index)) {
        box->SelectTab(index);
        for (std::size_t page = 0; page < environment->pages()->tabs().size(); ++page) {
            environment->pages()->Select(page);
            Shot("retained_box_environment_" + std::to_string(page + 1));
        }
    }
    if (auto* settings = PanelOf<Foundation::GameServices::SettingsPanel>(*box->DebugPanels(), index)) {
        // The tab is selected before its inner pages are walked, since Shot captures the whole
        // screen and not a single panel.
        box->SelectTab(index);
        for (std::size_t page = 0; page < settings->pages()->tabs().size(); ++page) {
            settings->pages()->Select(page);
            Shot("retained_box_settings_" + std::to_string(page + 1));
        }
    }
    DebugBox::CloseDebugWindow();
    Engine::GameEngine::Get().RunFrames(1);
}

}  // namespace

void RunLegacyBoxChapter() {
    // The pictures show the boxes alone: windows other chapters left open go first.
    for (auto* window : Engine::Object::FindObjectsOfType<UI::Settings::Window::WindowController>(true))
        Engine::Object::DestroyImmediate(window->gameObject());
    // Set before either box starts, so that the first legacy frames are already measured with it.
    Engine::IMGUI::GUISystem::Shared().SetTextMeasurer(Renderer::PangoTextMeasurer::Shared());
    LegacyScreens();
    RetainedScreens();
}
