#pragma once

#include <string>

namespace Engine::UIElements {
class VisualElement;
}

namespace Vantor::Box {

// A sub-page of the retained environment panel: draws itself into the page area.
class ISubPanel {
public:
    virtual ~ISubPanel() = default;
    virtual std::string Title() const = 0;
    virtual void DrawGUI(Engine::UIElements::VisualElement& parent) = 0;
};

// A sub-page of the legacy environment panel: draws itself in the current immediate-mode pass.
class ILegacySubPanel {
public:
    virtual ~ILegacySubPanel() = default;
    virtual std::string Title() const = 0;
    virtual void DrawGUI() = 0;
};

}  // namespace Vantor::Box
