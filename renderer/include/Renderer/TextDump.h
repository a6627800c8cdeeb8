#pragma once

#include <string>

#include "Engine/GameObject.h"
#include "Engine/IMGUI/DisplayList.h"
#include "Engine/UIElements/VisualElement.h"

namespace Renderer {

// What a screen shows, as text: one line per element (indented by depth) with its type, name, text,
// colour, enabled flag, display and rect; one line per draw command; one line per canvas object.
class TextDump {
public:
    static std::string Of(Engine::UIElements::VisualElement& root);
    static std::string Of(const Engine::IMGUI::DisplayList& list);
    static std::string OfCanvas(const Engine::GameObject& root);
    // What RenderScreen draws, in the same order: canvases, documents, the shared GUI's last repaint.
    static std::string OfScreen();
    // "#RRGGBBAA".
    static std::string Hex(const Engine::Color& color);
};

}  // namespace Renderer
