/*
 * Hosts the panels in two states, a small badge and a window of tabs, and tracks which panel is
 * showing. EngineDebugBridge drives it through the protected overrides: one supplies the document,
 * OnInitialize receives it, and OnUpdate is the per-frame hook. The panel list arrives from a
 * discovery that may end late, so the list, its flag and the selection start out empty and readers
 * must allow for that.
 */
#pragma once

#include <memory>
#include <vector>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/ScrollView.h"
#include "Engine/Vector2.h"
#include "Vantor/Box/EngineDebugBridge.h"
#include "Vantor/Box/FPSCalculator.h"
#include "Vantor/Box/IUIDebugPanel.h"

namespace Vantor::Box {

// The box: a draggable frame-rate badge that a tap expands into a window of tabs, one per discovered
// panel. Lives on the hidden object "Vantor".
class DebugController final : public EngineDebugBridge {
public:
    Engine::UIElements::Label* FpsLabel() const noexcept { return fpsLabel_; }
    Engine::UIElements::Label* FpsExpandLabel() const noexcept { return fpsExpandLabel_; }
    Engine::UIElements::VisualElement* Shrink() const noexcept { return shrink_; }
    Engine::UIElements::VisualElement* Expand() const noexcept { return expand_; }
    Engine::UIElements::Button* CloseButton() const noexcept { return close_; }
    int LastSelectedIndex() const noexcept { return lastSelectedIndex_; }
    // Returned by reference to the member; copy the pointer to keep the panel alive across a
    // change of selection.
    const std::shared_ptr<IUIDebugPanel>& SelectedPanel() const noexcept { return selectedPanel_; }
    bool IsDestroy() const noexcept { return isDestroy_; }
    // Null until discovery ended.
    const std::vector<std::shared_ptr<IUIDebugPanel>>* DebugPanels() const noexcept {
        // The flag keeps an unfinished discovery apart from one that found nothing: the latter
        // gives a pointer to an empty vector. The pointer is into this component and dies with it.
        return hasPanels_ ? &debugPanels_ : nullptr;
    }
    const FPSCalculator& fpsCalculator() const noexcept { return _fpsCalculator; }
    const std::vector<Engine::UIElements::Button*>& Tabs() const noexcept { return tabs_; }

    void ShrinkPanel();
    void UpdateShrinkPosition(Engine::Vector2 position);
    void UpdateExpandPanel(std::vector<std::shared_ptr<IUIDebugPanel>> panels);
    void SelectTab(int index);

protected:
    void OnUpdate() override;
    // Declaring this name hides the base's three-argument overload, so a call to that one from
    // here needs the EngineDebugBridge:: prefix.
    Engine::UIElements::UIDocument* CreateUIDocument() override;
    void OnInitialize(Engine::UIElements::UIDocument& document) override;
    void OnDestroy() override;

private:
    void ExpandPanel();
    void LoadPanels();

    FPSCalculator _fpsCalculator;
    // The element pointers own nothing and start null, and the accessors pass them on unchecked.
    Engine::UIElements::Label* fpsLabel_ = nullptr;
    Engine::UIElements::Label* fpsExpandLabel_ = nullptr;
    Engine::UIElements::VisualElement* shrink_ = nullptr;
    Engine::UIElements::VisualElement* expand_ = nullptr;
    Engine::UIElements::Button* close_ = nullptr;
    Engine::UIElements::VisualElement* mainContent_ = nullptr;
    Engine::UIElements::VisualElement* subPanel_ = nullptr;
    std::vector<Engine::UIElements::Button*> tabs_;
    // -1 stands for no tab yet; tab indices start at 0, so it can't match one.
    int lastSelectedIndex_ = -1;
    std::shared_ptr<IUIDebugPanel> selectedPanel_;
    std::vector<std::shared_ptr<IUIDebugPanel>> debugPanels_;
    bool hasPanels_ = false;
    bool isDestroy_ = false;
    bool isAnimated_ = false;
    // Tells a discovery that ends late whether the box is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Vantor::Box
