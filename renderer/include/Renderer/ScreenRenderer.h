#pragma once

#include <filesystem>

#include "Engine/Color.h"
#include "Engine/IMGUI/DisplayList.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/UIDocument.h"
#include "Renderer/Picture.h"

namespace Renderer {

// Draws what the engine's user interface shows: element trees of the retained toolkit, display
// lists of the immediate-mode GUI and the headless canvas components.
class ScreenRenderer {
public:
    static constexpr Engine::Color Backdrop{0.13f, 0.14f, 0.16f, 1};

    // The panel's tree at `scale` pixels per panel unit. With `fonts` the panel is laid out again with
    // the picture's own text measurer first.
    static void DrawPanel(Picture& picture, Engine::UIElements::Panel& panel, float scale, bool fonts = true);
    static void DrawDisplayList(Picture& picture, const Engine::IMGUI::DisplayList& list);
    // Every active canvas of the scene (by sorting order) with its images and texts.
    static void DrawCanvases(Picture& picture);

    // A picture of one document at the screen's size.
    static bool RenderDocument(Engine::UIElements::UIDocument& document, const std::filesystem::path& png);
    // A panel on its own, sized to the panel times `scale`.
    static bool RenderPanel(Engine::UIElements::Panel& panel, const std::filesystem::path& png, float scale = 1.0f);
    static bool RenderDisplayList(const Engine::IMGUI::DisplayList& list, int width, int height,
                                  const std::filesystem::path& png);
    // The whole screen: canvases, then documents in drawing order, then the shared GUI's last repaint.
    static bool RenderScreen(const std::filesystem::path& png);
};

}  // namespace Renderer
