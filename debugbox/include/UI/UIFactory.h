#pragma once

#include <memory>

#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/EnumField.h"
#include "Engine/UIElements/Label.h"
#include "Engine/UIElements/TextField.h"
#include "Engine/UIElements/Toggle.h"

namespace UI {

// The styled elements every page of the box is made of (sizes in panel units).
class UIFactory {
public:
    static std::shared_ptr<Engine::UIElements::Label> CreateTitleLabel();
    static std::shared_ptr<Engine::UIElements::Label> CreateSubLabel();
    static std::shared_ptr<Engine::UIElements::Label> CreateLabel();
    static std::shared_ptr<Engine::UIElements::Button> CreateTab();
    static std::shared_ptr<Engine::UIElements::Button> CreateButton();
    static std::shared_ptr<Engine::UIElements::Toggle> CreateToggle();
    static std::shared_ptr<Engine::UIElements::EnumField> CreateEnumField();
    static std::shared_ptr<Engine::UIElements::TextField> CreateTextField();
};

}  // namespace UI
