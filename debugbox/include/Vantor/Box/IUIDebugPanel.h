#pragma once

#include <string>

namespace Engine::UIElements {
class VisualElement;
}

namespace Vantor::Box {

// A tab of the retained-mode box, or the content of a single window. Hooks in the order a host calls
// them: OnInitialized once, then OnCreateView and OnEnable on each showing, OnDisable on hiding,
// OnDestroy when the host goes.
class IUIDebugPanel {
public:
    virtual ~IUIDebugPanel() = default;
    virtual std::string Title() const = 0;
    virtual int Priority() const = 0;  // higher first
    virtual int Height() const = 0;    // panel units
    virtual void OnInitialized() = 0;
    virtual void OnEnable() = 0;
    virtual void OnCreateView(Engine::UIElements::VisualElement& parent) = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Vantor::Box
