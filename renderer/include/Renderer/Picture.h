#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Color.h"
#include "Engine/Rect.h"
#include "Engine/UIElements/Style.h"

namespace Renderer {

// How a text is set in a rectangle.
struct TextSetting {
    float fontSize = 14;  // pixels
    Engine::UIElements::FontStyle fontStyle = Engine::UIElements::FontStyle::Normal;
    Engine::UIElements::TextAnchor alignment = Engine::UIElements::TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    bool ellipsis = false;
    Engine::Color color{0, 0, 0, 1};
    float outlineWidth = 0;
    Engine::Color outlineColor{0, 0, 0, 1};
};

// An RGBA picture drawn with cairo and pango: rectangles with rounded corners, texts in the CJK and
// symbol fonts, clipping, and PNG output.
class Picture {
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }

    void Clear(Engine::Color color);
    // Corner radii in the order top-left, top-right, bottom-right, bottom-left.
    void FillRect(const Engine::Rect& rect, Engine::Color color, const float radii[4] = nullptr);
    void StrokeRect(const Engine::Rect& rect, Engine::Color color, float lineWidth, const float radii[4] = nullptr);
    void Text(const Engine::Rect& rect, const std::string& text, const TextSetting& setting);

    // Nested clips: only the common part of every pushed rect is drawn on.
    void PushClip(const Engine::Rect& rect);
    void PopClip();

    bool SavePng(const std::filesystem::path& path) const;
    std::vector<std::uint8_t> PngBytes() const;
    // Straight (not premultiplied) colour of a pixel, channels 0..255.
    struct Pixel {
        std::uint8_t r, g, b, a;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };
    Pixel PixelAt(int x, int y) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_;
    int height_;
};

// The font families texts are set in: the CJK face first, DejaVu for the symbols it lacks.
inline constexpr const char* FontFamilies = "Noto Sans CJK SC, DejaVu Sans";

// How many characters of the text no installed font can show (0 when every glyph is found).
int UnknownGlyphs(const std::string& text, float fontSize = 24);

}  // namespace Renderer
