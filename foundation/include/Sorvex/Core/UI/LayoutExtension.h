#pragma once

namespace Engine {
class CanvasGroup;
}

namespace Sorvex::Core::UI {

class LayoutExtension {
public:
    // Shown: opaque, interactable, receives touches. Hidden: transparent, touches pass through.
    static void SetActive(Engine::CanvasGroup& group, bool active) noexcept;
};

}  // namespace Sorvex::Core::UI
