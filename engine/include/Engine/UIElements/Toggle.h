#pragma once

#include <memory>
#include <string>

#include "Engine/UIElements/BaseField.h"

namespace Engine::UIElements {

// A check box with its label; a click flips the value.
class Toggle final : public BaseField<bool> {
public:
    explicit Toggle(std::string label = {});
    std::string_view typeName() const noexcept override { return "Toggle"; }
    const std::string& text() const noexcept { return label(); }
    void SetText(std::string text) { SetLabel(std::move(text)); }
    VisualElement& checkmark() noexcept { return *checkmark_; }

protected:
    void OnValueChanged() override;

private:
    std::shared_ptr<VisualElement> checkmark_;
};

}  // namespace Engine::UIElements
