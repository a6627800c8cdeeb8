#pragma once

#include "Engine/MonoBehaviour.h"

namespace Engine::IMGUI {

// A script with an OnGUI hook. Every frame the shared GUI system runs the OnGUI of all live, enabled
// GUI behaviours (in creation order) for each input event and for the repaint; a hidden object made
// with the first behaviour drives it. Tests may instead call DrawAll on a system of their own.
class GUIBehaviour : public Engine::MonoBehaviour {
public:
    // Runs one frame of `system` over every GUI behaviour.
    static void DrawAll(class GUISystem& system);

protected:
    GUIBehaviour() = default;
    void Awake() override;
    virtual void OnGUI() = 0;
};

}  // namespace Engine::IMGUI
