#pragma once

#include <functional>

#include "Engine/CanvasGroup.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Sorvex/Core/UI/PanelState.h"

namespace Sorvex::Core::UI {

// Base of the packages' full-screen panels: a component on a panel object with a rect transform and a
// canvas group, moving through enter, exit, pause and resume. Each step runs only from the states it
// allows (a fresh panel, in None, allows all):
//
//   step     allowed from     new state  brought to the front
//   Enter    Exit             Enter      yes
//   Exit     Enter, Resume    Exit       no
//   Pause    Enter, Resume    Pause      no
//   Resume   Pause            Resume     yes
//
// A step brings the panel to the front when asked, runs its handler, takes the new state and raises
// its event. Main thread. Panels that override Awake call BasePanel::Awake first.
class BasePanel : public Engine::MonoBehaviour {
public:
    // Filled in Awake from the panel's own object when not set before.
    Engine::Ref<Engine::RectTransform> RectTransform;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;

    // Raised after the step; may be left empty.
    std::function<void()> OnEnterEvent;
    std::function<void()> OnExitEvent;
    std::function<void()> OnPauseEvent;
    std::function<void()> OnResumeEvent;

    PanelState CurrentPanelState() const noexcept { return currentPanelState_; }

    // True when the step ran, false when the current state refused it.
    bool Enter();
    bool Exit();
    bool Pause();
    bool Resume();

    bool CanEnter() const noexcept;
    bool CanExit() const noexcept;
    bool CanPause() const noexcept;
    bool CanResume() const noexcept;
    // Whether the current state has no bit outside the allowed mask.
    bool CanChangeState(PanelState allowed) const noexcept;

protected:
    BasePanel() = default;

    // Hides the canvas group: a panel starts unseen.
    void Awake() override;

    // Show the canvas group.
    virtual void OnEnter();
    // Hide it.
    virtual void OnExit();
    // Stop receiving touches.
    virtual void OnPause();
    // Receive touches again.
    virtual void OnResume();

private:
    bool RunStep(PanelState allowed, void (BasePanel::*handler)(), PanelState next,
                 const std::function<void()>& event);

    PanelState currentPanelState_ = PanelState::None;
};

}  // namespace Sorvex::Core::UI
