#pragma once

#include <memory>

#include "Engine/Object.h"
#include "Engine/UIElements/PanelSettings.h"
#include "Engine/UIElements/StyleSheet.h"
#include "Engine/UIElements/VisualTreeAsset.h"

namespace UI::Settings {

// The box's settings asset: the reference resolution, the theme, the font and the two layouts.
// Shipped as the text resource "DebugSettings" (JSON naming the theme and layout resources and the
// font family).
class DebugSettings final : public Engine::Object {
public:
    static constexpr int ResolutionX = 1080;
    static constexpr int ResolutionY = 1920;

    DebugSettings() : Object("DebugSettings") {}

    std::shared_ptr<Engine::UIElements::ThemeStyleSheet> debugPanelTheme;
    std::shared_ptr<Engine::UIElements::FontAsset> defaultFontAsset;
    std::shared_ptr<Engine::UIElements::VisualTreeAsset> debugPanelAsset;
    std::shared_ptr<Engine::UIElements::VisualTreeAsset> singleWindowAsset;

    const std::shared_ptr<Engine::UIElements::ThemeStyleSheet>& Theme() const noexcept { return debugPanelTheme; }
    const std::shared_ptr<Engine::UIElements::FontAsset>& FontAsset() const noexcept { return defaultFontAsset; }
    const std::shared_ptr<Engine::UIElements::VisualTreeAsset>& DebugBoxLayout() const noexcept { return debugPanelAsset; }
    const std::shared_ptr<Engine::UIElements::VisualTreeAsset>& SingleWindowLayout() const noexcept { return singleWindowAsset; }
    bool IsValid() const noexcept {
        return debugPanelTheme && defaultFontAsset && debugPanelAsset && singleWindowAsset;
    }

    // The asset from the resource path "DebugSettings"; null when the resource is missing. A
    // resource it names that is missing leaves that field unset.
    static std::shared_ptr<DebugSettings> Load();
};

}  // namespace UI::Settings
