#include "Sorvex/Core/UI/LayoutExtension.h"

#include "Engine/CanvasGroup.h"

namespace Sorvex::Core::UI {

void LayoutExtension::SetActive(Engine::CanvasGroup& group, bool active) noexcept {
    group.alpha = active ? 1.0f : 0.0f;
    group.interactable = active;
    group.blocksRaycasts = active;
}

}  // namespace Sorvex::Core::UI
