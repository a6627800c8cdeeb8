#pragma once

#include <memory>
#include <string_view>

#include "Engine/UIElements/Style.h"
#include "Engine/Vector2.h"

namespace Engine::UIElements {

// Measures text for the layout. The renderer supplies one backed by its fonts; the default measures
// every character at a fixed width, so layouts are the same on every machine and need no font.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // The size of `text` (plain, no tags) at the font size; wrapped at wrapWidth when it is above 0.
    virtual Vector2 Measure(std::string_view text, float fontSize, FontStyle fontStyle, float wrapWidth) const = 0;
};

// A character of the East Asian wide ranges (CJK, Hangul, full-width forms, 【】) is one em wide,
// every other character half an em; a line is 1.25 em high. Wrapping breaks after a blank or
// between two wide characters, else inside a word that does not fit.
class FixedWidthTextMeasurer final : public ITextMeasurer {
public:
    Vector2 Measure(std::string_view text, float fontSize, FontStyle fontStyle, float wrapWidth) const override;
    static bool IsWide(char32_t c) noexcept;
    static constexpr float LineHeightEm = 1.25f;

    static std::shared_ptr<const ITextMeasurer> Shared();
};

}  // namespace Engine::UIElements
