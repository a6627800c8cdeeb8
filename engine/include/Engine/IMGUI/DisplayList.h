#pragma once

#include <string>
#include <vector>

#include "Engine/Color.h"
#include "Engine/Rect.h"
#include "Engine/UIElements/Style.h"

namespace Engine::IMGUI {

// What one repaint drew, in screen pixels, back to front. The renderer turns it into a picture;
// tests read it.
struct DrawCommand {
    enum class Kind { Rect, Texture, Text };
    Kind kind = Kind::Rect;
    Rect rect;       // screen pixels
    Rect clip;       // screen pixels; nothing outside it shows
    Color color;     // fill, texture tint or text colour
    float cornerRadius = 0;
    std::string text;     // the text, or the texture's name
    float fontSize = 0;   // pixels
    UIElements::FontStyle fontStyle = UIElements::FontStyle::Normal;
    UIElements::TextAnchor alignment = UIElements::TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    int controlId = 0;    // the control that drew it (0: none)
};

class DisplayList {
public:
    std::vector<DrawCommand> commands;
    void Clear() { commands.clear(); }
    // The text commands whose text contains `fragment`.
    std::vector<const DrawCommand*> FindText(const std::string& fragment) const;
};

}  // namespace Engine::IMGUI
