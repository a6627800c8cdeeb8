#pragma once

#include <memory>
#include <vector>

#include "Engine/MonoBehaviour.h"
#include "Engine/UIElements/Panel.h"
#include "Engine/UIElements/PanelSettings.h"
#include "Engine/UIElements/VisualTreeAsset.h"

namespace Engine::UIElements {

// The component that shows a layout on the screen. Each document has its own panel, sized to the
// screen by its panel settings; every frame it fits the panel to the screen, runs its animations on
// the real-time clock and lays it out. The root element is made at once and fills the panel; the
// layout is cloned into it when it is set.
class UIDocument : public Engine::MonoBehaviour {
public:
    UIDocument();
    ~UIDocument() override;

    const std::shared_ptr<PanelSettings>& panelSettings() const noexcept { return settings_; }
    void SetPanelSettings(std::shared_ptr<PanelSettings> settings);
    const std::shared_ptr<VisualTreeAsset>& visualTreeAsset() const noexcept { return asset_; }
    // Replaces the root's children with a clone of the layout.
    void SetVisualTreeAsset(std::shared_ptr<VisualTreeAsset> asset);
    float sortingOrder = 0.0f;

    VisualElement* rootVisualElement() noexcept { return &panel_->visualTree(); }
    Panel& panel() noexcept { return *panel_; }
    // Fits to the current screen, ticks the animations and lays out (what each frame does).
    void Refresh();
    // Screen pixels (y down) to panel units.
    Vector2 ScreenToPanel(Vector2 screen) const;

    // The live documents, in drawing order: by panel sorting order, then document sorting order,
    // then creation.
    static std::vector<UIDocument*> AllInDrawOrder();

    // Pointer input on the screen (pixels), as the engine routes it: a press goes to the topmost
    // document with an element under it that takes pointers (a document's root does not), and
    // that document keeps the pointer until its release. False when no document took the press.
    static bool SendPointerDown(const PointerInput& screenInput);
    static void SendPointerMove(const PointerInput& screenInput);
    static void SendPointerUp(const PointerInput& screenInput);
    static bool Tap(Vector2 screen, const PointerInput& how = {});
    static void Drag(Vector2 from, Vector2 to, int steps = 4, const PointerInput& how = {});

protected:
    void Update() override;
    void OnEnable() override;

private:
    PointerInput ToPanel(const PointerInput& screenInput) const;
    std::unique_ptr<Panel> panel_;
    std::shared_ptr<PanelSettings> settings_;
    std::shared_ptr<VisualTreeAsset> asset_;
};

}  // namespace Engine::UIElements
