#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/MonoBehaviour.h"
#include "Engine/Screen.h"
#include "Engine/UIElements/UIDocument.h"
#include "UI/Settings/DebugSettings.h"

namespace Vantor::Box {

// The base of every retained-mode surface of the box (the box, single windows, dialogs): one engine
// component with a UI document of its own, fitted to the screen's orientation, called each frame.
class EngineDebugBridge : public Engine::MonoBehaviour {
public:
    // Loaded once per engine life from "DebugSettings" (safe against concurrent first use).
    static std::shared_ptr<UI::Settings::DebugSettings> Settings();
    static std::shared_ptr<Engine::UIElements::VisualTreeAsset> DebugBoxLayout();
    static std::shared_ptr<Engine::UIElements::VisualTreeAsset> SingleWindowLayout();

    Engine::UIElements::UIDocument* Document() const noexcept { return document_; }
    Engine::ScreenOrientation LastScreenOrientation() const noexcept { return lastOrientation_; }
    // Orientation fits done so far.
    int fits() const noexcept { return fits_; }

    // Five 100 ms steps of scale (and, first, opacity) on the real-time clock, then onCompleted.
    static void DoEnterAnimation(Engine::UIElements::VisualElement& element, std::function<void()> onCompleted);

    static void ResetForTests();

protected:
    virtual void OnUpdate() {}
    virtual Engine::UIElements::UIDocument* CreateUIDocument() = 0;
    virtual void OnInitialize(Engine::UIElements::UIDocument& document) = 0;

    // A document on this object with the box's fixed panel settings.
    Engine::UIElements::UIDocument* CreateUIDocument(const std::string& rootName,
                                                     std::shared_ptr<Engine::UIElements::VisualTreeAsset> layout,
                                                     float sortOrder);

    void Awake() override;
    void Update() override;

private:
    void FitOrientation();

    Engine::UIElements::UIDocument* document_ = nullptr;
    Engine::ScreenOrientation lastOrientation_ = Engine::ScreenOrientation::Unknown;
    int fits_ = 0;
};

}  // namespace Vantor::Box
