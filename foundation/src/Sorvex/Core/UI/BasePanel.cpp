#include "Sorvex/Core/UI/BasePanel.h"

#include "Engine/GameObject.h"
#include "Sorvex/Core/UI/LayoutExtension.h"

namespace Sorvex::Core::UI {

namespace {
constexpr PanelState EnterAllowed = PanelState::Exit;
constexpr PanelState ExitAllowed = PanelState::Enter | PanelState::Resume;
constexpr PanelState PauseAllowed = PanelState::Enter | PanelState::Resume;
constexpr PanelState ResumeAllowed = PanelState::Pause;
}  // namespace

void BasePanel::Awake() {
    if (!RectTransform) RectTransform = dynamic_cast<Engine::RectTransform*>(transform());
    if (!CanvasGroup) CanvasGroup = GetComponent<Engine::CanvasGroup>();
    if (Engine::CanvasGroup* group = CanvasGroup.get()) LayoutExtension::SetActive(*group, false);
}

bool BasePanel::Enter() {
    return RunStep(EnterAllowed, &BasePanel::OnEnter, PanelState::Enter, OnEnterEvent);
}
bool BasePanel::Exit() {
    return RunStep(ExitAllowed, &BasePanel::OnExit, PanelState::Exit, OnExitEvent);
}
bool BasePanel::Pause() {
    return RunStep(PauseAllowed, &BasePanel::OnPause, PanelState::Pause, OnPauseEvent);
}
bool BasePanel::Resume() {
    return RunStep(ResumeAllowed, &BasePanel::OnResume, PanelState::Resume, OnResumeEvent);
}

bool BasePanel::CanEnter() const noexcept {
    return CanChangeState(EnterAllowed);
}
bool BasePanel::CanExit() const noexcept {
    return CanChangeState(ExitAllowed);
}
bool BasePanel::CanPause() const noexcept {
    return CanChangeState(PauseAllowed);
}
bool BasePanel::CanResume() const noexcept {
    return CanChangeState(ResumeAllowed);
}

bool BasePanel::CanChangeState(PanelState allowed) const noexcept {
    return (currentPanelState_ & ~allowed) == PanelState::None;
}

void BasePanel::OnEnter() {
    if (Engine::CanvasGroup* group = CanvasGroup.get()) LayoutExtension::SetActive(*group, true);
}

void BasePanel::OnExit() {
    if (Engine::CanvasGroup* group = CanvasGroup.get()) LayoutExtension::SetActive(*group, false);
}

void BasePanel::OnPause() {
    if (Engine::CanvasGroup* group = CanvasGroup.get()) group->blocksRaycasts = false;
}

void BasePanel::OnResume() {
    if (Engine::CanvasGroup* group = CanvasGroup.get()) group->blocksRaycasts = true;
}

bool BasePanel::RunStep(PanelState allowed, void (BasePanel::*handler)(), PanelState next,
                        const std::function<void()>& event) {
    if (!CanChangeState(allowed)) return false;
    if (next == PanelState::Enter || next == PanelState::Resume) {
        if (Engine::RectTransform* rect = RectTransform.get()) rect->SetAsLastSibling();
    }
    (this->*handler)();
    currentPanelState_ = next;
    if (event) event();
    return true;
}

}  // namespace Sorvex::Core::UI
