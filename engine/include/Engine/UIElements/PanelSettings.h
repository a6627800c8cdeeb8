#pragma once

#include <memory>
#include <string>

#include "Engine/Object.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/Vector2.h"

namespace Engine::UIElements {

enum class PanelScaleMode { ConstantPixelSize, ConstantPhysicalSize, ScaleWithScreenSize };
enum class PanelScreenMatchMode { MatchWidthOrHeight, Shrink, Expand };

// Atlas filters (flags); the renderer has no atlas, they are kept as set.
enum class DynamicAtlasFilters : unsigned {
    None = 0, Readability = 1, Size = 2, Format = 4, ColorSpace = 8, FilterMode = 16,
    All = 31
};

struct DynamicAtlasSettings {
    int minAtlasSize = 64;
    int maxAtlasSize = 4096;
    int maxSubTextureSize = 64;
    DynamicAtlasFilters activeFilters = DynamicAtlasFilters::All;
};

// A font by family name; the renderer asks its font library for it.
class FontAsset : public Engine::Object {
public:
    explicit FontAsset(std::string family) : Object(family), family_(std::move(family)) {}
    const std::string& family() const noexcept { return family_; }

private:
    std::string family_;
};

struct PanelTextSettings {
    std::shared_ptr<FontAsset> defaultFontAsset;
};

// How a document's panel is drawn: theme, font, display, sorting and scaling.
class PanelSettings : public Engine::Object {
public:
    explicit PanelSettings(std::string name = "PanelSettings") : Object(std::move(name)) {}

    std::shared_ptr<ThemeStyleSheet> themeStyleSheet;
    PanelTextSettings textSettings;
    int targetDisplay = 0;
    float sortingOrder = 0.0f;
    PanelScaleMode scaleMode = PanelScaleMode::ConstantPixelSize;
    PanelScreenMatchMode screenMatchMode = PanelScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;  // 0 width .. 1 height, for MatchWidthOrHeight
    Vector2 referenceResolution{1200, 800};
    float constantScale = 1.0f;
    DynamicAtlasSettings dynamicAtlasSettings;
    bool clearDepthStencil = true;

    // Pixels per panel unit for a screen of this size. Expand keeps the whole reference area in
    // view (the smaller ratio), Shrink fills the screen with it (the larger one).
    float ScaleFor(float screenWidth, float screenHeight) const;
};

}  // namespace Engine::UIElements
