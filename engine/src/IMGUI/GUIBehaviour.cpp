/*
 * Drives the shared GUISystem from the engine's update loop. The first GUIBehaviour to wake
 * creates a hidden object with a driver, whose Update sets the screen size and runs a frame that
 * calls OnGUI on the active, enabled behaviours.
 */
#include "Engine/IMGUI/GUIBehaviour.h"

#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Object.h"
#include "Engine/Ref.h"
#include "Engine/Screen.h"

namespace Engine::IMGUI {

namespace {

// The hidden object whose Update runs the shared system's frame.
class GUIDriver final : public Engine::MonoBehaviour {
protected:
    void Update() override { GUIBehaviour::DrawAll(GUISystem::Shared()); }
};

}  // namespace

void GUIBehaviour::DrawAll(GUISystem& system) {
    system.SetScreenSize({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    system.Frame([] {
        for (auto* behaviour : Object::FindObjectsOfType<GUIBehaviour>()) {
            if (behaviour->isActiveAndEnabled()) behaviour->OnGUI();
        }
    });
}

void GUIBehaviour::Awake() {
    // One driver serves all behaviours; a second would run the shared system's frame twice per
    // update.
    if (Object::FindObjectOfType<GUIDriver>(true) != nullptr) return;
    auto* host = GameObject::Create("IMGUI");
    host->SetHideFlags(HideFlags::HideAndDontSave);
    Object::DontDestroyOnLoad(host);
    host->AddComponent<GUIDriver>();
}

}  // namespace Engine::IMGUI
